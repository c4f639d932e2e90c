#pragma once

#include <cstddef>

#include "engine/Action.h"

namespace engine {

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
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;
    void update(float t) override;
    // step() for the action manager when it eases the engine's own move (isPlainBounce): the
    // same sums and the same position written; true when done.
    bool stepMove(float dt);

    // Every stopping reel makes and lets go of three: blocks from a pool, as the fades have.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

  private:
    // The engine's own ease over the engine's own move (isPlainBounce), as the reels settle:
    // updated without the virtual calls, to the same values.
    void updateMove(float t);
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
