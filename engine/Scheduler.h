#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ExactSums.h"
#include "engine/FrameCount.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Timed jobs and per-frame update hooks, run by the main loop.
//
// A job is known by its target and a key: a text key for closures, or the member
// callback itself. Scheduling a job that already exists replaces it (new interval,
// repeat and delay, counting again from the call, a new place at the end of the
// order), so one job never has two timers. Jobs bound to a node stand still while
// the node is not running; jobs on any other target run unless scheduled paused.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max() - 1;
    // Time a due run may be early by, so that whole multiples of the frame time
    // reach their due times despite rounding.
    static constexpr double kTolerance = 1e-6;

    // Target-level jobs: any object, node or not.
    void schedule(Callback callback, void* target, double interval, unsigned repeat, double delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, void* target, double interval, bool paused,
                  const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, double interval, unsigned repeat,
                  double delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    void unschedule(SEL_SCHEDULE selector, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Node jobs: run only while the node is running.
    void scheduleForNode(Callback callback, Node* node, double interval, unsigned repeat,
                         double delay, const std::string& key);
    void scheduleForNode(SEL_SCHEDULE selector, Node* node, double interval, unsigned repeat,
                         double delay);

    // Per-frame update hooks, by priority (lower first), then in scheduling order.
    void scheduleUpdate(Node* node, int priority);
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Drops every job and update hook of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Main loop: phases two (update hooks) and three (timed jobs) of a frame.
    void runUpdateHooks(float dt) {
        if (!_hooks.empty()) runHooks(dt);
    }
    // Inline, as every frame calls it: a pass with one job due every pass and nothing else due
    // calls that job alone, as the quick pass would.
    void runTimers(float dt) {
        if (_passes + 1 < _loneUntil && _timerPasses == 0 && s_duesForeseen &&
            stepBits(dt) == _stepBits && loneWatchStill()) {
            runLone(dt);
            return;
        }
        runAnyTimers(dt);
    }

    size_t jobCount() const { return _index.size(); }

    // While the frames keep one length, a pass works out ahead on which pass each timed job is
    // next due and only calls the jobs due every frame until then (the default); or every job's
    // time is counted each pass. The two run the same jobs on the same frames with the same
    // arguments. Set between passes.
    static void setDuesForeseen(bool foreseen) { s_duesForeseen = foreseen; }
    static bool areDuesForeseen() { return s_duesForeseen; }

  private:
    struct Job {
        const void* target = nullptr;
        std::string key;
        Node* node = nullptr;  // set for node jobs
        Callback callback;
        // A member callback is called as it is, without a closure around it.
        Ref* selectorTarget = nullptr;
        SEL_SCHEDULE selector = nullptr;
        double interval = 0;
        double delay = 0;
        unsigned repeat = REPEAT_FOREVER;
        unsigned runs = 0;
        double elapsed = 0;
        double due = 0;  // what elapsed waits for: the delay, then the interval
        bool useDelay = false;
        bool paused = false;
        bool dead = false;
        // Counted ahead: every pass after `synced` adds the plan's step to elapsed, unwritten.
        bool counting = false;
        uint64_t synced = 0;
        // The pass it is next due on, good while each pass since it was worked out (in
        // `dueSpan`) added one step of the same length to its time and ran it not.
        bool dueKept = false;
        uint64_t dueSpan = 0;
        uint64_t dueAt = 0;
        uint64_t exactUntil = 0;  // the passes up to which its sums are exact from there
        bool everyFrame = false;  // due every pass in the plan
        uint64_t firstFrame = 0;  // the end of time once dead
    };
    struct UpdateHook {
        const void* target = nullptr;
        Node* node = nullptr;
        Callback callback;
        int priority = 0;
        uint64_t order = 0;
        bool paused = false;
        bool dead = false;
        uint64_t firstFrame = 0;
    };
    // A member callback is known by the callback itself, a closure by its text: a selector's
    // bytes do not fit a short text, and every schedule, check and cancel would allocate. The
    // index's keys view the texts their jobs hold, so that a look-up copies none.
    struct Key {
        const void* target;
        std::string_view key;
        SEL_SCHEDULE selector = nullptr;
        bool operator==(const Key& o) const {
            return target == o.target && selector == o.selector && key == o.key;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    static Key keyOf(const Job& job) { return Key{job.target, job.key, job.selector}; }

    static std::shared_ptr<Job> makeJob(Callback callback, const void* target, Node* node,
                                        double interval, unsigned repeat, double delay, bool paused,
                                        const std::string& key);
    void add(std::shared_ptr<Job> job);
    // The job is known by target; callee is the same object as a Ref.
    void addSelectorJob(SEL_SCHEDULE selector, const void* target, Ref* callee, Node* node,
                        double interval, unsigned repeat, double delay, bool paused);
    void addHook(Callback callback, const void* target, Node* node, int priority, bool paused);
    void kill(const Key& key);
    bool isPaused(const Job& job) const;
    void compact();
    void runHooks(float dt);
    // The plain pass over the jobs from index `from` of the `count` there were when it began.
    void walk(float dt, size_t from, size_t count);
    // The plain look at one job that may run: its time moved on, and run when due.
    void stepJob(Job* job, float dt);
    void call(Job* job, float dt, size_t index) {
        _quickAt = index;
        if (job->selector)
            (job->selectorTarget->*job->selector)(dt);
        else
            job->callback(dt);
        _quickAt = SIZE_MAX;
    }
    // A job due every pass called, and killed once it has run its repeats.
    void callEveryPass(Job* job, float dt, size_t index) {
        call(job, dt, index);
        if (job->repeat != REPEAT_FOREVER && !job->dead && ++job->runs > job->repeat)
            kill(keyOf(*job));
    }
    void runAnyTimers(float dt);
    // The quick pass of the one job due every pass, inline in the frame.
    [[gnu::always_inline]] void runLone(float dt) {
        const uint64_t pass = ++_passes;
        ++_timerPasses;
        _quickPass = pass;
        // Until a change, the jobs are the plan's.
        const size_t count = _loneJobs;
        callEveryPass(_lone, dt, _loneAt);
        // A change met since the plan left it at 0.
        if (_loneUntil == 0 || !loneWatchStill()) {
            goOnPlainly(dt, pass, _loneAt, count);
            return;
        }
        --_timerPasses;
    }
    // Every pass but the quick ones.
    [[gnu::noinline]] void runSlowly(float dt, uint64_t pass);
    // A pass on which a counted job is due: the jobs due every pass and those due now.
    [[gnu::noinline]] void passDue(float dt, uint64_t pass);
    // A quick pass that met a change after the job at index `reached`: the rest the plain way.
    [[gnu::noinline]] void goOnPlainly(float dt, uint64_t pass, size_t reached, size_t count);
    bool watchedStill() const {
        for (const auto& [node, running] : _watched)
            if (node->isRunning() != running) return false;
        return true;
    }
    bool stillPlanned() const { return _changes == _planChanges && watchedStill(); }
    // watchedStill() where a lone job's plan watches one node at most.
    bool loneWatchStill() const {
        return !_loneWatch || _loneWatch->isRunning() == _loneWatchRunning;
    }
    // Something scheduled, killed, paused or resumed: the plan no longer holds.
    void noteChange() {
        ++_changes;
        _loneUntil = 0;
    }
    void setNextDue(uint64_t next) {
        _nextDue = next;
        _loneUntil = _lone ? next : 0;
    }
    // A counted job's time written out through a pass.
    void catchUp(Job& job, uint64_t through) const;
    // Counted jobs written out: those up to index `reached` through `pass`, the rest through
    // the pass before.
    void settle(size_t reached, uint64_t pass);
    // After a plain pass, the latest one: what the next passes may skip, and when one has to
    // look again.
    void plan(float dt);
    // Counted from the latest pass on: on which pass it is next due.
    void foresee(Job& job);
    static uint32_t stepBits(float dt) { return exact_sums::bitsOf(dt); }
    // A frame of another length: the sums counted so far end their span there.
    void takeStep(float dt) {
        if (stepBits(dt) == _stepBits) return;
        ++_span;
        _step = dt;
        _stepBits = stepBits(dt);
    }

    std::vector<std::shared_ptr<Job>> _jobs;  // scheduling order
    std::unordered_map<Key, std::shared_ptr<Job>, KeyHash> _index;
    std::unordered_map<const void*, int> _jobsPerTarget;
    std::vector<std::shared_ptr<UpdateHook>> _hooks;  // sorted by priority, then order
    uint64_t _hookOrder = 0;
    // The main loop's frame, which jobs and hooks made during one wait out.
    static constexpr const uint64_t& _frame = FrameCount::frames;
    size_t _deadJobs = 0;
    // Passes hold their jobs and hooks by plain pointers: what is dropped with everything
    // during a pass waits here until the outermost pass ends.
    std::vector<std::shared_ptr<Job>> _retiredJobs;
    std::vector<std::shared_ptr<UpdateHook>> _retiredHooks;
    std::vector<UpdateHook*> _hookSnapshot;  // room for the next pass
    int _timerPasses = 0;
    int _hookPasses = 0;

    // The plan of the passes ahead, good while nothing scheduled, killed, paused or resumed
    // (`_changes`), the frame length stays `_step` and every watched node runs as it did.
    inline static bool s_duesForeseen = true;
    uint64_t _passes = 0;
    uint64_t _changes = 0;
    uint64_t _planChanges = ~uint64_t(0);
    uint64_t _nextDue = 0;  // the first pass a counted job is due or looked at again
    double _step = 0;
    uint32_t _stepBits = 0;
    // Since when every pass has added `_step` to the time of each job it looked at.
    uint64_t _span = 0;
    bool _counted = false;            // some job is counted ahead
    std::vector<size_t> _everyFrame;  // indices of the jobs due every pass, in order
    // The job due every pass when it is the only one, and its index.
    Job* _lone = nullptr;
    size_t _loneAt = 0;
    size_t _loneJobs = 0;  // the jobs there were, kept with the plan
    // While the plan holds with a lone job, the pass a counted job is next due on; else 0.
    uint64_t _loneUntil = 0;
    const Node* _loneWatch = nullptr;
    bool _loneWatchRunning = false;
    std::vector<std::pair<const Node*, bool>> _watched;
    // Within a quick or due pass, the index of the job whose callback runs.
    size_t _quickAt = SIZE_MAX;
    uint64_t _quickPass = 0;
};

}  // namespace engine
