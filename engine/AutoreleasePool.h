#pragma once

#include <cstddef>
#include <vector>

#include "engine/FrameCount.h"

namespace engine {

class Ref;

// Objects handed over by `autorelease`; the main loop drains it at the end of
// every frame, so an object nobody retained during the frame is destroyed then.
class AutoreleasePool {
  public:
    // Inline, as every object made is handed over here.
    static AutoreleasePool* getInstance() { return &s_pool; }

    void addObject(Ref* object) {
        _objects.push_back(object);
        FrameCount::endWork |= FrameCount::kEndRelease;
    }
    // Releases what was in the pool when the call began; objects handed over by
    // destructors meanwhile wait for the next drain.
    void clear() {
        if (!_objects.empty()) releaseBatch();
    }
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

  private:
    void releaseBatch();

    std::vector<Ref*> _objects;
    std::vector<Ref*> _room;  // emptied, kept for the next frame's objects

    // Made before anything runs, so that a look-up needs no test of whether it was.
    static AutoreleasePool s_pool;
};

inline AutoreleasePool AutoreleasePool::s_pool;

}  // namespace engine
