#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/EventListener.h"
#include "engine/KeyCode.h"
#include "engine/Types.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and keys to the listeners of running nodes.
//
// Order: fixed priorities below zero, then the listeners bound to nodes, topmost
// first (the notification node's tree before the running scene's, each in reverse
// drawing order), then fixed priorities of zero and above. The order is taken when
// an event starts, so a listener added by a handler hears from the next event on.
// Visibility plays no part: a swallowing listener on a hidden node still blocks.
class EventDispatcher {
  public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, EventListener::Type type, bool recursive);
    void removeEventListenersForType(EventListener::Type type);
    // Stops the game's input; listeners added afterwards work as usual.
    void removeAllEventListeners();
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    size_t getListenerCount() const { return _listeners.size(); }

    // Input from the device or a test; locations are in design space. Began answers
    // whether a listener claimed the touch.
    bool dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

  private:
    // A finger that is down and the listeners that claimed it, all retained.
    struct ActiveTouch {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimers;
    };
    enum class Phase { MOVED, ENDED, CANCELLED };

    bool add(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    void removeMatching(Node* target, bool recursive, bool anyType, EventListener::Type type);
    // Retained listeners of one type in delivery order; the caller releases them.
    std::vector<EventListener*> snapshot(EventListener::Type type) const;
    void collectTopmostFirst(Node* node, EventListener::Type type,
                             std::vector<EventListener*>& out) const;
    static bool canHear(const EventListener* listener);
    void dispatchClaimed(int id, const Vec2& location, Phase phase);
    void forgetTouch(int id);
    void dispatchKey(KeyCode key, bool pressed);

    bool _enabled = true;
    std::vector<EventListener*> _listeners;  // retained, in order of registration
    std::unordered_map<Node*, std::vector<EventListener*>> _byNode;
    std::map<int, ActiveTouch> _touches;
};

}  // namespace engine
