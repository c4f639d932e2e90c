#include "engine/MainLoopQueue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

}  // namespace

void MainLoopQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(fn));
}

void MainLoopQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        batch.swap(queue());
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
}

}  // namespace engine
