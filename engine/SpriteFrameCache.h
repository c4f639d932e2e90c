#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Types.h"
#include "engine/Value.h"

namespace engine {

class SpriteFrame;

// The named frames of the sprite sheets loaded so far. A sheet is read once until the
// frames are removed; the cache holds one reference to each frame, and "unused" frames are
// those only the cache still holds.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Reads the frames of a sheet's property list; false when the file gives no frames.
    // The texture is the sheet's own file name, next to the property list.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr, with a line in the log, when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Without an asset catalogue every frame name answers, as a frame of the default size.
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();

    // Tests: a frame of the given size without a sheet; the texture file is optional.
    SpriteFrame* declareSpriteFrame(const std::string& name, const Size& size,
                                    const std::string& textureFile = std::string());

    size_t getSpriteFrameCount() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;
    void addFrameFromEntry(const std::string& name, const ValueMap& entry,
                           const std::string& texturePath);

    std::map<std::string, SpriteFrame*> _frames;  // retained
    std::set<std::string> _loadedSheets;
};

}  // namespace engine
