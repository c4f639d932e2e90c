#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed over by `autorelease`; the main loop drains it at the end of
// every frame, so an object nobody retained during the frame is destroyed then.
class AutoreleasePool {
  public:
    // Inline, as every object made is handed over here.
    static AutoreleasePool* getInstance() {
        static AutoreleasePool pool;
        return &pool;
    }

    void addObject(Ref* object) { _objects.push_back(object); }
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
};

}  // namespace engine
