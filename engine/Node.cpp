/*
 * Implements the scene tree: ownership of children, entering and leaving the running tree,
 * transforms, and what a node shows after its ancestors are applied. Adding a child retains it,
 * and detachChild undoes that after the exit and cleanup steps. Actions, jobs and listeners live
 * in the director's managers, so a node registers there and its destructor takes it off again.
 * Position, scale and opacity may be held by a deferring owner, so they are settled before being
 * read.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// One counter serves all nodes and starts at 1. A new number is thus higher than that of any
// sibling, which puts a node last among those of equal z-order.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

bool& assertOnMisuse() {
    static bool enabled = true;
    return enabled;
}

bool& removesQuick() {
    static bool quick = true;
    return quick;
}

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

void Node::setAssertOnMisuse(bool enabled) {
    assertOnMisuse() = enabled;
}

void Node::setRemovesQuick(bool quick) {
    removesQuick() = quick;
}

bool Node::areRemovesQuick() {
    return removesQuick();
}

Node::Node() = default;

// No exit hooks or cleanup run for the children here. Their parent link is cleared before the
// release because a child retained elsewhere lives on and would point to a destroyed node.
Node::~Node() {
    // Nothing of a destroyed node may run afterwards.
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this, false);
    }
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return createAndInit<Node>();
}

bool Node::init() {
    return true;
}

// The shorter overloads pass on the child's own z-order and tag and end in the three-argument one,
// so overriding that one catches all three. A null child gets placeholder values and is dropped
// there.
void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : -1);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // A parentless child can still be the root above this node; adding it would close a loop, and
    // walks up the parents would never end.
    bool refused = child->_parent != nullptr || child == this;
    // Only a node with children can be above this one.
    if (!child->_children.empty())
        for (Node* up = _parent; up && !refused; up = up->_parent) refused = up == child;
    if (refused) {
        log_printf("Node::addChild refused: child %p already has a parent", (void*)child);
#ifndef NDEBUG
        // The assertion fails only while the misuse switch is on. With it off, or with NDEBUG
        // defined, the refusal is just logged and the child is neither retained nor changed.
        assert(!assertOnMisuse() && "addChild of a node that already has a parent");
#endif
        return;
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_tag = tag;
    child->_orderOfArrival = nextArrival();
    _children.push_back(child);
    // The child enters last, when its parent link, order and place in the list are set, so its
    // onEnter can rely on them.
    if (_running) child->enterTree();
}

// Looks at direct children only; when several share the tag, the one added first wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (removesQuick()) {
        // A child is listed once; most removed are among the last added.
        auto it = std::find(_children.rbegin(), _children.rend(), child);
        if (it == _children.rend()) return;
        // Turns the reverse iterator into a forward index: for the last of three children the
        // distance to rend is 3, giving index 2.
        detachChild(size_t(_children.rend() - it) - 1, cleanup);
        return;
    }
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(size_t(it - _children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // Its owner's deferred places go with the tree it leaves.
    child->settlePosition();
    // Exit first, while the child is still in place, then take it out.
    if (child->_running) child->exitTree();
    if (cleanup) child->cleanup();
    // The hooks above may have moved it; where they did not, it is still at its index.
    auto it = removesQuick() && index < _children.size() && _children[index] == child
                  ? _children.begin() + std::ptrdiff_t(index)
                  : std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    if (child->_parent == this) child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Taking the last child normally shifts no other in the vector. The size is read anew on each pass
// because exit hooks may change the list.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

// Changes only the sort keys; the child keeps its place in _children. The new arrival number moves
// it behind equals even if z is unchanged: of two siblings at z 0 with arrivals 1 and 2,
// reordering the first to 0 gives it 3, so it is drawn last.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextArrival();
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

std::vector<Node*> Node::getSortedChildren() const {
    std::vector<Node*> sorted = _children;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    return sorted;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    // Translate to the position, rotate clockwise, scale, and move the anchor to the origin.
    Vec2 anchor = _ignoreAnchorPointForPosition ? Vec2() : getAnchorPointInPoints();
    // The minus turns clockwise degrees into the counterclockwise angle that cos and sin expect: a
    // rotation of 90 sends the point (1, 0) to (0, -1).
    float radians = -_rotation * kPi / 180.0f;
    // Unrotated nodes are the rule: cos and sin of a zero angle are 1 and that zero itself.
    float c = 1, s = radians;
    if (radians != 0) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // The scale fields are read directly below, so a deferred scale must be written back first;
    // getPosition does the same for the position.
    settleScale();
    AffineTransform t;
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    const Vec2& position = getPosition();
    // Places the anchor exactly on the position. With size 100 x 40, anchor (0.5, 0.5), scale 2,
    // no rotation and position (200, 100), the anchor is at (50, 20) and the origin lands at (100,
    // 60).
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// Each ancestor's transform is applied after those below it, so the point passes from this node's
// space outwards to the root's.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* up = _parent; up; up = up->_parent)
        t = up->getNodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, getContentSize().width, getContentSize().height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(
        Rect(0, 0, getContentSize().width, getContentSize().height));
}

Vec2 Node::convertToWorldSpace(const Vec2& point) const {
    return getNodeToWorldTransform().apply(point);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// The walk stops at the first ancestor that does not cascade, so cascading ones above it have no
// effect. The node's own flag is not consulted, as it concerns its children. Rounding happens once
// at the end: opacity 200 under a cascading parent of 128 gives 100.39, shown as 100.
uint8_t Node::getDisplayedOpacity() const {
    float opacity = getOpacity();
    for (const Node* up = _parent; up && up->_cascadeOpacity; up = up->_parent)
        opacity *= up->getOpacity() / 255.0f;
    return uint8_t(std::lround(opacity));
}

// Works per channel by the same rule as getDisplayedOpacity, with the colour cascade flag deciding
// where the walk stops.
Color3B Node::getDisplayedColor() const {
    float r = _color.r, g = _color.g, b = _color.b;
    for (const Node* up = _parent; up && up->_cascadeColor; up = up->_parent) {
        r *= up->_color.r / 255.0f;
        g *= up->_color.g / 255.0f;
        b *= up->_color.b / 255.0f;
    }
    return Color3B(uint8_t(std::lround(r)), uint8_t(std::lround(g)), uint8_t(std::lround(b)));
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    // Every action added names its manager in the node at once.
    if (!_actionsIn && removesQuick()) return;
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    // A null _actionsIn means that the node runs no actions, so the manager need not be asked.
    if (!_actionsIn) return nullptr;
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    if (!_actionsIn) return 0;
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0, Scheduler::REPEAT_FOREVER, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::REPEAT_FOREVER, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    Director::getInstance()->getScheduler()->scheduleForNode(selector, this, interval, repeat,
                                                             delay);
}

// A repeat count of 0 means a single run once the delay has passed.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    Director::getInstance()->getScheduler()->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return Director::getInstance()->getScheduler()->isScheduled(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

// The key names the job for unschedule and isScheduled, since std::function objects cannot be
// compared with each other.
void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->scheduleForNode(callback, this, interval, repeat,
                                                             delay, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::onEnter() {}

void Node::onExit() {}

// _running is set before onEnter, so a child added in that hook enters at once through addChild.
// It is met again in the loop below, where the first test makes the second call do nothing.
void Node::enterTree() {
    if (_running) return;
    _running = true;
    retain();  // a hook may remove this node
    onEnter();
    if (_children.empty()) {
        release();
        return;
    }
    // A copy, with each child retained, because a hook may add or remove siblings during the loop.
    // Children taken away meanwhile are skipped, and so are the rest once this node has stopped
    // running.
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this && _running) child->enterTree();
        child->release();
    }
    release();
}

// The node leaves before its children, and onExit still sees isRunning as true. The action manager
// is told only after the flag has dropped.
void Node::exitTree() {
    if (!_running) return;
    retain();
    onExit();
    _running = false;
    if (_actionsIn) _actionsIn->targetStopped(this);
    if (_children.empty()) {
        release();
        return;
    }
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->exitTree();
        child->release();
    }
    release();
}

// Goes through the whole subtree whether or not it is running, and leaves the tree itself and the
// running flags alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (_children.empty()) return;
    std::vector<Node*> children = _children;
    for (Node* child : children) child->cleanup();
}

// Climbs to the root, so a node in a scene that is not running still gets that scene, and a scene
// asked about itself answers itself. A root of another type gives nullptr through the cast.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace engine
