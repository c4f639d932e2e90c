#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that wants touches or keys. The dispatcher retains it while it is
// registered; a listener bound to a node hears only while that node is running.
class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node it is bound to; nullptr when unbound or registered with a fixed priority.
    Node* getAssociatedNode() const { return _node; }
    bool isRegistered() const { return _registered; }
    int getFixedPriority() const { return _fixedPriority; }
    // Whether it has the handlers it needs to be registered.
    virtual bool checkAvailable() const = 0;
    // An unregistered copy with the same handlers, to bind to another node.
    virtual EventListener* clone() = 0;

  protected:
    explicit EventListener(Type type);
    // Copies what a clone keeps: type and enabled flag, not the binding.
    void copySettingsFrom(const EventListener& other);

  private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

}  // namespace engine
