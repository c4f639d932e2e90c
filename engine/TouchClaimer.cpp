#include "engine/TouchClaimer.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"

namespace engine {

TouchClaimer::TouchClaimer() : _listener(EventListenerTouchOneByOne::create()) {
    _listener->retain();
    _listener->setSwallowTouches(true);
    // Called only while registered; the node's destructor unregisters the listener, and
    // nothing is dispatched between its end and this part's.
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
}

TouchClaimer::~TouchClaimer() {
    _listener->release();
}

void TouchClaimer::listenOn(Node* node) {
    if (!_listener->isRegistered())
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, node);
}

}  // namespace engine
