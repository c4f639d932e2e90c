#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {
namespace {

// Lets whole multiples of the frame time reach the end despite rounding.
constexpr double kTimeTolerance = 1e-6;

const char* directionName(ScrollView::Direction direction) {
    switch (direction) {
        case ScrollView::Direction::NONE:
            return "none";
        case ScrollView::Direction::VERTICAL:
            return "vertical";
        case ScrollView::Direction::HORIZONTAL:
            return "horizontal";
        case ScrollView::Direction::BOTH:
            return "both";
    }
    return "";
}

}  // namespace

ScrollView* ScrollView::create() {
    return createAndInit<ScrollView>();
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _inner = Node::create();
    _inner->retain();
    // Node's own three-argument form: the shorter ones would come back to ours.
    Node::addChild(_inner, 0, -1);
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _touchListener->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    _touchListener->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

ScrollView::~ScrollView() {
    if (_inner) _inner->release();
    if (_touchListener) _touchListener->release();
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    _inner->setContentSize(
        Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    setInnerContainerPosition(Vec2(0, minOffset().y));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& offset) {
    Vec2 before = _inner->getPosition();
    if (offset == before) return;
    _inner->setPosition(offset);
    raise(EventType::CONTAINER_MOVED);
    raiseEdgesReached(before, offset);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    _inner->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    _inner->removeAllChildrenWithCleanup(cleanup);
}

const std::vector<Node*>& ScrollView::getChildren() const {
    return _inner->getChildren();
}

Node* ScrollView::getChildByTag(int tag) const {
    return _inner->getChildByTag(tag);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll(horizontalPercentOffset(percent), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll(verticalPercentOffset(percent), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    startAutoScroll(bothPercentOffset(percent), time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    scrollToPercentHorizontal(0, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollToPercentHorizontal(100, time, attenuated);
}

float ScrollView::getScrolledPercentHorizontal() const {
    float low = minOffset().x;
    return low == 0 ? 0 : getInnerContainerPosition().x / low * 100;
}

float ScrollView::getScrolledPercentVertical() const {
    float low = minOffset().y;
    return low == 0 ? 0 : (1 - getInnerContainerPosition().y / low) * 100;
}

void ScrollView::setSwallowTouches(bool swallow) {
    _touchListener->setSwallowTouches(swallow);
}

bool ScrollView::isSwallowTouches() const {
    return _touchListener->isSwallowTouches();
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) return;
    retain();  // a listener may remove the view
    _autoScrollElapsed += dt;
    bool done = _autoScrollElapsed + kTimeTolerance >= _autoScrollDuration;
    float t = done ? 1 : float(_autoScrollElapsed / _autoScrollDuration);
    if (_attenuated) t = 1 - (1 - t) * (1 - t);
    Vec2 offset = done ? _autoScrollTo : _autoScrollFrom + (_autoScrollTo - _autoScrollFrom) * t;
    // Finished before anyone hears of it, so a listener may start the next scroll.
    if (done) _autoScrolling = false;
    setInnerContainerPosition(offset);
    if (done) {
        raise(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
    }
    release();
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    Node::onExit();
    unscheduleUpdate();
    _dragging = false;
}

std::string ScrollView::describeContent() const {
    const Vec2& offset = getInnerContainerPosition();
    const Size& inner = getInnerContainerSize();
    char text[160];
    std::snprintf(text, sizeof text, "direction=%s offset=(%g,%g) inner=(%gx%g) enabled=%d",
                  directionName(_direction), double(offset.x), double(offset.y),
                  double(inner.width), double(inner.height), _enabled && _touchEnabled);
    std::string content = text;
    if (!_backGroundImage.empty()) content += " background=\"" + _backGroundImage + "\"";
    return content;
}

Vec2 ScrollView::minOffset() const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    Vec2 low = minOffset();
    return Vec2(std::clamp(offset.x, low.x, 0.f), std::clamp(offset.y, low.y, 0.f));
}

Vec2 ScrollView::bothPercentOffset(const Vec2& percent) const {
    Vec2 low = minOffset();
    return Vec2(low.x * percent.x / 100, low.y * (1 - percent.y / 100));
}

Vec2 ScrollView::horizontalPercentOffset(float percent) const {
    return Vec2(bothPercentOffset(Vec2(percent, 0)).x, getInnerContainerPosition().y);
}

Vec2 ScrollView::verticalPercentOffset(float percent) const {
    return Vec2(getInnerContainerPosition().x, bothPercentOffset(Vec2(0, percent)).y);
}

void ScrollView::startAutoScroll(const Vec2& offset, float time, bool attenuated) {
    _autoScrolling = true;
    _attenuated = attenuated;
    _autoScrollFrom = getInnerContainerPosition();
    _autoScrollTo = clampOffset(offset);
    _autoScrollDuration = std::max(0.f, time);
    _autoScrollElapsed = 0;
}

void ScrollView::jumpTo(const Vec2& offset) {
    stopAutoScroll();
    setInnerContainerPosition(clampOffset(offset));
}

void ScrollView::raise(EventType type) {
    if (!_callback) return;
    ccScrollViewCallback callback = _callback;  // the listener may replace itself
    callback(this, type);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!_enabled || !_touchEnabled || !isEffectivelyVisible()) return false;
    if (!getWorldBoundingBox().containsPoint(touch->getLocation())) return false;
    stopAutoScroll();
    _dragging = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!_dragging || !_enabled || !_touchEnabled) return;
    // In the view's own space, so a scaled view follows the finger.
    Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (_direction == Direction::NONE || _direction == Direction::VERTICAL) delta.x = 0;
    if (_direction == Direction::NONE || _direction == Direction::HORIZONTAL) delta.y = 0;
    setInnerContainerPosition(clampOffset(getInnerContainerPosition() + delta));
    raise(EventType::SCROLLING);
}

void ScrollView::onTouchEnded() {
    if (!_dragging) return;
    _dragging = false;
    onDragEnded();
}

void ScrollView::raiseEdgesReached(const Vec2& before, const Vec2& after) {
    Vec2 low = minOffset();
    if (after.y != before.y && after.y == low.y) raise(EventType::SCROLL_TO_TOP);
    if (after.y != before.y && after.y == 0) raise(EventType::SCROLL_TO_BOTTOM);
    if (after.x != before.x && after.x == 0) raise(EventType::SCROLL_TO_LEFT);
    if (after.x != before.x && after.x == low.x) raise(EventType::SCROLL_TO_RIGHT);
}

}  // namespace ui
}  // namespace engine
