/*
 * Builds a key event from a key and its direction.
 */
#include "engine/EventKeyboard.h"

namespace engine {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool isPressed)
    : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(isPressed) {}

}  // namespace engine
