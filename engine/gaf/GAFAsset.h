#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class GAFObject;

// A loaded animation file, shared by the objects made from it. Its timeline comes
// from GAFAssetTable as it stands when asked.
class GAFAsset : public Ref {
  public:
    // nullptr when the file does not exist.
    static GAFAsset* create(const std::string& gafFile);
    bool init(const std::string& gafFile);

    // A new object, stopped on its first frame.
    GAFObject* createObject();
    GAFObject* createObjectAndRun(bool looped);

    const std::string& getFileName() const { return _file; }
    int getFrameCount() const;
    float getFps() const;
    Size getContentSize() const;
    // Answers false for a sequence the asset does not have.
    bool findSequence(const std::string& name, int* first, int* last) const;

    GAFAsset() = default;

  private:
    std::string _file;
};

}  // namespace engine
