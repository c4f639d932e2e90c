#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

void AutoreleasePool::releaseBatch() {
    std::vector<Ref*> batch;
    batch.swap(_objects);
    // The frame's objects go into last frame's room rather than growing a new one.
    _objects.swap(_room);
    for (Ref* object : batch) object->release();
    batch.clear();
    if (_room.capacity() < batch.capacity()) _room.swap(batch);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
