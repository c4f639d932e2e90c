// A sprite sheet's frame list (a property list), as an asset pack may bring it.
#include <cstddef>
#include <cstdint>

#include "engine/AutoreleasePool.h"
#include "engine/SpriteFrameCache.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    std::string plist = fuzz::writeInput("sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist);
    cache->removeSpriteFrames();
    // What the main loop does at the end of a frame.
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
