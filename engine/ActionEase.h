#pragma once

#include <cstddef>

#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/DeferredPositions.h"
#include "engine/Node.h"

namespace engine {

class ActionManager;

// Wraps one interval action and feeds it an eased fraction f(t) instead of t. A wrapped
// sequence remaps its whole time line: each step gets the part of the eased time that
// falls in its slot, and an instant step runs when the eased time passes its point.
class ActionEase : public ActionInterval {
  public:
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }

    // The easing curve; f(0) = 0 and f(1) = 1, values between may leave [0, 1].
    virtual float ease(float t) const = 0;

    ~ActionEase() override;

  protected:
    ActionInterval* _inner = nullptr;  // retained
};

// f(t) = t².
class EaseQuadIn : public ActionEase {
  public:
    static EaseQuadIn* create(ActionInterval* action);
    EaseQuadIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

// f(t) = t (2 - t).
class EaseQuadOut : public ActionEase {
  public:
    static EaseQuadOut* create(ActionInterval* action);
    EaseQuadOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

// Pulls back first, then goes: f(t) = t² ((s + 1) t - s) with s = 1.70158.
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

// Overshoots, then settles: with u = t - 1, f(t) = u² ((s + 1) u + s) + 1.
class EaseBackOut : public ActionEase, public DeferredPositions {
  public:
    static EaseBackOut* create(ActionInterval* action);
    // create of a created MoveTo, but the caller holds the reference, not the release pool: a
    // stop runs three, and the pool would let go of them only at the frame's end.
    static EaseBackOut* makeMove(float duration, const Vec2& position);
    bool init(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void step(float dt) override;
    void stop() override;
    void cancel() override;
    float getElapsed() const override;
    // step() for the action manager when it eases the engine's own move (isPlainBounce): the
    // same sums and the same position written; true when done. Frames of one length only count
    // up to the end worked out at the first of them, the place written when read.
    bool stepMove(float dt) {
        if (dt == _steadyDt && _behind + 1 < _endAt) {
            ++_behind;
            if (!_target->isPositionDeferredBy(this)) deferMove();
            return false;
        }
        return stepMoveApart(dt);
    }
    // On (the default), stepMove keeps the place of a bounce stepped by frames of one length
    // until it is read; off, every frame writes it (the reference of the deferred).
    static void setMovesDeferred(bool deferred);
    static bool areMovesDeferred();

    // Left out of the manager's walk from now on, the log counting its frames (all of its
    // steady length) for it; `order` is its target's in the manager.
    void waitOn(ActionManager* manager, const FrameLog* log, uint64_t order) {
        _waitIn = manager;
        _waitLog = log;
        _waitFrom = log->end;
        _waitOrder = order;
    }
    // It only counts frames of its steady length for more than the next one, its place held.
    bool countsOn() const {
        return _endAt != 0 && _behind + 1 < _endAt && _deferring &&
               _target->isPositionDeferredBy(this);
    }
    // The frame of the log whose step ends it, while it waits.
    uint64_t endOfWait() const { return _waitFrom + (_endAt - _behind); }
    float steadyDt() const { return _steadyDt; }
    // Back in the walk, the log's frames up to `until` counted as stepped.
    void leaveWait(uint64_t until) {
        _behind += uint32_t(until - _waitFrom);
        _waitIn = nullptr;
        _waitLog = nullptr;
    }

    void settlePositions() override;
    void deferredBoxChanging() override {}
    void deferralTaken() override;

    // Every stopping reel makes and lets go of three: blocks from a pool, as the fades have.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    ~EaseBackOut() override;

  private:
    // The engine's own ease over the engine's own move (isPlainBounce), as the reels settle:
    // updated without the virtual calls, to the same values.
    void updateMove(float t);
    // A frame of another length, the first, the last, or one after a read.
    [[gnu::noinline]] bool stepMoveApart(float dt);
    // The target's place held here until read, unless another owner holds it.
    [[gnu::noinline]] void deferMove();
    // The steps counted added to the elapsed time, one by one as advance adds them.
    void catchUp();
    // The target holds its place again, as last written.
    void undefer();

    float _steadyDt = -1;   // the length of the frames counted
    uint32_t _behind = 0;   // frames of _steadyDt stepped, not yet added to _elapsed
    uint32_t _endAt = 0;    // the frame of _steadyDt after _elapsed that ends it (0: none known)
    double _endElapsed = 0;  // the elapsed time summed at that frame
    bool _deferring = false;  // the target was given this as its place's owner
    // While it waits out of the manager's walk: where, and the log's frames already counted.
    ActionManager* _waitIn = nullptr;
    const FrameLog* _waitLog = nullptr;
    uint64_t _waitFrom = 0;
    uint64_t _waitOrder = 0;
};

// Back in over the first half and back out over the second, with s × 1.525.
class EaseBackInOut : public ActionEase {
  public:
    static EaseBackInOut* create(ActionInterval* action);
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
