/*
 * Wraps a single touch in an event without retaining it.
 */
#include "engine/EventTouch.h"

namespace engine {

EventTouch::EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), _code(code) {
    _touches.push_back(touch);
}

}  // namespace engine
