#pragma once

#include <map>
#include <string>

#include "engine/Types.h"

namespace engine {

// The packaged assets a test or the host declares instead of shipping them: a declared
// name counts as an existing file, and a declared image loads at its declared size
// without any bytes on disk. A plain declared file exists but does not load as an image.
class AssetCatalog {
  public:
    enum class Kind { FILE, IMAGE };

    static AssetCatalog* getInstance();

    void declareImage(const std::string& name, const Size& size);
    void declareFile(const std::string& name);
    // Forgets the declarations; file names already announced to the file layer stay known.
    void clear() { _assets.clear(); }

    bool isDeclared(const std::string& name) const { return _assets.count(name) != 0; }
    bool isImage(const std::string& name) const;
    // The declared size of an image; false when the name is not a declared image.
    bool findImageSize(const std::string& name, Size* size) const;

  private:
    struct Asset {
        Kind kind = Kind::FILE;
        Size size;
    };

    std::map<std::string, Asset> _assets;
};

}  // namespace engine
