#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that happened to the game's input, handed to listeners. A handler may
// stop it so that listeners further down do not see it.
class Event : public Ref {
  public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called, or nullptr for a fixed-priority listener.
    Node* getCurrentTarget() const { return _currentTarget; }

  protected:
    explicit Event(Type type);

  private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
