#include "engine/ActionEase.h"

#include <typeinfo>

#include "engine/ActionInterval.h"
#include "engine/BlockPool.h"

namespace engine {

namespace {

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// The inner reverse, or nullptr when the inner action has none.
template <class Ease>
ActionEase* easeOfReverse(const ActionInterval* inner) {
    ActionInterval* back = inner->reverse();
    return back ? Ease::create(back) : nullptr;
}

}  // namespace

bool ActionEase::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startChild(_inner, target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is exact whatever the curve's rounding.
    _inner->update(t == 1 ? 1 : ease(t));
}

EaseQuadIn* EaseQuadIn::create(ActionInterval* action) {
    return createAndInit<EaseQuadIn>(action);
}

EaseQuadIn* EaseQuadIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseQuadIn::reverse() const {
    return easeOfReverse<EaseQuadOut>(_inner);
}

float EaseQuadIn::ease(float t) const {
    return t * t;
}

EaseQuadOut* EaseQuadOut::create(ActionInterval* action) {
    return createAndInit<EaseQuadOut>(action);
}

EaseQuadOut* EaseQuadOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseQuadOut::reverse() const {
    return easeOfReverse<EaseQuadIn>(_inner);
}

float EaseQuadOut::ease(float t) const {
    return t * (2 - t);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAndInit<EaseBackIn>(action);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseBackIn::reverse() const {
    return easeOfReverse<EaseBackOut>(_inner);
}

float EaseBackIn::ease(float t) const {
    double x = t;
    return float(x * x * ((kBack + 1) * x - kBack));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAndInit<EaseBackOut>(action);
}

bool EaseBackOut::init(ActionInterval* action) {
    if (!ActionEase::init(action)) return false;
    // A derived ease or move of someone else's may ease or update otherwise.
    _plainBounce = typeid(*this) == typeid(EaseBackOut) && typeid(*action) == typeid(MoveTo);
    return true;
}

inline void EaseBackOut::updateMove(float t) {
    static_cast<MoveTo*>(_inner)->MoveTo::update(t == 1 ? 1 : EaseBackOut::ease(t));
}

bool EaseBackOut::stepMove(float dt) {
    if (_done) return true;
    updateMove(advance(dt));
    return _done;
}

void* EaseBackOut::operator new(size_t size) {
    return BlockPool<EaseBackOut>::takeSized(size);
}

void EaseBackOut::operator delete(void* block, size_t size) {
    BlockPool<EaseBackOut>::giveSized(block, size);
}

void EaseBackOut::update(float t) {
    if (_plainBounce) {
        updateMove(t);
    } else {
        ActionEase::update(t);
    }
}

EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseBackOut::reverse() const {
    return easeOfReverse<EaseBackIn>(_inner);
}

float EaseBackOut::ease(float t) const {
    double u = double(t) - 1;
    return float(u * u * ((kBack + 1) * u + kBack) + 1);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createAndInit<EaseBackInOut>(action);
}

EaseBackInOut* EaseBackInOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseBackInOut::reverse() const {
    return easeOfReverse<EaseBackInOut>(_inner);
}

float EaseBackInOut::ease(float t) const {
    double x = 2 * double(t);
    if (x < 1) return float(0.5 * x * x * ((kBackInOut + 1) * x - kBackInOut));
    double u = x - 2;
    return float(0.5 * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2));
}

}  // namespace engine
