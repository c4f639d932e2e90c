/*
 * Turns elapsed time into positions, scales, rotations, opacities and colours on a target node,
 * and runs other actions in sequence, in parallel or in rounds. An action takes its start values
 * from the target in startWithTarget, then update maps a fraction, 0 at the start and 1 at the
 * end, onto the target. The composites turn a frame or an eased fraction into a time on their own
 * line, and advanceTo hands it to their children. Endless scale pulses and fades on a shared clock
 * can put off their writes: the node holds a pointer to the action, and the settle methods write
 * the value when it is due.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/ActionInstant.h"
#include "engine/BlockPool.h"
#include "engine/ExactSums.h"
#include "engine/Node.h"

namespace engine {

namespace {

// At the end the exact end state, not one bent by rounding.
float lerp(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}

Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

Vec3 lerp(const Vec3& from, const Vec3& to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t), lerp(from.z, to.z, t)};
}

// Eased fractions overshoot; a byte stays within its range.
// Half away from zero, as std::round, without the library call the fades make every frame:
// the fraction v - trunc(v) is exact below 2^23. Clamped first, which the rounding keeps.
float roundedByte(float value) {
    // The clamp also keeps the conversion to int in range for far overshoots. The one unit to
    // spare on each side lets the caller's clamp decide the end: 300 becomes 256 here and 255
    // there.
    const float v = std::clamp(value, -1.f, 256.f);
    const float whole = float(int(v));
    const float fraction = v - whole;
    // Truncation goes towards zero, so the two signs need their own tests: 127.5 gives whole 127
    // and fraction 0.5, hence 128, while -0.5 gives whole 0 and fraction -0.5, hence -1.
    if (fraction >= 0.5f) return whole + 1;
    if (fraction <= -0.5f) return whole - 1;
    return whole;
}

uint8_t lerp(uint8_t from, uint8_t to, float t) {
    // from + 0 * t is from for every finite t, and the end is the end exactly: a fade that
    // stays or ends needs no arithmetic.
    if (from == to || t == 1) return to;
    // Fading 255 to 0 at t = 0.25 gives 191.25, stored as 191.
    float value = roundedByte(lerp(float(from), float(to), t));
    // The conversion to a byte must come after this clamp: 0 to 255 at an eased t of 1.1 reaches
    // 256 here, which would wrap to 0.
    return uint8_t(std::clamp(value, 0.f, 255.f));
}

// The result holds one reference for each entry, so an action listed twice is retained twice.
// releaseAll gives them back in the composites' destructors.
std::vector<FiniteTimeAction*> retainedWithoutNulls(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(list.size());
    for (FiniteTimeAction* action : list) {
        if (!action) continue;
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

// The copies are not retained here; the create call that receives them does that through init.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* action : list) copies.push_back(action->clone());
    return copies;
}

void releaseAll(const std::vector<FiniteTimeAction*>& list) {
    for (FiniteTimeAction* action : list) action->release();
}

}  // namespace

void CompositeInterval::step(float dt) {
    // Once done, further frames neither add time nor reach the children.
    if (_done) return;
    // passFrame sets _done before the children run, so a callback in the last frame already finds
    // the composite done.
    advanceTo(passFrame(dt));
}

void CompositeInterval::update(float t) {
    // Neither _elapsed nor _done changes here: whoever supplies t keeps the time. An eased t above
    // 1 gives a time past the end, where the children are still capped at their own end.
    advanceTo(double(t) * _duration);
}

// Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps) {
    return create(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    return createAndInit<Sequence>(steps);
}

// Works out the start of each step as the sum of the durations before it. Steps of 0.5, 0 and 1
// seconds start at 0, 0.5 and 0.5, and the sequence lasts 1.5. With no steps left the duration is
// 0.
bool Sequence::init(const std::vector<FiniteTimeAction*>& steps) {
    _steps = retainedWithoutNulls(steps);
    _starts.reserve(_steps.size());
    double total = 0;
    for (FiniteTimeAction* step : _steps) {
        _starts.push_back(total);
        total += step->getDuration();
    }
    // The total is narrowed to float while the starts stay double, so the end of the last step may
    // differ slightly from _duration. The comparisons in advanceTo allow kTolerance for that
    // reason.
    return initWithDuration(float(total));
}

Sequence::~Sequence() {
    releaseAll(_steps);
}

Sequence* Sequence::clone() const {
    return create(clones(_steps));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        // One step without a reverse, such as a MoveTo, makes the whole sequence irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

// Only rewinds the cursor. The first step starts in the first advanceTo, so an instant step at
// time 0 runs with the first frame and not during the start.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _next = 0;
    _nextStarted = false;
}

void Sequence::stop() {
    // Steps before _next were stopped as they ended and later ones never began, so at most one
    // step needs stopping.
    if (_nextStarted && _next < _steps.size()) _steps[_next]->stop();
    // Clearing the flag keeps a second stop() from stopping the same step again.
    _nextStarted = false;
    ActionInterval::stop();
}

bool Sequence::onlyScales() const {
    for (const FiniteTimeAction* step : _steps) {
        // typeid of the dereferenced pointer names the dynamic class. A class derived from ScaleTo
        // is turned down, as its update could do more than write the scale, and passTime would
        // leave that out.
        const std::type_info& type = typeid(*step);
        if (type != typeid(ScaleTo) && type != typeid(ScaleBy) && type != typeid(DelayTime))
            return false;
    }
    // An empty sequence does not count as a scale pulse.
    return !_steps.empty();
}

// The exact classes matter: advanceDelayedCall casts the second step to CallFunc and calls base
// methods by qualified name, which would pass over the overrides of a derived class.
bool Sequence::isDelayedCall() const {
    if (_steps.size() != 2) return false;
    const FiniteTimeAction& wait = *_steps[0];
    const FiniteTimeAction& call = *_steps[1];
    return typeid(wait) == typeid(DelayTime) && typeid(call) == typeid(CallFunc);
}

void Sequence::stepDelayedCall(float dt) {
    if (_done) return;
    advanceDelayedCall(passFrame(dt));
}

// advanceTo written out for two steps. The cursor is handled the same way, so _next and
// _nextStarted mean the same to stop() and passWait.
void Sequence::advanceDelayedCall(double time) {
    if (_next == 0) {
        FiniteTimeAction* wait = _steps[0];
        const double start = _starts[0];
        if (time + kTolerance < start) return;
        if (!_nextStarted) {
            _nextStarted = true;
            startChild(wait, _target);
        }
        // Its update is the plain action's, which shows nothing.
        if (isCancelled() || !(start + double(wait->getDuration()) <= time + kTolerance)) return;
        // Qualified to avoid the virtual call; the wait is exactly a DelayTime, which has no stop
        // of its own.
        wait->Action::stop();
        _next = 1;
        _nextStarted = false;
    }
    // Not an else branch: the frame that ends the wait goes straight on to the call, within the
    // same frame.
    if (_next == 1) {
        auto* call = static_cast<CallFunc*>(_steps[1]);
        const double start = _starts[1];
        const double length = call->getDuration();
        if (time + kTolerance < start) return;
        if (!_nextStarted) {
            _nextStarted = true;
            startChild(call, _target);
        }
        // With a call of length 0, getting past the start test above already means that it ends,
        // so the division in the next line is not reached.
        const bool ends = start + length <= time + kTolerance;
        call->ActionInstant::update(ends ? 1.f : float((time - start) / length));
        // A callback stopped this sequence or cleaned up its target: nothing more runs.
        if (isCancelled() || !ends) return;
        call->Action::stop();
        _next = 2;
        _nextStarted = false;
    }
}

// Does a frame's bookkeeping and leaves out the write when the current step merely goes on.
void Sequence::passTime(float dt) {
    if (_done) return;
    const double time = passFrame(dt);
    // A step begun that goes on: the next frame's value of it stands for this one's.
    if (!_done && _nextStarted && _next < _steps.size() &&
        !(_starts[_next] + double(_steps[_next]->getDuration()) <= time + kTolerance))
        return;
    // A step that begins or ends takes the full walk. Its end value must really be written,
    // because the next step reads its start scale from the node.
    Sequence::advanceTo(time);
}

uint32_t Sequence::passSteadyFrames(float dt, uint32_t most) {
    // Without a begun step the next frame has to start one, which is no steady frame.
    if (_done || !_nextStarted || _next >= _steps.size()) return 0;
    const double end = _starts[_next] + double(_steps[_next]->getDuration());
    const double start = _elapsed;
    const double length = dt;
    // The closed form is used only where exact_sums accepts the inputs. Otherwise the loop below
    // repeats the additions one by one, so that _elapsed gets the same rounding as in passFrame.
    if (most > 0 && length > 0 && exact_sums::exact(start, length, most)) {
        // The first frame whose test in passTime ends something, near where the sums reach it.
        auto endsSomething = [&](uint64_t k) {
            const double elapsed = exact_sums::sum(start, length, k);
            return elapsed + kTolerance >= _duration || end <= elapsed + kTolerance;
        };
        // The time left until the step or the whole sequence ends, whichever comes first.
        // Tolerance aside, with 0.25 elapsed, frames of 0.125 and an end at 1, the bound is 0.75
        // and the sixth frame reaches it: five are passed and _elapsed becomes 0.875.
        const double bound = std::min(double(_duration), end) - double(kTolerance) - start;
        const auto passed =
            uint32_t(exact_sums::firstPassing(most, std::ceil(bound / length), endsSomething) - 1);
        _elapsed = exact_sums::sum(start, length, passed);
        return passed;
    }
    uint32_t passed = 0;
    // The sums and tests of passTime, in its order; the frame that ends something is left to it.
    for (; passed < most; ++passed) {
        const double elapsed = _elapsed + dt;
        // Breaks before _elapsed is stored, so the ending frame is still wholly to come for
        // passTime.
        if (elapsed + kTolerance >= _duration || end <= elapsed + kTolerance) break;
        _elapsed = elapsed;
    }
    return passed;
}

// Walks the steps from the cursor as far as the time reaches. With steps of 0.5, 0 and 1 seconds
// and a time of 0.7, the first gets 1 and stops, the second starts, runs and stops, and the third
// starts and gets 0.2. The cursor only moves forward, so an eased time that falls back does not
// reopen a finished step.
void Sequence::advanceTo(double time) {
    while (_next < _steps.size()) {
        FiniteTimeAction* step = _steps[_next];
        double start = _starts[_next];
        double length = step->getDuration();
        if (time + kTolerance < start) return;
        if (!_nextStarted) {
            // Set before the start, so that a stop() arriving during it finds the step begun and
            // stops it.
            _nextStarted = true;
            startChild(step, _target);
        }
        // A step of no length that has been reached always ends here, which keeps the next line
        // from dividing by 0.
        bool ends = start + length <= time + kTolerance;
        step->update(ends ? 1.f : float((time - start) / length));
        // A callback stopped this sequence or cleaned up its target: nothing more runs.
        if (isCancelled()) return;
        if (!ends) return;
        step->stop();
        ++_next;
        _nextStarted = false;
    }
}

// Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAndInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = retainedWithoutNulls(actions);
    // Starting from 0 gives an empty spawn a duration of 0.
    float longest = 0;
    for (FiniteTimeAction* action : _actions) longest = std::max(longest, action->getDuration());
    // Must match _actions in size, as startWithTarget and advanceTo index both with the same i.
    _finished.assign(_actions.size(), false);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    releaseAll(_actions);
}

Spawn* Spawn::clone() const {
    return create(clones(_actions));
}

// Unlike in a sequence, the children start at once, so each reads its start values from the node
// before the first frame.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < _actions.size(); ++i) {
        _finished[i] = false;
        startChild(_actions[i], target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        // A child that ended early was already stopped in advanceTo; the flag keeps it from being
        // stopped twice.
        if (!_finished[i]) _actions[i]->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

// Children of 1 and 2 seconds at time 1.5: the first gets 1, is stopped and is skipped from then
// on, the second gets 0.75. They run in list order, so where two write the same property outright,
// the later one shows.
void Spawn::advanceTo(double time) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        double length = _actions[i]->getDuration();
        bool ends = length <= time + kTolerance;
        _actions[i]->update(ends ? 1.f : float(time / length));
        // Checked after each child, since a callback in one may cancel the spawn while others are
        // still to come.
        if (isCancelled()) return;
        if (!ends) continue;
        _actions[i]->stop();
        _finished[i] = true;
    }
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAndInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    _times = times;
    // Multiplied in double before narrowing. Zero times gives a duration of 0.
    return initWithDuration(float(double(action->getDuration()) * times));
}

Repeat::~Repeat() {
    // _inner is still null when init turned down a null action.
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _round = 0;
    // With zero times the inner action never starts; stop() then sees _round equal to _times and
    // leaves it alone.
    if (_times > 0) startChild(_inner, target);
}

void Repeat::stop() {
    if (_round < _times) _inner->stop();
    _round = _times;
    ActionInterval::stop();
}

// With rounds of 0.5 seconds, three times, and a time of 1.2, the first two rounds end and the
// third gets (1.2 - 1.0) / 0.5 = 0.4. Rounds of no length all run in one frame, bounded by _times.
void Repeat::advanceTo(double time) {
    double length = _inner->getDuration();
    while (_round < _times) {
        // Multiplied afresh for each round, so no rounding error builds up over many rounds.
        double roundStart = length * _round;
        bool ends = roundStart + length <= time + kTolerance;
        _inner->update(ends ? 1.f : float((time - roundStart) / length));
        if (isCancelled()) return;
        if (!ends) return;
        _inner->stop();
        // The last round is not followed by a restart, so when the loop ends by itself nothing is
        // left running for stop().
        if (++_round < _times) startChild(_inner, _target);
    }
}

// RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAndInit<RepeatForever>(action);
}

namespace {

// One setting for the whole process, set up on first use. A running pulse keeps the choice it made
// when it started.
bool& scalesDeferred() {
    static bool deferred = true;
    return deferred;
}

bool& delayedCallsQuick() {
    static bool quick = true;
    return quick;
}

}  // namespace

void RepeatForever::setDelayedCallsQuick(bool quick) {
    delayedCallsQuick() = quick;
}

bool RepeatForever::areDelayedCallsQuick() {
    return delayedCallsQuick();
}

void RepeatForever::setScaleDeferred(bool deferred) {
    scalesDeferred() = deferred;
}

bool RepeatForever::isScaleDeferred() {
    return scalesDeferred();
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    _inner = action;
    _inner->retain();
    if (typeid(*action) == typeid(Sequence) && static_cast<Sequence*>(action)->onlyScales())
        _scales = static_cast<Sequence*>(action);
    // The duration of 0 does not end it, as isDone is overridden to return false.
    return initWithDuration(0);
}

RepeatForever::~RepeatForever() {
    // Has to come before the inner action is released, since settling steps it.
    releaseScale();
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    // On a restart the held frames belong to the old target, so they are settled before the base
    // class takes the new one.
    releaseScale();
    ActionInterval::startWithTarget(target);
    startChild(_inner, target);
    _waits = nullptr;
    if (delayedCallsQuick() && typeid(*_inner) == typeid(Sequence) &&
        static_cast<Sequence*>(_inner)->isDelayedCall())
        _waits = static_cast<Sequence*>(_inner);
    // One holder a node: a second pulse writes, which first settles the one that holds.
    if (_scales && scalesDeferred() && isRoot() && !target->isScaleDeferred()) {
        target->deferScale(this);
        _holdsFrames = true;
    }
}

void RepeatForever::stop() {
    // Settling steps the inner action, so it has to happen while that is still running.
    releaseScale();
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::cancel() {
    // Before the base cancel: stepRounds carries on into a new round only while the action is not
    // cancelled, so held frames settled later would end in the wrong place.
    releaseScale();
    ActionInterval::cancel();
}

void RepeatForever::step(float dt) {
    if (_holdsFrames) {
        holdFrame(dt);
    } else if (!_waits) {
        stepRounds(dt, false);
    } else if (!_waits->passWait(dt)) {
        // passWait refused the frame without changing anything, so the whole dt is still to be
        // stepped.
        stepDelayedCalls(dt);
    }
}

void RepeatForever::holdFrameOfRow(float dt) {
    if (!_frames.empty() && sameLength(_frames.back().dt, dt)) {
        ++_frames.back().count;
    } else {
        _frames.push_back({dt, 1});
    }
    // Reaching the bound settles the frames and starts collecting anew. At 60 frames a second that
    // is once a minute.
    if (++_frameCount >= kHeldFrames) settleScale();
}

// Steps one frame and opens as many new rounds as it reaches into. With a round of 1 second at
// 0.95, a frame of 0.1 ends it and the next round begins with 0.05.
void RepeatForever::stepRounds(float dt, bool quiet) {
    if (quiet) {
        _scales->passTime(dt);
    } else {
        _inner->step(dt);
    }
    while (!isCancelled() && _inner->isDone()) {
        // Read before the restart below. passFrame lets _elapsed run past the duration, which is
        // what makes the overshoot visible; a round that ended early within the tolerance would
        // give a negative one, hence the maximum with 0.
        double overshoot = std::max(0.0, double(_inner->getElapsed()) - _inner->getDuration());
        _inner->stop();
        startChild(_inner, _target);
        // A round of no length would otherwise loop for ever within this frame.
        if (_inner->getDuration() <= kTolerance) return;
        if (quiet) {
            ++_quietRounds;
            // Taken after the restart and before the overshoot is spent, when the node shows the
            // scale the new round begins from. settleRow compares these records to find rounds
            // that repeat.
            _lastRound = {float(overshoot), _target->getScaleX(), _target->getScaleY()};
            _scales->passTime(float(overshoot));
        } else {
            _inner->step(float(overshoot));
        }
    }
}

// The qualified calls need the inner action to be exactly a Sequence, which startWithTarget
// checked before setting _waits.
void RepeatForever::stepDelayedCalls(float dt) {
    Sequence& calls = *_waits;
    calls.stepDelayedCall(dt);
    // The callback may have stopped or cancelled this action, so that is tested before a new round
    // begins.
    while (!isCancelled() && calls.ActionInterval::isDone()) {
        double overshoot = std::max(0.0, double(calls.getElapsed()) - calls.getDuration());
        calls.Sequence::stop();
        startChild(&calls, _target);
        // A round of no length would otherwise loop for ever within this frame.
        if (calls.getDuration() <= kTolerance) return;
        calls.stepDelayedCall(float(overshoot));
    }
}

// Copies the part of the log from _logFrom up to, but not including, `until`. With first = 100,
// rows of 10 and 5 frames, _logFrom = 104 and until = 112, it takes 6 frames of the first row and
// 2 of the second.
void RepeatForever::takeLogged(uint64_t until) {
    if (!_log) return;
    uint64_t start = _log->first;
    for (const FrameLog::Row& row : _log->rows) {
        const uint64_t from = std::max(start, _logFrom);
        const uint64_t to = std::min(start + row.count, until);
        start += row.count;
        if (from >= to) continue;
        const auto count = uint32_t(to - from);
        if (!_frames.empty() && sameLength(_frames.back().dt, row.dt)) {
            _frames.back().count += count;
        } else {
            _frames.push_back({row.dt, count});
        }
        _frameCount += count;
    }
    // Moves the mark on so that no frame is taken twice; the maximum keeps an earlier `until` from
    // moving it back.
    _logFrom = std::max(_logFrom, until);
}

void RepeatForever::settleScale() {
    if (_log) takeLogged(_log->dueFor(_logOrder));
    // With nothing held the node's scale is already current, and this action stays its holder.
    if (_frames.empty()) return;
    // The steps read and write the node itself meanwhile.
    _target->deferScale(nullptr);
    // Only the last frame's scale shows; the frames before it only move the time on.
    const size_t rows = _frames.size();
    for (size_t row = 0; row < rows; ++row) {
        // Only the last row has a frame that shows, and only its final one.
        const Frames frames = _frames[row];
        // The last frame of all shows; every other one is quiet.
        const uint32_t quiet = row + 1 < rows ? frames.count : frames.count - 1;
        settleRow(frames.dt, frames.count, quiet);
    }
    _frames.clear();
    _frameCount = 0;
    // Takes the scale back for the frames to come; releaseScale undoes this when the holding is
    // over.
    _target->deferScale(this);
}

// Replays a row in three ways: steady frames in one go, repeating rounds by whole periods, and the
// rest through stepRounds.
void RepeatForever::settleRow(float dt, uint32_t count, uint32_t quiet) {
    // The frame a quiet round last began on, and how it began.
    uint32_t begunAt = 0;
    RoundStart begun{};
    bool seen = false;
    for (uint32_t n = 0; n < count; ++n) {
        // Most quiet frames only move the time on within a step: passed in one go.
        if (n < quiet) n += _scales->passSteadyFrames(dt, quiet - n);
        // Reached when the whole row is quiet and its tail was steady; there is no frame left to
        // step.
        if (n == count) break;
        const uint64_t rounds = _quietRounds;
        stepRounds(dt, n < quiet);
        // Only a frame in which a quiet round began can show a repetition.
        if (n >= quiet || _quietRounds == rounds) continue;
        // A round begun as one before goes on as that one did: whole such stretches of quiet
        // frames are passed over at once, in the same state as after them.
        if (seen && _lastRound == begun) {
            const uint32_t period = n - begunAt;
            // Skips whole periods and stays among the quiet frames. If the last two rounds began
            // at frames 10 and 20 and quiet is 100, the period is 10, 79 / 10 * 10 = 70, and n
            // becomes 90, a frame with the same state as 20.
            n += (quiet - 1 - n) / period * period;
        }
        begunAt = n;
        begun = _lastRound;
        seen = true;
    }
}

void RepeatForever::releaseScale() {
    // Also covers destruction or a first start, when nothing has been held yet.
    if (!_holdsFrames) return;
    settleScale();
    _log = nullptr;
    // Needed after settling, which makes this action the holder again when it had frames to write.
    _target->deferScale(nullptr);
    _holdsFrames = false;
}

// DelayTime

DelayTime* DelayTime::create(float duration) {
    return createAndInit<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

// MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAndInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _end = _start + _delta;
    _previous = _start;
}

void MoveBy::update(float t) {
    Vec2 drift = _target->getPosition() - _previous;
    _start += drift;
    _end += drift;
    _previous = lerp(_start, _end, t);
    _target->setPosition(_previous);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _position = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _position);
}

// A derived class inherits these operators and may be larger than a MoveTo, so the size goes to
// the pool both here and on the way back.
void* MoveTo::operator new(size_t size) {
    return BlockPool<MoveTo>::takeSized(size);
}

void MoveTo::operator delete(void* block, size_t size) {
    BlockPool<MoveTo>::giveSized(block, size);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // After the base start, which sets _end from _delta and would otherwise overwrite the point.
    _end = _position;
    _delta = _end - _start;
}

// An absolute move ends on its point whatever else moved the node.
void MoveTo::update(float t) {
    _target->setPosition(lerp(_start, _end, t));
}

// ScaleTo, ScaleBy

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _toX = scaleX;
    _toY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _toX, _toY);
}

// The end is kept apart from _toX and _toY, so that ScaleBy can work out its own end while the
// given values stay intact for clone() and later starts.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _endX = _toX;
    _endY = _toY;
}

void ScaleTo::update(float t) {
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAndInit<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _toX, _toY);
}

ScaleBy* ScaleBy::reverse() const {
    // Reciprocal factors undo the scaling: a factor of 4 reverses to 0.25.
    return create(_duration, 1 / _toX, 1 / _toY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read. A start of 1.5 with factor 2 ends at 3,
    // and a second round would start from 3 and end at 6.
    _endX = _startX * _toX;
    _endY = _startY * _toY;
}

// RotateBy

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAndInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    _degrees = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _degrees);
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _end = _start + _degrees;
}

// Writes an absolute angle between the two ends. Unlike in MoveBy, what else turns the node
// meanwhile is overwritten.
void RotateBy::update(float t) {
    _target->setRotation(lerp(_start, _end, t));
}

// RotateBy3D, RotateTo3D

RotateBy3D* RotateBy3D::create(float duration, const Vec3& degrees) {
    return createAndInit<RotateBy3D>(duration, degrees);
}

bool RotateBy3D::init(float duration, const Vec3& degrees) {
    _degrees = degrees;
    return initWithDuration(duration);
}

RotateBy3D* RotateBy3D::clone() const {
    return create(_duration, _degrees);
}

RotateBy3D* RotateBy3D::reverse() const {
    return create(_duration, _degrees * -1);
}

void RotateBy3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation3D();
    _end = _start + _degrees;
}

void RotateBy3D::update(float t) {
    _target->setRotation3D(lerp(_start, _end, t));
}

RotateTo3D* RotateTo3D::create(float duration, const Vec3& degrees) {
    return createAndInit<RotateTo3D>(duration, degrees);
}

RotateTo3D* RotateTo3D::clone() const {
    return create(_duration, _degrees);
}

void RotateTo3D::startWithTarget(Node* target) {
    RotateBy3D::startWithTarget(target);
    // Replaces the sum the base computed. The angles are not brought to the shorter way round:
    // from 350 to 10 the turn passes 180 at its middle.
    _end = _degrees;
}

// FadeTo, FadeIn, FadeOut

// The fades add no members; a derived fade of someone else's may.
void* FadeTo::operator new(size_t size) {
    return BlockPool<FadeTo>::takeSized(size);
}

void FadeTo::operator delete(void* block, size_t size) {
    BlockPool<FadeTo>::giveSized(block, size);
}

// Sets the fields directly instead of calling init, as T is known here and needs no typeid check.
// The caller owns the reference: the create methods pass it to autorelease, the make methods hand
// it on.
template <class T>
T* FadeTo::made(float duration, uint8_t opacity) {
    T* fade = new T();
    fade->_to = opacity;
    fade->_plainFade = true;
    fade->initWithDuration(duration);
    return fade;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* fade = made<FadeTo>(duration, opacity);
    fade->autorelease();
    return fade;
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    // A derived fade of someone else's may step or update otherwise.
    const std::type_info& type = typeid(*this);
    _plainFade = type == typeid(FadeTo) || type == typeid(FadeIn) || type == typeid(FadeOut);
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    _target->setOpacity(lerp(_start, _to, t));
}

// Adds dt to its own time, then reuses the memo in two stages: the fraction when elapsed time and
// duration match, the byte when fraction, start and end match. Inputs are compared exactly, so a
// hit gives the same value as computing it.
bool FadeTo::stepFade(float dt, StepMemo& memo) {
    if (_done) return true;
    _elapsed += dt;
    if (!memo.timed || memo.elapsed != _elapsed || memo.duration != _duration) {
        memo.timed = true;
        memo.elapsed = _elapsed;
        memo.duration = _duration;
        memo.done = _elapsed + kTolerance >= _duration;
        // Exactly 1 at the end, so lerp returns the target opacity itself; a fade of no length
        // never reaches the division.
        memo.t = memo.done ? 1 : float(_elapsed / _duration);
    }
    _done = memo.done;
    const float t = memo.t;
    if (!memo.valued || memo.valueAt != t || memo.start != _start || memo.to != _to) {
        memo.valued = true;
        memo.valueAt = t;
        memo.start = _start;
        memo.to = _to;
        memo.value = lerp(_start, _to, t);
    }
    // Written on a memo hit too, as each fade has its own target.
    _target->setOpacity(memo.value);
    return _done;
}

void FadeTo::shareClock(const FadeClock* clock, bool owner) {
    _clock = clock;
    // Marks the target's opacity as current at this step of the clock, so nothing is written until
    // the clock moves on.
    _clockSteps = clock->steps;
    if (owner) _target->deferOpacity(this);
}

// Inline: nothing outside this file calls it.
inline void FadeTo::endClock() {
    const bool stale = _clockSteps != _clock->steps;
    // The target holds its opacity again before it is written, so the write does not come back
    // here to settle.
    _target->deferOpacity(nullptr);
    if (stale) _target->setOpacity(lerp(_start, _to, _clock->t));
}

void FadeTo::leaveClock(bool owner) {
    if (!_clock) return;
    // Comes before the clock is let go, since endClock reads its steps and its fraction.
    if (owner) endClock();
    _elapsed = _clock->elapsed;
    _done = _clock->done;
    _clock = nullptr;
}

void FadeTo::startOnClock(Node* target, const FadeClock* clock) {
    // Reads the start opacity from the target before shareClock makes this fade the holder of it.
    FadeTo::startWithTarget(target);
    shareClock(clock, true);
}

void FadeTo::endUnheld(bool owner) {
    if (owner) endClock();
    // The plain fades add nothing to destroy: the last reference lets go of the block alone.
    static_assert(sizeof(FadeIn) == sizeof(FadeTo) && sizeof(FadeOut) == sizeof(FadeTo));
    // Returns the memory without running a destructor; the object must not be touched after this.
    BlockPool<FadeTo>::give(this);
}

void FadeTo::resumeOnClock(Node* target, uint8_t start, const FadeClock* clock,
                           uint64_t clockSteps) {
    // Skips FadeTo's own start, which would take the target's present opacity as the start instead
    // of the one handed in.
    ActionInterval::startWithTarget(target);
    _start = start;
    _clock = clock;
    // Keeps the step of the last write, which may lie behind the clock's, so that the next read
    // settles the difference. shareClock would mark it as current.
    _clockSteps = clockSteps;
    target->deferOpacity(this);
}

uint8_t FadeTo::opacityAt(uint8_t start, uint8_t to, float t) {
    return lerp(start, to, t);
}

void FadeTo::becomeOwner() {
    _clockSteps = _clock->steps;
    _target->deferOpacity(this);
}

void FadeTo::settleOpacity() {
    if (!_clock || _clockSteps == _clock->steps) return;
    // Noted before the write, so that if the write leads back here, the test above ends it.
    _clockSteps = _clock->steps;
    _target->setOpacity(lerp(_start, _to, _clock->t));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* fade = make(duration);
    fade->autorelease();
    return fade;
}

FadeIn* FadeIn::make(float duration) {
    return made<FadeIn>(duration, kOpacity);
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeTo* FadeIn::reverse() const {
    // Goes to transparent and not back to the opacity the fade-in began from: one that ran from
    // 100 to 255 reverses to 255 down to 0.
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* fade = make(duration);
    fade->autorelease();
    return fade;
}

FadeOut* FadeOut::make(float duration) {
    return made<FadeOut>(duration, kOpacity);
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// TintTo

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAndInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(_duration, _to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    // Each channel is rounded and clamped by itself through the byte version of lerp.
    _target->setColor(
        Color3B(lerp(_start.r, _to.r, t), lerp(_start.g, _to.g, t), lerp(_start.b, _to.b, t)));
}

// BezierTo

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAndInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

BezierTo* BezierTo::clone() const {
    return create(_duration, _config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float t) {
    // Sets the end point itself, so the sum of products below cannot leave the node slightly
    // beside it.
    if (t == 1) {
        _target->setPosition(_config.endPosition);
        return;
    }
    float u = 1 - t;
    // The cubic Bernstein weights, which add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125.
    float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    _target->setPosition(_start * a + _config.controlPoint1 * b + _config.controlPoint2 * c +
                         _config.endPosition * d);
}

}  // namespace engine
