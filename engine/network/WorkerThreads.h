#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

namespace engine {
namespace network {

// A thread per job, so that no transfer waits behind another. Owned and driven by the main
// thread; destroying it raises the stop flag and joins every job, so no worker outlives its
// owner.
class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads();

    void run(std::function<void()> job);
    // Jobs poll it to give up early.
    const std::atomic<bool>& stopFlag() const { return _stopping; }
    bool isStopping() const { return _stopping.load(); }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void joinFinished();

    std::atomic<bool> _stopping{false};
    std::list<Worker> _workers;
};

}  // namespace network
}  // namespace engine
