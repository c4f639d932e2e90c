#include "engine/ui/Widget.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    return createAndInit<Widget>();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

Widget::~Widget() {
    if (_listener) _listener->release();
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setSwallowTouches(bool swallow) {
    if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const {
    return _listener && _listener->isSwallowTouches();
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    // A listener often removes the widget, or the popup it is on.
    TouchCallback touchCallback = _touchCallback;
    ClickCallback clickCallback = type == TouchEventType::ENDED ? _clickCallback : nullptr;
    retain();
    if (touchCallback) touchCallback(this, type);
    if (clickCallback) clickCallback(this);
    release();
}

bool Widget::hitTest(const Vec2& location) const {
    if (!getWorldBoundingBox().containsPoint(location)) return false;
    for (const Node* up = getParent(); up; up = up->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(up);
        if (widget && widget->clipsChildren() &&
            !widget->getWorldBoundingBox().containsPoint(location))
            return false;
    }
    return true;
}

void Widget::setContentSize(const Size& size) {
    _sizeFromPicture = false;
    Node::setContentSize(size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _sizeFromPicture = ignore;
    if (ignore) Node::setContentSize(_pictureSize);
}

void Widget::setPictureSize(const Size& size) {
    _pictureSize = size;
    if (_sizeFromPicture) Node::setContentSize(size);
}

void Widget::onEnter() {
    Node::onEnter();
    // Registered on entering, so that a widget outlives the game dropping every listener.
    if (_listener && !_listener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Widget::onExit() {
    // The dispatcher tells a node that left nothing more of its touch.
    setHighlighted(false);
    Node::onExit();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!_touchEnabled || !_enabled || !isEffectivelyVisible() || !hitTest(touch->getLocation()))
        return false;
    setHighlighted(true);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    setHighlighted(hitTest(touch->getLocation()));
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    dispatchTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

}  // namespace ui
}  // namespace engine
