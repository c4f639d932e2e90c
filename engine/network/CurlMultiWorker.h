#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/network/CurlCall.h"

namespace engine {
namespace network {

// One long-lived thread that drives every transfer of its owner through libcurl's multi
// interface. Connections stay open in the multi handle's cache and are reused per host, so a
// request to the game server costs no new thread and, mostly, no new TCP connection.
// Destroying it raises the stop flag and joins the thread; transfers still running end without
// their completion.
class CurlMultiWorker {
  public:
    // Runs on the worker thread once the transfer has ended.
    using Finished = std::function<void(const CurlCall::Outcome& outcome)>;

    CurlMultiWorker();
    CurlMultiWorker(const CurlMultiWorker&) = delete;
    CurlMultiWorker& operator=(const CurlMultiWorker&) = delete;
    ~CurlMultiWorker();

    // Any thread; the transfer starts at once, beside the ones already running.
    void start(std::unique_ptr<CurlCall> call, Finished finished);
    // Closes every cached connection; the transfers running then end as broken off, and
    // later ones connect anew. What a phone sees when its network goes away under it.
    void dropConnections();
    // Transfers poll it to give up early.
    const std::atomic<bool>& stopFlag() const { return _stopping; }

  private:
    struct Transfer {
        std::unique_ptr<CurlCall> call;
        Finished finished;
    };
    void run();
    void wake();

    std::atomic<bool> _stopping{false};
    std::atomic<bool> _dropRequested{false};
    std::mutex _mutex;
    // Handed over by start, taken by the worker: under the mutex.
    std::vector<Transfer> _incoming;
    // The multi handle; made before the thread starts and freed after it ends. Other threads
    // read it under the mutex.
    void* _multi = nullptr;
    std::thread _thread;
};

}  // namespace network
}  // namespace engine
