#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ExactSums.h"
#include "engine/Node.h"

namespace engine {

size_t Scheduler::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.target) * 31;
    if (!k.selector) return h + std::hash<std::string_view>()(k.key);
    uint64_t words[(sizeof(SEL_SCHEDULE) + 7) / 8] = {};
    std::memcpy(words, &k.selector, sizeof(SEL_SCHEDULE));
    for (uint64_t w : words) h = (h ^ size_t(w)) * size_t(0x9E3779B97F4A7C15ull);
    return h;
}

std::shared_ptr<Scheduler::Job> Scheduler::makeJob(Callback callback, const void* target,
                                                   Node* node, double interval, unsigned repeat,
                                                   double delay, bool paused,
                                                   const std::string& key) {
    auto job = std::make_shared<Job>();
    job->target = target;
    job->node = node;
    job->key = key;
    job->callback = std::move(callback);
    job->interval = interval < 0 ? 0 : interval;
    job->repeat = repeat;
    job->delay = delay < 0 ? 0 : delay;
    job->paused = paused;
    return job;
}

void Scheduler::add(std::shared_ptr<Job> job) {
    Key key = keyOf(*job);
    kill(key);
    job->firstFrame = _frame + 1;
    job->useDelay = job->delay > 0;
    job->due = job->useDelay ? job->delay : job->interval;
    noteChange();
    _index.emplace(std::move(key), job);
    ++_jobsPerTarget[job->target];
    _jobs.push_back(std::move(job));
}

void Scheduler::kill(const Key& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return;
    it->second->dead = true;
    it->second->firstFrame = UINT64_MAX;
    ++_deadJobs;
    noteChange();
    auto count = _jobsPerTarget.find(key.target);
    if (count != _jobsPerTarget.end() && --count->second <= 0) _jobsPerTarget.erase(count);
    _index.erase(it);
}

void Scheduler::schedule(Callback callback, void* target, double interval, unsigned repeat,
                         double delay, bool paused, const std::string& key) {
    if (!callback || !target) return;
    add(makeJob(std::move(callback), target, nullptr, interval, repeat, delay, paused, key));
}

void Scheduler::schedule(Callback callback, void* target, double interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::addSelectorJob(SEL_SCHEDULE selector, const void* target, Ref* callee, Node* node,
                               double interval, unsigned repeat, double delay, bool paused) {
    static const std::string kNoText;
    std::shared_ptr<Job> job =
        makeJob(Callback(), target, node, interval, repeat, delay, paused, kNoText);
    job->selectorTarget = callee;
    job->selector = selector;
    add(std::move(job));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, double interval, unsigned repeat,
                         double delay, bool paused) {
    if (!selector || !target) return;
    addSelectorJob(selector, target, target, nullptr, interval, repeat, delay, paused);
}

void Scheduler::scheduleForNode(Callback callback, Node* node, double interval, unsigned repeat,
                                double delay, const std::string& key) {
    if (!callback || !node) return;
    add(makeJob(std::move(callback), node, node, interval, repeat, delay, false, key));
}

void Scheduler::scheduleForNode(SEL_SCHEDULE selector, Node* node, double interval, unsigned repeat,
                                double delay) {
    if (!selector || !node) return;
    addSelectorJob(selector, node, node, node, interval, repeat, delay, false);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    kill({target, key});
}

void Scheduler::unschedule(SEL_SCHEDULE selector, const void* target) {
    kill(Key{target, std::string_view(), selector});
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return _index.count({target, key}) != 0;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const void* target) const {
    return _index.count(Key{target, std::string_view(), selector}) != 0;
}

void Scheduler::pauseTarget(const void* target) {
    noteChange();
    for (auto& [key, job] : _index)
        if (key.target == target) job->paused = true;
    for (auto& hook : _hooks)
        if (hook->target == target) hook->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    noteChange();
    for (auto& [key, job] : _index)
        if (key.target == target) job->paused = false;
    for (auto& hook : _hooks)
        if (hook->target == target) hook->paused = false;
}

void Scheduler::scheduleUpdate(Node* node, int priority) {
    if (!node) return;
    addHook([node](float dt) { node->update(dt); }, node, node, priority, false);
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    if (!callback || !target) return;
    addHook(std::move(callback), target, nullptr, priority, paused);
}

void Scheduler::addHook(Callback callback, const void* target, Node* node, int priority,
                        bool paused) {
    unscheduleUpdate(target);
    auto hook = std::make_shared<UpdateHook>();
    hook->target = target;
    hook->node = node;
    hook->callback = std::move(callback);
    hook->priority = priority;
    hook->order = ++_hookOrder;
    hook->paused = paused;
    hook->firstFrame = _frame + 1;
    auto pos = std::upper_bound(
        _hooks.begin(), _hooks.end(), priority,
        [](int p, const std::shared_ptr<UpdateHook>& h) { return p < h->priority; });
    _hooks.insert(pos, std::move(hook));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& hook : _hooks)
        if (hook->target == target) hook->dead = true;
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto& hook : _hooks)
        if (hook->target == target && !hook->dead) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (_jobsPerTarget.count(target)) {
        for (auto& job : _jobs)
            if (job->target == target && !job->dead) kill(keyOf(*job));
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    noteChange();
    for (auto& job : _jobs) {
        job->dead = true;
        job->firstFrame = UINT64_MAX;
    }
    for (auto& hook : _hooks) hook->dead = true;
    _index.clear();
    _jobsPerTarget.clear();
    // A pass over the timers holds its job by a plain pointer until the pass ends.
    if (_timerPasses > 0)
        for (auto& job : _jobs) _retiredJobs.push_back(std::move(job));
    _jobs.clear();
    _deadJobs = 0;
    if (_hookPasses > 0)
        for (auto& hook : _hooks) _retiredHooks.push_back(std::move(hook));
    _hooks.clear();
}

