/*
 * Keeps the registered input listeners and routes touches and keys to them. The start of a touch
 * goes through a freshly ordered snapshot of touch listeners; those that claim it are stored under
 * the finger's id, and its later phases go to them alone. Keys take a new snapshot each time and
 * leave no state behind. Handlers may remove listeners, nodes or touches during delivery, so the
 * loops run over retained copies and check each listener again just before calling it.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/EventTouch.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {
namespace {

template <class T>
void releaseAll(const std::vector<T*>& objects) {
    for (T* object : objects) object->release();
}

// Removes the first match and keeps the order of the rest; an absent item changes nothing. It
// releases nothing, so the caller must settle the reference the list held.
template <class T>
void eraseOne(std::vector<T*>& list, const void* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A null node is how add marks a fixed-priority listener, so letting one through would
    // register it with priority 0.
    if (!node) {
        log_printf("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    add(listener, nullptr, priority);
}

// A listener can have one registration at a time, because its node and priority are stored in the
// listener itself. A refused listener is left unchanged.
bool EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (!listener) return false;
    if (listener->_registered) {
        log_printf("EventDispatcher: listener %p is already registered", (void*)listener);
        return false;
    }
    if (!listener->checkAvailable()) {
        log_printf("EventDispatcher: listener %p has no handler", (void*)listener);
        return false;
    }
    // This one reference covers both lists; _byNode holds plain pointers to the same listener.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = priority;
    _listeners.push_back(listener);
    if (node) _byNode[node].push_back(listener);
    return true;
}

// Undoes add and also withdraws the listener from touches it has claimed. Clearing the flag first
// makes a repeated call harmless and tells delivery loops already under way to skip this listener.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->_registered) return;
    listener->_registered = false;
    eraseOne(_listeners, listener);
    if (Node* node = listener->_node) {
        auto it = _byNode.find(node);
        if (it != _byNode.end()) {
            eraseOne(it->second, listener);
            // Dropping empty entries leaves no key for a node that may soon be gone, and lets
            // snapshot skip the tree walk when nothing is bound.
            if (it->second.empty()) _byNode.erase(it);
        }
        listener->_node = nullptr;
    }
    // Each claim holds a reference of its own, apart from the registration's. The touch stays in
    // the map even when its last claimer goes.
    for (auto& [id, active] : _touches) {
        auto it = std::find(active.claimers.begin(), active.claimers.end(), listener);
        if (it == active.claimers.end()) continue;
        active.claimers.erase(it);
        listener->release();
    }
    // Must come last, as it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    // The type passed here is ignored, because anyType is true.
    removeMatching(target, recursive, true, EventListener::Type::KEYBOARD);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, EventListener::Type type,
                                                    bool recursive) {
    removeMatching(target, recursive, false, type);
}

void EventDispatcher::removeMatching(Node* target, bool recursive, bool anyType,
                                     EventListener::Type type) {
    if (!target) return;
    // Only the map is read for the target itself: a node's destructor calls this.
    auto it = _byNode.find(target);
    if (it != _byNode.end()) {
        // Copied because unregister erases from this vector and may erase the whole map entry.
        std::vector<EventListener*> bound = it->second;
        for (EventListener* listener : bound)
            if (anyType || listener->_type == type) unregister(listener);
    }
    if (!recursive) return;
    std::vector<Node*> children = target->getChildren();
    for (Node* child : children) removeMatching(child, true, anyType, type);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> all = _listeners;
    for (EventListener* listener : all)
        if (listener->_type == type) unregister(listener);
}

// Listeners go first, then the touches still held. A dispatchClaimed in progress finds its touch
// gone and stops.
void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = _listeners;
    for (EventListener* listener : all) unregister(listener);
    while (!_touches.empty()) forgetTouch(_touches.begin()->first);
}

// Fixed priorities 5, -1 and 0 plus a node's listener come out as -1, the node's, 0, 5. Listeners
// bound to nodes outside the two trees are left out.
std::vector<EventListener*> EventDispatcher::snapshot(EventListener::Type type) const {
    std::vector<EventListener*> fixed;
    for (EventListener* listener : _listeners)
        if (!listener->_node && listener->_type == type) fixed.push_back(listener);
    // A stable sort keeps listeners of equal priority in order of registration.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const EventListener* a, const EventListener* b) {
                         return a->_fixedPriority < b->_fixedPriority;
                     });
    auto firstAfterGraph = std::find_if(
        fixed.begin(), fixed.end(), [](const EventListener* l) { return l->_fixedPriority >= 0; });
    std::vector<EventListener*> order(fixed.begin(), firstAfterGraph);
    Director* director = Director::peekInstance();
    if (director && !_byNode.empty()) {
        if (Node* notification = director->getNotificationNode())
            collectTopmostFirst(notification, type, order);
        if (Node* scene = director->getRunningScene()) collectTopmostFirst(scene, type, order);
    }
    order.insert(order.end(), firstAfterGraph, fixed.end());
    // A handler may unregister a listener further down the list; this reference keeps it valid
    // until its turn is checked.
    for (EventListener* listener : order) listener->retain();
    return order;
}

// Relies on the children being sorted by ascending z. With children at -1, 0 and 3, it visits 3,
// then 0, then the node's own listeners in order of registration, then -1.
void EventDispatcher::collectTopmostFirst(Node* node, EventListener::Type type,
                                          std::vector<EventListener*>& out) const {
    // Reverse drawing order: children at z >= 0 are above their parent, the rest below.
    std::vector<Node*> sorted = node->getSortedChildren();
    size_t i = sorted.size();
    for (; i > 0 && sorted[i - 1]->getLocalZOrder() >= 0; --i)
        collectTopmostFirst(sorted[i - 1], type, out);
    auto own = _byNode.find(node);
    if (own != _byNode.end())
        for (EventListener* listener : own->second)
            if (listener->_type == type) out.push_back(listener);
    for (; i > 0; --i) collectTopmostFirst(sorted[i - 1], type, out);
}

// Asked right before each call rather than when the snapshot is taken, since an earlier handler
// may have disabled or removed the listener or stopped its node.
bool EventDispatcher::canHear(const EventListener* listener) {
    return listener->_registered && listener->_enabled &&
           (!listener->_node || listener->_node->isRunning());
}

namespace {

// Calls a handler with the listener's node as the event's target, keeping the node
// alive through the call since handlers often remove their own node.
template <class Handler>
void callWithTarget(Node* node, Handler&& handler) {
    // The node comes in by value because the handler may unregister the listener, which clears its
    // _node; the release must still reach the node retained here.
    if (node) node->retain();
    handler();
    if (node) node->release();
}

}  // namespace

// Offers a new touch to the listeners in order until one swallows it or stops the event, then
// stores the claimers for the later phases.
bool EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!_enabled) return false;
    // If the id is still active, its old touch is dropped without an ended or cancelled call.
    forgetTouch(id);
    // The reference from new is either released at the end, when there are no claimers, or handed
    // over to _touches.
    auto* touch = new Touch(id, location);
    EventTouch event(EventTouch::EventCode::BEGAN, touch);
    std::vector<EventListener*> listeners = snapshot(EventListener::Type::TOUCH_ONE_BY_ONE);
    std::vector<EventListenerTouchOneByOne*> claimers;
    bool claimed = false;
    for (EventListener* listener : listeners) {
        if (!canHear(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        // Copied so that a handler which reassigns onTouchBegan does not destroy the function
        // being run.
        auto began = touchListener->onTouchBegan;
        bool took = false;
        event._currentTarget = listener->_node;
        callWithTarget(listener->_node, [&] { took = began && began(touch, &event); });
        if (took) {
            claimed = true;
            // A listener that claims the touch and removes itself in the same call still counts as
            // claiming, and may still swallow, but gets no later phases. The return value can thus
            // be true with no claimers stored.
            if (listener->_registered) {
                listener->retain();
                claimers.push_back(touchListener);
            }
            if (touchListener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
    // A handler may have started the same finger again; the outer touch wins.
    forgetTouch(id);
    if (claimers.empty()) {
        touch->release();
    } else {
        _touches[id] = ActiveTouch{touch, std::move(claimers)};
    }
    return claimed;
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchClaimed(id, location, Phase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchClaimed(id, location, Phase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchClaimed(id, location, Phase::CANCELLED);
}

// Delivers a later phase to the touch's claimers, and forgets the touch after an end or a cancel.
// An unknown id is ignored.
void EventDispatcher::dispatchClaimed(int id, const Vec2& location, Phase phase) {
    auto found = _touches.find(id);
    if (found == _touches.end()) return;
    if (!_enabled) {
        // While disabled, moves are skipped and the touch lives on, but an end or a cancel drops
        // it without telling its claimers.
        if (phase != Phase::MOVED) forgetTouch(id);
        return;
    }
    Touch* touch = found->second.touch;
    // A handler may cause this touch to be forgotten. Holding it also keeps its address from being
    // reused, which the pointer comparisons below depend on.
    touch->retain();
    touch->moveTo(location);
    std::vector<EventListenerTouchOneByOne*> claimers = found->second.claimers;
    for (EventListenerTouchOneByOne* claimer : claimers) claimer->retain();
    EventTouch event(phase == Phase::MOVED   ? EventTouch::EventCode::MOVED
                     : phase == Phase::ENDED ? EventTouch::EventCode::ENDED
                                             : EventTouch::EventCode::CANCELLED,
                     touch);
    for (EventListenerTouchOneByOne* claimer : claimers) {
        auto active = _touches.find(id);
        // A handler may have ended this touch or started another under the same id; the remaining
        // claimers then hear nothing more of it.
        if (active == _touches.end() || active->second.touch != touch) break;
        if (!claimer->_registered) continue;
        if (claimer->_node && !claimer->_node->isRunning()) {
            // Its node left the screen: the rest of this touch is not its business.
            auto& held = active->second.claimers;
            if (std::find(held.begin(), held.end(), claimer) != held.end()) {
                eraseOne(held, claimer);
                // Gives back the stored claim's reference; the local copy's own reference lasts
                // until releaseAll.
                claimer->release();
            }
            continue;
        }
        // A disabled claimer misses this phase but keeps its claim, so it can hear later moves
        // once enabled again.
        if (!claimer->_enabled) continue;
        std::function<void(Touch*, Event*)> handler = phase == Phase::MOVED ? claimer->onTouchMoved
                                                      : phase == Phase::ENDED
                                                          ? claimer->onTouchEnded
                                                          : claimer->onTouchCancelled;
        event._currentTarget = claimer->_node;
        if (handler) callWithTarget(claimer->_node, [&] { handler(touch, &event); });
        if (event.isStopped()) break;
    }
    releaseAll(claimers);
    if (phase != Phase::MOVED) {
        auto active = _touches.find(id);
        // If a handler started a new touch with this id, that one must stay.
        if (active != _touches.end() && active->second.touch == touch) forgetTouch(id);
    }
    touch->release();
}

// The entry leaves the map before anything is released, so code run by a destructor that returns
// to the dispatcher finds the map consistent.
void EventDispatcher::forgetTouch(int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    ActiveTouch active = std::move(it->second);
    _touches.erase(it);
    releaseAll(active.claimers);
    active.touch->release();
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    dispatchKey(key, true);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    dispatchKey(key, false);
}

// Nothing links a release to its press: whoever is listening now hears it, even a listener that
// never got the press. A handler can end delivery only by stopping the event.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!_enabled) return;
    EventKeyboard event(key, pressed);
    std::vector<EventListener*> listeners = snapshot(EventListener::Type::KEYBOARD);
    for (EventListener* listener : listeners) {
        if (!canHear(listener)) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
        std::function<void(KeyCode, Event*)> handler =
            pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        event._currentTarget = listener->_node;
        if (handler) callWithTarget(listener->_node, [&] { handler(key, &event); });
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
}

}  // namespace engine
