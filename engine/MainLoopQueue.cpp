/*
 * Passes functions from any thread to the main loop through one vector behind a mutex. post
 * appends and wakes the waiters, and drainQueued takes the whole vector and runs it. The atomic
 * count is rewritten under the lock at each change, so drain can skip the lock when it reads zero.
 */
#include "engine/MainLoopQueue.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}

std::condition_variable& posted() {
    static std::condition_variable c;
    return c;
}

std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

std::atomic<size_t>& queued() {
    return MainLoopQueue::s_queued;
}

}  // namespace

void MainLoopQueue::post(std::function<void()> fn) {
    if (!fn) return;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        queue().push_back(std::move(fn));
        queued().store(queue().size(), std::memory_order_release);
    }
    posted().notify_all();
}

bool MainLoopQueue::waitForPending(std::chrono::steady_clock::time_point deadline, size_t atLeast) {
    std::unique_lock<std::mutex> lock(queueMutex());
    return posted().wait_until(lock, deadline, [atLeast] { return queue().size() >= atLeast; });
}

void MainLoopQueue::drainQueued() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Taken out whole and run after the lock is released: a function that posts needs this
        // same mutex, and what it posts lands in the emptied queue for a later drain.
        batch.swap(queue());
        queued().store(0, std::memory_order_relaxed);
    }
    for (auto& fn : batch) fn();
}

size_t MainLoopQueue::pending() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().size();
}

void MainLoopQueue::clear() {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().clear();
    queued().store(0, std::memory_order_relaxed);
}

}  // namespace engine