bool Scheduler::isPaused(const Job& job) const {
    if (job.node) return !job.node->isRunning();
    return job.paused;
}

void Scheduler::runHooks(float dt) {
    // A snapshot: hooks added meanwhile are inserted by priority and wait a frame.
    // Each hook, and so its callback (set once, when it is made), stays alive until its call
    // returns: dead hooks leave the list only when the outermost pass ends, and hooks dropped
    // with all the others wait among the retired. The snapshot's room is kept for the next
    // frame unless a hook runs this pass again from inside.
    ++_hookPasses;
    std::vector<UpdateHook*> snapshot;
    snapshot.swap(_hookSnapshot);
    snapshot.clear();
    for (const std::shared_ptr<UpdateHook>& hook : _hooks) snapshot.push_back(hook.get());
    for (UpdateHook* hook : snapshot) {
        if (hook->dead || hook->firstFrame > _frame) continue;
        if (hook->node ? !hook->node->isRunning() : hook->paused) continue;
        hook->callback(dt);
    }
    snapshot.clear();
    if (_hookSnapshot.capacity() < snapshot.capacity()) _hookSnapshot.swap(snapshot);
    if (--_hookPasses > 0) return;
    _retiredHooks.clear();
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(),
                                [](const std::shared_ptr<UpdateHook>& h) { return h->dead; }),
                 _hooks.end());
}

void Scheduler::runAnyTimers(float dt) {
    const uint64_t pass = ++_passes;
    if (_timerPasses != 0 || pass > _nextDue || _changes != _planChanges || !s_duesForeseen ||
        stepBits(dt) != _stepBits || !watchedStill()) {
        runSlowly(dt, pass);
        return;
    }
    if (pass == _nextDue) {
        passDue(dt, pass);
        return;
    }
    // Only the jobs due every pass are called, in order, while nothing else is due.
    ++_timerPasses;
    _quickPass = pass;
    const size_t count = _jobs.size();
    for (const size_t i : _everyFrame) {
        callEveryPass(_jobs[i].get(), dt, i);
        // The jobs after this one are looked at as the plain pass would, from here.
        if (!stillPlanned()) {
            goOnPlainly(dt, pass, i, count);
            return;
        }
    }
    --_timerPasses;
}

