#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/DeferredOpacity.h"
#include "engine/DeferredScale.h"
#include "engine/Types.h"

namespace engine {

// An action made of others. Driven by frames it keeps its own time in double precision,
// so that the boundaries of its steps fall in the right frame; driven by an easing it
// maps the eased fraction onto the same time line.
class CompositeInterval : public ActionInterval {
  public:
    void step(float dt) override;
    void update(float t) override;

  protected:
    // Brings the composite to `time` seconds after its start.
    virtual void advanceTo(double time) = 0;
    // The time a frame of dt brings it to: its end once it reaches it, and then it is done.
    double passFrame(float dt) {
        _elapsed += dt;
        if (_elapsed + kTolerance >= _duration) {
            _done = true;
            return _duration;
        }
        return _elapsed;
    }
};

// Steps one after the other; a step starts when the previous one ends, and one frame
// may finish several steps, which then all run in order within it.
class Sequence : public CompositeInterval {
  public:
    // nullptr entries are ignored.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& steps);

    Sequence* clone() const override;
    // The reversed steps in reverse order; nullptr if a step has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

    // Every step scales or waits, of these very classes.
    bool onlyScales() const;
    // step() for a frame whose scale nobody reads before the next frame's: the same sums and the
    // same steps begun and ended, without the value in between that the next frame writes over.
    void passTime(float dt);
    // Up to `most` passTime(dt) frames in which only the time moves on (no step begins or ends,
    // the sequence goes on); how many it passed.
    uint32_t passSteadyFrames(float dt, uint32_t most);

    // A wait and then a call, of exactly these classes, as tickers repeat them.
    bool isDelayedCall() const;
    // step(dt) of a delayed call for a frame within its begun wait that leaves it waiting: only
    // the time moves on. False, with nothing changed, for any other frame.
    bool passWait(float dt) {
        if (_done || _next != 0 || !_nextStarted) return false;
        const double elapsed = _elapsed + dt;
        if (elapsed + kTolerance >= _duration) return false;
        _elapsed = elapsed;
        return true;
    }
    // step(dt) of a delayed call: the same sums, tests, starts and stops as the general walk,
    // knowing that the wait shows nothing.
    void stepDelayedCall(float dt);

    ~Sequence() override;

  protected:
    void advanceTo(double time) override;

  private:
    // advanceTo of a delayed call.
    void advanceDelayedCall(double time);

    std::vector<FiniteTimeAction*> _steps;  // retained
    std::vector<double> _starts;
    size_t _next = 0;  // the first step not yet finished
    bool _nextStarted = false;
};

// Steps that all start at once; it lasts as long as the longest.
class Spawn : public CompositeInterval {
  public:
    // nullptr entries are ignored.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

    ~Spawn() override;

  protected:
    void advanceTo(double time) override;

  private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<uint8_t> _finished;  // bytes, not bits: read every frame
};

// Rounds of one action; each round restarts it, so its instant steps run every round,
// and what a frame overshoots of a round carries into the next.
class Repeat : public CompositeInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return _inner; }

    ~Repeat() override;

  protected:
    void advanceTo(double time) override;

  private:
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 0;
    unsigned _round = 0;
};

// The lengths of the frames the action manager stepped, for the held pulses it no longer visits:
// each takes its frames from here when it settles or is visited again. Frames of one length in a
// row share a row.
struct FrameLog {
    struct Row {
        float dt;
        uint32_t count;
    };
    std::vector<Row> rows;
    uint64_t first = 0;  // the frame the first row starts with
    uint64_t end = 0;    // the frames logged so far
    // In a frame, the order of the target being stepped: the frame counts only for the targets
    // before it, which the manager would have visited by now.
    uint64_t stepping = UINT64_MAX;

    uint64_t dueFor(uint64_t order) const { return order > stepping ? end - 1 : end; }
    void add(float dt) {
        if (!rows.empty() && std::memcmp(&rows.back().dt, &dt, sizeof dt) == 0) {
            ++rows.back().count;
        } else {
            rows.push_back({dt, 1});
        }
        ++end;
    }
};

