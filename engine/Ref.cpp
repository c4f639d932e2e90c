/*
 * Holds the parts of the counted base that are not inline, among them the hand-over to the release
 * pool.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
