#pragma once

#include "engine/Event.h"
#include "engine/KeyCode.h"

namespace engine {

// A key went down or came up.
class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode keyCode, bool isPressed);
    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

  private:
    KeyCode _keyCode;
    bool _pressed;
};

}  // namespace engine
