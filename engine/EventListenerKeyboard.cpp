/*
 * Creates keyboard listeners and clones them; a clone takes the enabled flag and both handlers but
 * starts unregistered, whatever the state of its source.
 */
#include "engine/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAndInit<EventListenerKeyboard>();
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    auto* copy = create();
    copy->copySettingsFrom(*this);
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace engine
