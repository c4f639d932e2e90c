#include "engine/ActionEase.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/BlockPool.h"
#include "engine/ExactSums.h"
#include "engine/Node.h"

namespace engine {

namespace {

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

bool& movesDeferred() {
    static bool deferred = true;
    return deferred;
}

// Frames of one length past which a bounce's end is not worked out ahead.
constexpr double kMostCounted = 1 << 20;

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

EaseBackOut* EaseBackOut::makeMove(float duration, const Vec2& position) {
    auto* move = new MoveTo();
    move->init(duration, position);
    auto* bounce = new EaseBackOut();
    bounce->ActionEase::init(move);
    move->release();  // the ease holds it
    bounce->_plainBounce = true;
    return bounce;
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

void EaseBackOut::setMovesDeferred(bool deferred) {
    movesDeferred() = deferred;
}

bool EaseBackOut::areMovesDeferred() {
    return movesDeferred();
}

namespace {

// Where frames of one length from a start first reach a duration, as advance sums and tests
// them: the bounces of a stop start together, so the last one worked out is nearly always it.
struct SteadyEnd {
    double start = -1;
    float dt = 0;
    float duration = 0;
    uint32_t frames = 0;  // 0: not within kMostCounted frames
    double elapsed = 0;   // the sum at that frame
};

SteadyEnd& lastEnd() {
    static SteadyEnd last;
    return last;
}

const SteadyEnd& steadyEnd(double start, float dt, float duration) {
    SteadyEnd& last = lastEnd();
    if (last.start == start && last.dt == dt && last.duration == duration) return last;
    last = SteadyEnd{start, dt, duration, 0, 0};
    const double left = double(duration) - double(ActionInterval::kTolerance) - start;
    if (!(left / dt < kMostCounted)) return last;
    const double length = dt;
    const double guess = std::ceil(left / length);
    const uint64_t most = uint64_t(guess) + 2;
    const uint64_t end = exact_sums::firstPassing(most, guess, [&](uint64_t k) {
        return exact_sums::stepped(start, length, k) + ActionInterval::kTolerance >= duration;
    });
    if (end > most) return last;
    last.frames = uint32_t(end);
    last.elapsed = exact_sums::stepped(start, length, end);
    return last;
}

}  // namespace

bool EaseBackOut::stepMoveApart(float dt) {
    if (_done) return true;
    if (_endAt != 0 && dt == _steadyDt && _behind + 1 == _endAt) {
        // The frame worked out ahead: its sum is known, and it ends the bounce.
        _elapsed = _endElapsed;
        _behind = 0;
        _endAt = 0;
        _done = true;
        undefer();
        updateMove(1);
        return true;
    }
    catchUp();
    const float t = advance(dt);
    _endAt = 0;
    if (!_done && movesDeferred() && dt > 0) {
        const SteadyEnd& end = steadyEnd(_elapsed, dt, _duration);
        if (end.frames != 0) {
            _steadyDt = dt;
            _endAt = end.frames;
            _endElapsed = end.elapsed;
            deferMove();
            return false;
        }
    }
    // Written now: the deferred place is older.
    undefer();
    updateMove(t);
    return _done;
}

void EaseBackOut::deferMove() {
    // Another owner holds the place (a second bounce over this one): written now, as it was.
    if (_target->isPositionDeferred()) {
        catchUp();
        updateMove(float(_elapsed / _duration));
        return;
    }
    _target->deferPosition(this);
    _deferring = true;
}

void EaseBackOut::undefer() {
    if (!_deferring) return;
    _deferring = false;
    if (_target->isPositionDeferredBy(this)) _target->deferPosition(nullptr);
}

void EaseBackOut::catchUp() {
    if (_behind == 0) return;
    _elapsed = exact_sums::stepped(_elapsed, _steadyDt, _behind);
    _endAt -= _behind;
    _behind = 0;
}

void EaseBackOut::deferralTaken() {
    // Stepped frame by frame it writes its place from now on.
    if (_waitIn) _waitIn->wakeBounce(_target);
}

void EaseBackOut::settlePositions() {
    if (_waitIn) _waitIn->wakeBounce(_target);
    // Only while deferring is the target known to be alive: a stopped bounce may outlive it.
    if (!_deferring) return;
    _deferring = false;
    if (!_target->isPositionDeferredBy(this)) return;
    _target->deferPosition(nullptr);
    catchUp();
    // Held only short of the end: the fraction advance gave the last frame.
    updateMove(float(_elapsed / _duration));
}

void EaseBackOut::startWithTarget(Node* target) {
    settlePositions();
    _steadyDt = -1;
    _behind = 0;
    _endAt = 0;
    ActionEase::startWithTarget(target);
}

void EaseBackOut::step(float dt) {
    settlePositions();
    catchUp();
    _endAt = 0;
    ActionEase::step(dt);
}

void EaseBackOut::stop() {
    settlePositions();
    ActionEase::stop();
}

void EaseBackOut::cancel() {
    settlePositions();
    ActionEase::cancel();
}

float EaseBackOut::getElapsed() const {
    const uint32_t behind =
        _behind + (_waitLog ? uint32_t(_waitLog->dueFor(_waitOrder) - _waitFrom) : 0);
    return float(behind ? exact_sums::stepped(_elapsed, _steadyDt, behind) : _elapsed);
}

EaseBackOut::~EaseBackOut() {
    settlePositions();
}

void* EaseBackOut::operator new(size_t size) {
    return BlockPool<EaseBackOut>::takeSized(size);
}

void EaseBackOut::operator delete(void* block, size_t size) {
    BlockPool<EaseBackOut>::giveSized(block, size);
}

void EaseBackOut::update(float t) {
    if (_plainBounce) {
        settlePositions();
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
