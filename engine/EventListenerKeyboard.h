#pragma once

#include <functional>

#include "engine/EventListener.h"
#include "engine/KeyCode.h"

namespace engine {

class Event;

// Hears every key while enabled and its node is running; it never keeps a key from
// the other keyboard listeners.
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() override;

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard();
};

}  // namespace engine
