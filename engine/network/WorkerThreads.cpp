/*
 * Starts one thread per job and joins those already finished whenever a new job arrives, so ended
 * threads don't pile up; the destructor waits for the rest.
 */
#include "engine/network/WorkerThreads.h"

namespace engine {
namespace network {

WorkerThreads::~WorkerThreads() {
    _stopping = true;
    for (Worker& worker : _workers) worker.thread.join();
}

void WorkerThreads::run(std::function<void()> job) {
    joinFinished();
    // Shared with the thread, which may set it before the list entry exists.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job = std::move(job), finished] {
        job();
        *finished = true;
    });
    _workers.push_back(Worker{std::move(thread), std::move(finished)});
}

void WorkerThreads::joinFinished() {
    for (auto it = _workers.begin(); it != _workers.end();) {
        if (*it->finished) {
            it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace network
}  // namespace engine