void Scheduler::passDue(float dt, uint64_t pass) {
    ++_timerPasses;
    _quickPass = pass;
    const size_t count = _jobs.size();
    uint64_t next = UINT64_MAX;
    bool replan = false;
    for (size_t i = 0; i < count; ++i) {
        Job* job = _jobs[i].get();
        if (job->everyFrame) {
            callEveryPass(job, dt, i);
        } else if (job->counting) {
            if (job->dueAt != pass) {
                next = std::min(next, job->dueAt);
                continue;
            }
            catchUp(*job, pass - 1);
            job->counting = false;
            _quickAt = i;
            stepJob(job, dt);
            _quickAt = SIZE_MAX;
            if (stillPlanned()) {
                // Due every pass from now on, or counted again from here.
                if (job->interval == 0) {
                    replan = true;
                } else {
                    job->counting = true;
                    job->synced = pass;
                    foresee(*job);
                    next = std::min(next, job->dueAt);
                }
            }
        } else {
            continue;
        }
        if (!stillPlanned()) {
            goOnPlainly(dt, pass, i, count);
            return;
        }
    }
    --_timerPasses;
    if (replan) {
        settle(SIZE_MAX, pass);
        plan(dt);
    } else {
        setNextDue(next);
    }
}

void Scheduler::runSlowly(float dt, uint64_t pass) {
    const size_t count = _jobs.size();
    ++_timerPasses;
    if (_quickAt != SIZE_MAX) {
        // Run from a callback of a quick pass: the outer pass goes on the plain way.
        settle(_quickAt, _quickPass);
        noteChange();
        ++_span;
    } else {
        settle(SIZE_MAX, pass - 1);
        if (_timerPasses > 1) ++_span;
    }
    takeStep(dt);
    walk(dt, 0, count);
    if (--_timerPasses == 0) {
        _retiredJobs.clear();
        compact();
        plan(dt);
    }
}

void Scheduler::goOnPlainly(float dt, uint64_t pass, size_t reached, size_t count) {
    settle(reached, pass);
    walk(dt, reached + 1, count);
    if (--_timerPasses == 0) {
        _retiredJobs.clear();
        compact();
        plan(dt);
    }
}

void Scheduler::walk(float dt, size_t from, size_t count) {
    // Kept at hand between callbacks, which alone may add jobs or drop them all.
    const std::shared_ptr<Job>* jobs = _jobs.data();
    size_t size = _jobs.size();
    uint64_t frame = _frame;
    for (size_t i = from; i < count && i < size; ++i) {
        // Alive until its callback returns: a job killed meanwhile stays in the list to the
        // end of the pass, and one dropped with all the others waits among the retired.
        Job* job = jobs[i].get();
        // A dead one's first frame never comes.
        if (job->firstFrame > frame || isPaused(*job)) {
            job->dueKept = false;
            continue;
        }
        stepJob(job, dt);
        jobs = _jobs.data();
        size = _jobs.size();
        frame = _frame;
    }
}

inline void Scheduler::stepJob(Job* job, float dt) {
    job->elapsed += dt;
    const double due = job->due;
    if (job->elapsed + kTolerance < due) return;
    job->dueKept = false;
    float argument = job->interval == 0 && !job->useDelay ? dt : float(job->elapsed);
    job->elapsed -= due;
    job->useDelay = false;
    job->due = job->interval;
    if (job->elapsed < 0 || job->interval == 0) job->elapsed = 0;
    if (job->elapsed > job->interval) job->elapsed = job->interval;
    // Set once, when the job was made.
    if (job->selector)
        (job->selectorTarget->*job->selector)(argument);
    else
        job->callback(argument);
    if (job->dead) return;  // cancelled or replaced meanwhile
    ++job->runs;
    if (job->repeat != REPEAT_FOREVER && job->runs > job->repeat) kill(keyOf(*job));
}

