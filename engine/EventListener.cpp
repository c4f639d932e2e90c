/*
 * Sets a listener's type at construction and passes its enabled flag to clones.
 */
#include "engine/EventListener.h"

namespace engine {

EventListener::EventListener(Type type) : _type(type) {}

void EventListener::copySettingsFrom(const EventListener& other) {
    _enabled = other._enabled;
}

}  // namespace engine
