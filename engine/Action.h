#pragma once

#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class Node;

// The base of everything a node can run over time. An action run by a node is
// the root of a tree of actions (sequences, repeats, easings wrap others); when
// the root is stopped, or its node cleaned up, every action of that tree sees it
// as cancelled, so the later steps of a sequence do not run.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // nullptr where an action has no reverse.
    virtual Action* reverse() const { return nullptr; }

    // Inline, as the other starts call it: hundreds of fades start at a spin's start.
    virtual void startWithTarget(Node* target) {
        _target = target;
        _originalTarget = target;
    }
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Applies the state at t, 0 at the start and 1 at the end (eased values may overshoot).
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    bool isCancelled() const { return (_root ? _root : this)->_cancelled; }
    // The manager lets go of the action; whatever it still owes its target is written first.
    virtual void cancel() { _cancelled = true; }

    // The first frame in which the action manager steps this action; set when it is run.
    uint64_t getFirstFrame() const { return _firstFrame; }
    void setFirstFrame(uint64_t frame) { _firstFrame = frame; }

    // A fade of the engine's own (no override of its step or update): the action manager
    // steps it without the virtual chain, to the same values.
    bool isPlainFade() const { return _plainFade; }
    // An endless pulse that holds its node's scale: a step only notes the frame's time and
    // calls nothing back.
    bool holdsFrames() const { return _holdsFrames; }
    // The engine's own ease back over the engine's own move, as the reels settle: the action
    // manager steps it without the virtual chain, to the same values, and it calls nothing back.
    bool isPlainBounce() const { return _plainBounce; }

  protected:
    Action() = default;
    // Starts an action that is part of this one, so that it shares this tree's cancellation.
    void startChild(Action* child, Node* target);
    // The action a node runs, not a part of another.
    bool isRoot() const { return _root == nullptr; }

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    bool _plainFade = false;
    bool _holdsFrames = false;
    bool _plainBounce = false;

  private:
    const Action* _root = nullptr;  // the action the node runs; nullptr for the root itself
    bool _cancelled = false;
    uint64_t _firstFrame = 0;
};

// An action with a duration.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    float _duration = 0;
};

// An action spread over its duration. It is done in the first frame in which its
// elapsed time reaches the duration, and then applies its end state exactly.
class ActionInterval : public FiniteTimeAction {
  public:
    static constexpr float kTolerance = 1e-6f;

    bool initWithDuration(float duration) {
        _duration = duration < 0 ? 0 : duration;
        return true;
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _elapsed = 0;
        _done = false;
    }
    void step(float dt) override;
    bool isDone() const override { return _done; }
    virtual float getElapsed() const { return static_cast<float>(_elapsed); }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    // A frame's time summed as step() sums it: the fraction it reaches, 1 once done.
    float advance(float dt) {
        _elapsed += dt;
        if (_elapsed + kTolerance >= _duration) {
            _done = true;
            return 1;
        }
        return float(_elapsed / _duration);
    }

    double _elapsed = 0;
    bool _done = false;
};

// An action of no duration: it runs its step once, at its first update.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return _done; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

    // The instant's effect; derived actions override this.
    virtual void execute() = 0;

  protected:
    bool _done = false;
};

}  // namespace engine
