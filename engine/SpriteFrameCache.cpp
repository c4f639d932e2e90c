#include "engine/SpriteFrameCache.h"

#include "engine/AssetCatalog.h"

#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// The size of a frame that stands in for art the run does not have.
constexpr float kStandInSide = 100;

// The numbers of a sheet string such as "{{2,4},{30,40}}", in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> numbers;
    const char* at = text.c_str();
    while (*at) {
        char* end = nullptr;
        double number = std::strtod(at, &end);
        // strtod leaves end at the start when no number begins there, so braces and commas are
        // stepped over one character at a time. The sample above gives 2, 4, 30, 40.
        if (end != at) {
            numbers.push_back(float(number));
            at = end;
        } else {
            ++at;
        }
    }
    return numbers;
}

// Sheets name the same field in different ways. The first key wins whenever it is present, even
// with an empty value. The result may refer into the entry and must not outlive it.
const Value& firstOf(const ValueMap& entry, const char* key, const char* otherKey) {
    auto it = entry.find(key);
    if (it == entry.end()) it = entry.find(otherKey);
    return it == entry.end() ? Value::Null : it->second;
}

float numberOf(const ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? 0.0f : it->second.asFloat();
}

// The texture next to the property list, by the name the sheet gives.
std::string texturePathFor(const std::string& plist, const ValueMap& root) {
    std::string name;
    auto meta = root.find("metadata");
    if (meta != root.end()) {
        const ValueMap& metadata = meta->second.asValueMap();
        name = firstOf(metadata, "textureFileName", "realTextureFileName").asString();
    }
    if (name.empty()) {
        size_t slash = plist.find_last_of('/');
        size_t dot = plist.find_last_of('.');
        // A dot before the last slash belongs to a folder, not to an extension: "ui/menu.plist"
        // gives "ui/menu.png", while "ui.v2/menu" gives "ui.v2/menu.png".
        std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? plist
                               : plist.substr(0, dot);
        return stem + ".png";
    }
    // The sheet's name is relative to the list's own folder: "ui/menu.plist" naming "art.png"
    // gives "ui/art.png".
    size_t slash = plist.find_last_of('/');
    return slash == std::string::npos ? name : plist.substr(0, slash + 1) + name;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    TextureCache::getInstance();  // registers the purge of both caches
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (_loadedSheets.count(plist)) return true;
    ValueMap root = PropertyList::readMapFromFile(plist);
    auto frames = root.find("frames");
    if (frames == root.end() || !frames->second.isMap()) {
        log_printf("SpriteFrameCache: no frames in '%s'", plist.c_str());
        return false;
    }
    std::string texturePath = texturePathFor(plist, root);
    for (const auto& [name, entry] : frames->second.asValueMap())
        addFrameFromEntry(name, entry.asValueMap(), texturePath);
    // Marked only once the frames are in. A sheet without a frames map returns earlier and stays
    // unmarked, so a later call reads it again.
    _loadedSheets.insert(plist);
    return true;
}

void SpriteFrameCache::addFrameFromEntry(const std::string& name, const ValueMap& entry,
                                         const std::string& texturePath) {
    Rect rect;
    std::vector<float> box = numbersOf(firstOf(entry, "frame", "textureRect").asString());
    // Fewer than four numbers means the entry has no usable box string; the plain fields are read
    // instead, and a missing one counts as 0.
    if (box.size() >= 4) {
        rect = Rect(box[0], box[1], box[2], box[3]);
    } else {
        // The oldest sheets give plain numbers.
        rect = Rect(numberOf(entry, "x"), numberOf(entry, "y"), numberOf(entry, "width"),
                    numberOf(entry, "height"));
    }
    std::vector<float> offset = numbersOf(firstOf(entry, "offset", "spriteOffset").asString());
    std::vector<float> source =
        numbersOf(firstOf(entry, "sourceSize", "spriteSourceSize").asString());
    // A missing offset becomes zero and a missing source size becomes the rectangle's size, which
    // describes an untrimmed frame.
    auto* frame = new SpriteFrame();
    frame->initWithTextureFilename(texturePath, rect,
                                   firstOf(entry, "rotated", "textureRotated").asBool(),
                                   offset.size() >= 2 ? Vec2(offset[0], offset[1]) : Vec2(),
                                   source.size() >= 2 ? Size(source[0], source[1]) : rect.size);
    frame->autorelease();
    addSpriteFrame(frame, name);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining before the old entry is released keeps a frame alive when it is added again under
    // the same name: its count goes up by one and back down. A frame added under a second name
    // keeps its first name and gains one reference for that entry.
    frame->retain();
    if (frame->getName().empty()) frame->setName(name);
    auto [it, added] = _frames.emplace(name, frame);
    if (!added) {
        it->second->release();
        it->second = frame;
    }
}

// Must agree with getSpriteFrameByName(): with the catalog inactive, a non-empty name counts as
// present because the lookup would make its frame.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return _frames.count(name) != 0 || (!name.empty() && !AssetCatalog::getInstance()->isActive());
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second;
    if (!name.empty() && !AssetCatalog::getInstance()->isActive()) {
        auto* self = const_cast<SpriteFrameCache*>(this);
        return self->declareSpriteFrame(name, Size(kStandInSide, kStandInSide), name);
    }
    log_printf("SpriteFrameCache: no frame named '%s'", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
    // Frames do not record which sheet they came from, so all sheets are forgotten and the next
    // request for one reads it again.
    _loadedSheets.clear();
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : _frames) frame->release();
    _frames.clear();
    _loadedSheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of one is the map's own reference, so no sprite holds the frame. A frame just
        // created still has its pool reference too and stays until the pool drains.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // A sheet with frames gone must be read again when asked for.
    if (removed) _loadedSheets.clear();
}

// Replaces an existing frame of that name. The texture file need not exist, since the frame keeps
// its file name. The returned pointer is borrowed from the cache.
SpriteFrame* SpriteFrameCache::declareSpriteFrame(const std::string& name, const Size& size,
                                                  const std::string& textureFile) {
    SpriteFrame* frame = SpriteFrame::create(textureFile, Rect(Vec2(), size));
    addSpriteFrame(frame, name);
    return frame;
}

}  // namespace engine