void Scheduler::catchUp(Job& job, uint64_t through) const {
    if (through <= job.synced) return;
    const uint64_t passes = through - job.synced;
    // Sums found exact when its due was worked out need no second look.
    if (job.dueKept && job.dueSpan == _span && through <= job.exactUntil)
        job.elapsed = exact_sums::sum(job.elapsed, _step, passes);
    else
        job.elapsed = exact_sums::stepped(job.elapsed, _step, passes);
    job.synced = through;
}

void Scheduler::settle(size_t reached, uint64_t pass) {
    if (!_counted) return;
    _counted = false;
    setNextDue(0);
    for (size_t i = 0; i < _jobs.size(); ++i) {
        Job& job = *_jobs[i];
        if (!job.counting) continue;
        job.counting = false;
        catchUp(job, i <= reached ? pass : pass - 1);
    }
}

void Scheduler::plan(float dt) {
    // Counted from this pass on; a plan given up before its end is settled by the next pass.
    const uint64_t pass = _passes;
    _everyFrame.clear();
    _lone = nullptr;
    setNextDue(0);
    _watched.clear();
    if (!s_duesForeseen || !(dt > 0) || !std::isfinite(dt)) return;
    takeStep(dt);
    uint64_t next = UINT64_MAX;
    for (size_t i = 0; i < _jobs.size(); ++i) {
        Job& job = *_jobs[i];
        job.everyFrame = false;
        if (job.dead) continue;
        // Not yet in its first frame: the next pass looks at it the plain way.
        if (job.firstFrame > _frame) return;
        bool paused = job.paused;
        if (job.node) {
            paused = !job.node->isRunning();
            if (_watched.empty() || _watched.back().first != job.node ||
                _watched.back().second == paused)
                _watched.emplace_back(job.node, !paused);
        }
        if (paused) continue;
        if (job.interval == 0 && !job.useDelay) {
            job.everyFrame = true;
            _everyFrame.push_back(i);
            continue;
        }
        job.counting = true;
        job.synced = pass;
        _counted = true;
        foresee(job);
        next = std::min(next, job.dueAt);
    }
    _planChanges = _changes;
    // Alone, and with one watched node at most, it is called straight from the frame.
    if (_everyFrame.size() == 1 && _watched.size() <= 1) {
        _loneAt = _everyFrame[0];
        _lone = _jobs[_loneAt].get();
        _loneJobs = _jobs.size();
        _loneWatch = _watched.empty() ? nullptr : _watched[0].first;
        _loneWatchRunning = !_watched.empty() && _watched[0].second;
    }
    setNextDue(next);
}

void Scheduler::foresee(Job& job) {
    const uint64_t pass = job.synced;
    if (job.dueKept && job.dueSpan == _span && job.dueAt > pass) return;
    job.dueKept = true;
    job.dueSpan = _span;
    job.exactUntil = 0;
    // Passes a due is worked out ahead at most; a later one is looked at again then.
    constexpr uint64_t kAhead = 1 << 16;
    constexpr uint64_t kStepped = 64;
    const double step = _step;
    const double from = job.elapsed;
    const double due = job.due;
    // The sums and the test of the plain pass, pass after pass, up to the first that runs it.
    auto runs = [&](uint64_t k) { return !(exact_sums::sum(from, step, k) + kTolerance < due); };
    if (exact_sums::exact(from, step, kAhead)) {
        job.exactUntil = pass + kAhead;
        const double guess = std::ceil((due - kTolerance - from) / step);
        job.dueAt = pass + std::min(exact_sums::firstPassing(kAhead, guess, runs), kAhead);
        return;
    }
    double elapsed = from;
    for (uint64_t k = 1; k < kStepped; ++k) {
        elapsed += step;
        if (!(elapsed + kTolerance < due)) {
            job.dueAt = pass + k;
            return;
        }
    }
    job.dueAt = pass + kStepped;
}

void Scheduler::compact() {
    if (_deadJobs == 0) return;
    _jobs.erase(std::remove_if(_jobs.begin(), _jobs.end(),
                               [](const std::shared_ptr<Job>& j) { return j->dead; }),
                _jobs.end());
    _deadJobs = 0;
}

}  // namespace engine