// Rounds of one action without end; only stopping it ends it.
//
// An endless pulse of scales (a sequence of scales and waits, as the glows of buttons run) run
// by a node keeps the frames' times and holds the node's scale until it is read, set, or the
// pulse stops; then it sums the same times in the same order and writes the same scale.
class RepeatForever : public ActionInterval, public DeferredScale {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void cancel() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return _inner; }
    void settleScale() override;
    // step() while it holds the scale: the frame's time noted.
    void holdFrame(float dt) {
        // Nearly always a frame of the length before it, far from the bound.
        if (!_frames.empty() && sameLength(_frames.back().dt, dt) &&
            _frameCount + 1 < kHeldFrames) {
            ++_frames.back().count;
            ++_frameCount;
            return;
        }
        holdFrameOfRow(dt);
    }

    // Its frames from `from` on are those of the log; `order` is its target's in the manager.
    void followLog(const FrameLog* log, uint64_t from, uint64_t order) {
        _log = log;
        _logFrom = from;
        _logOrder = order;
    }
    // Takes its frames from the log up to `until` and notes its frames itself again.
    void leaveLog(uint64_t until) {
        takeLogged(until);
        _log = nullptr;
    }

    // Pulses of scales hold their node's scale until read (the default), or write it every
    // frame; the two show the same values. Read when a pulse starts.
    static void setScaleDeferred(bool deferred);
    static bool isScaleDeferred();
    // Delayed calls pass the frames they only wait in a few steps (the default), or step their
    // sequence through every frame; the two call back on the same frames. Read when one starts.
    static void setDelayedCallsQuick(bool quick);
    static bool areDelayedCallsQuick();

    ~RepeatForever() override;

  private:
    // Bounds the frames a pulse holds, and so the work of the read that settles them.
    static constexpr uint32_t kHeldFrames = 3600;

    // Compared by their bits: a frame of another length starts another row.
    static bool sameLength(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    void holdFrameOfRow(float dt);
    // The log's frames from where it is in it up to `until`, held as its own.
    void takeLogged(uint64_t until);
    // A frame's step, or with `quiet` one whose scale the next frame writes over.
    void stepRounds(float dt, bool quiet);
    // stepRounds of a delayed call, without the virtual steps.
    void stepDelayedCalls(float dt);
    // Writes what it holds and gives the scale back to the node.
    void releaseScale();
    // A row of `count` frames of one length, the first `quiet` of them quiet.
    void settleRow(float dt, uint32_t count, uint32_t quiet);

    // What a quiet round begins from: all that comes after follows from it (the steps take the
    // node's scale as they start), so two rounds begun alike go on alike.
    struct RoundStart {
        float overshoot, scaleX, scaleY;
        bool operator==(const RoundStart& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
    };

    // Frames of one length in a row.
    struct Frames {
        float dt;
        uint32_t count;
    };
    ActionInterval* _inner = nullptr;  // retained
    Sequence* _scales = nullptr;       // the inner sequence when it only scales and waits
    Sequence* _waits = nullptr;        // the inner delayed call, when its waits are passed quickly
    std::vector<Frames> _frames;       // the frames not yet stepped, in order
    uint32_t _frameCount = 0;
    const FrameLog* _log = nullptr;  // while the manager leaves it unvisited
    uint64_t _logFrom = 0;
    uint64_t _logOrder = 0;
    uint64_t _quietRounds = 0;  // quiet rounds begun, the last from _lastRound
    RoundStart _lastRound{};
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

// Moves by a distance from the position at start, linear in time. Relative moves stack:
// whatever else moves the node meanwhile is kept, so two moves at once add up.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _end;
    Vec2 _previous;  // where this move last put the node
};

// Moves from the position at start to a point.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The reels' settling moves come and go by the dozen a spin: blocks from a pool.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

  private:
    Vec2 _position;
};

// Scales from the scale at start to the given one.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float _toX = 1, _toY = 1;
    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
};

// Multiplies the scale at start by a factor.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Adds an angle in degrees to the 2D rotation at start, clockwise.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float _degrees = 0;
    float _start = 0;
    float _end = 0;
};

// Adds angles in degrees to the 3D rotation at start.
class RotateBy3D : public ActionInterval {
  public:
    static RotateBy3D* create(float duration, const Vec3& degrees);
    bool init(float duration, const Vec3& degrees);
    RotateBy3D* clone() const override;
    RotateBy3D* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec3 _degrees;
    Vec3 _start;
    Vec3 _end;
};

