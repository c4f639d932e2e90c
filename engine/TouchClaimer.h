#pragma once

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// The part of a menu or a widget that hears the touches on its node: a swallowing
// one-by-one listener bound to the handlers below, registered with the node's scene-graph
// priority when the node enters the running tree.
class TouchClaimer {
  public:
    // Answers whether the touch is claimed.
    virtual bool onTouchBegan(Touch* touch, Event* event) = 0;
    virtual void onTouchMoved(Touch* touch, Event* event) = 0;
    virtual void onTouchEnded(Touch* touch, Event* event) = 0;
    virtual void onTouchCancelled(Touch* touch, Event* event) = 0;

    TouchClaimer(const TouchClaimer&) = delete;
    TouchClaimer& operator=(const TouchClaimer&) = delete;

  protected:
    TouchClaimer();
    virtual ~TouchClaimer();
    // From the node's onEnter. Registering on each entry keeps the node hearing after the
    // game drops every listener to stop input for a while.
    void listenOn(Node* node);
    EventListenerTouchOneByOne* getTouchListener() const { return _listener; }

  private:
    EventListenerTouchOneByOne* _listener = nullptr;  // retained
};

}  // namespace engine
