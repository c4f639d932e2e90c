#pragma once

#include <vector>

#include "engine/Event.h"

namespace engine {

class Touch;

// A touch began, moved, ended or was cancelled. It carries one touch at a time.
class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch);
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

  private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace engine
