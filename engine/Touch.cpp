/*
 * Starts all locations equal; each move then shifts the current one to previous.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : _id(id), _location(location), _previous(location), _start(location) {}

void Touch::moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
}

}  // namespace engine
