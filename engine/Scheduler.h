#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    void beginFrame() {
        ++_frame;
        _inFrame = true;
    }
    void endFrame() { _inFrame = false; }
    void runUpdateHooks(float dt) {
        if (!_hooks.empty()) runHooks(dt);
    }
    void runTimers(float dt);

    size_t jobCount() const { return _index.size(); }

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

    std::vector<std::shared_ptr<Job>> _jobs;  // scheduling order
    std::unordered_map<Key, std::shared_ptr<Job>, KeyHash> _index;
    std::unordered_map<const void*, int> _jobsPerTarget;
    std::vector<std::shared_ptr<UpdateHook>> _hooks;  // sorted by priority, then order
    uint64_t _hookOrder = 0;
    uint64_t _frame = 0;
    bool _inFrame = false;
    size_t _deadJobs = 0;
    // Passes hold their jobs and hooks by plain pointers: what is dropped with everything
    // during a pass waits here until the outermost pass ends.
    std::vector<std::shared_ptr<Job>> _retiredJobs;
    std::vector<std::shared_ptr<UpdateHook>> _retiredHooks;
    std::vector<UpdateHook*> _hookSnapshot;  // room for the next pass
    int _timerPasses = 0;
    int _hookPasses = 0;
};

}  // namespace engine