// Turns from the 3D rotation at start to the given angles, component by component.
class RotateTo3D : public RotateBy3D {
  public:
    static RotateTo3D* create(float duration, const Vec3& degrees);
    RotateTo3D* clone() const override;
    RotateTo3D* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

// The running time that fades run together with one duration share: summed once a frame as
// each fade would sum its own, with the fraction it gives.
struct FadeClock {
    double elapsed = 0;
    uint64_t steps = 0;
    float t = 0;
    bool done = false;
};

// Sets the node's own opacity from its opacity at start to a value; cascading is the
// node's business.
class FadeTo : public ActionInterval, public DeferredOpacity {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // On a shared clock its own time is written back only when it leaves: until then the
    // clock's time is its own.
    bool isDone() const override { return _clock ? _clock->done : _done; }
    float getElapsed() const override {
        return static_cast<float>(_clock ? _clock->elapsed : _elapsed);
    }
    // What the last fade stepped in a frame worked out: fades run together with one duration
    // reach the same fraction, and those between the same opacities the same value.
    struct StepMemo {
        double elapsed = 0;
        float duration = 0;
        float t = 0;
        bool timed = false;
        bool done = false;
        bool valued = false;
        uint8_t start = 0;
        uint8_t to = 0;
        uint8_t value = 0;
        float valueAt = 0;
    };
    // step() and update() in one for the action manager's plain fades, taking from the memo
    // what the fade before it computed from the same inputs; true when done.
    bool stepFade(float dt, StepMemo& memo);

    // Goes by a shared clock. The owner, the last of the fades its target runs on the clock,
    // writes the target's opacity when read; what those before it write never stays.
    void shareClock(const FadeClock* clock, bool owner);
    // Back to its own time, the time it shared; the owner writes what it shows by now.
    void leaveClock(bool owner);
    // leaveClock(true) for an owner let go at once: only what the target shows is written.
    void endClock();
    // startWithTarget, then shareClock as its target's owner.
    void startOnClock(Node* target, const FadeClock* clock);
    // For the manager's reference, the only one left, to a plain fade that ended on its clock:
    // endClock where it owns the opacity, and its block straight back to the pool.
    void endUnheld(bool owner);
    // The same time on a copy of its clock.
    void moveClock(const FadeClock* clock) { _clock = clock; }
    // The fade a batch member stood for, from the opacity it started at, on the clock: its
    // target's opacity last written at the clock's `clockSteps`, and held by it from now on.
    void resumeOnClock(Node* target, uint8_t start, const FadeClock* clock, uint64_t clockSteps);
    // What a fade from `start` to `to` shows at t.
    static uint8_t opacityAt(uint8_t start, uint8_t to, float t);
    // The owner once the fade after it left, which wrote what the target shows by now.
    void becomeOwner();
    void settleOpacity() override;

    // A spin starts and ends hundreds of fades at once: their blocks come from a pool of their
    // own, cut from slabs, and go back to it for the next ones rather than to the heap.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

  protected:
    // A plain fade of exactly T, holding the creation reference, not yet the release pool's.
    template <class T>
    static T* made(float duration, uint8_t opacity);

    uint8_t _to = 255;
    uint8_t _start = 255;

  private:
    const FadeClock* _clock = nullptr;
    uint64_t _clockSteps = 0;  // the clock's steps when the target's opacity was last written
};

// Fades to fully opaque.
class FadeIn final : public FadeTo {
  public:
    static constexpr uint8_t kOpacity = 255;
    static FadeIn* create(float duration);
    // As create, but the caller holds the reference: for the action manager, which takes it.
    static FadeIn* make(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades to fully transparent.
class FadeOut final : public FadeTo {
  public:
    static constexpr uint8_t kOpacity = 0;
    static FadeOut* create(float duration);
    // As create, but the caller holds the reference: for the action manager, which takes it.
    static FadeOut* make(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Tints from the colour at start to a colour.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        return create(duration, Color3B(red, green, blue));
    }
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B _to;
    Color3B _start;
};

// The control points and end of a cubic Bézier curve, in the parent's space.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves along a cubic Bézier curve from the position at start.
class BezierTo : public ActionInterval {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    BezierConfig _config;
    Vec2 _start;
};

}  // namespace engine
