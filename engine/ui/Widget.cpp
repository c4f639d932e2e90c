#include "engine/ui/Widget.h"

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
    return true;
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setSwallowTouches(bool swallow) {
    getTouchListener()->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const {
    return getTouchListener()->isSwallowTouches();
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
    listenOn(this);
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
