#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

// Functions posted to the main loop from any thread (HTTP and download results,
// messages from the Java side). The frame runs, in posting order, exactly those
// that were queued when it started delivering; anything posted meanwhile waits
// for the next frame. This queue is the only engine structure with a lock.
class MainLoopQueue {
  public:
    static void post(std::function<void()> fn);
    // Main thread only: runs what was queued when the call began.
    // Inline: most frames find nothing posted and skip the lock.
    static void drain() {
        if (s_queued.load(std::memory_order_acquire) != 0) drainQueued();
    }
    static size_t pending();
    static void clear();
    // Blocks until at least that many functions are queued or the deadline passes; true when
    // they are. A host that runs game time as fast as it goes waits here for replies, woken
    // by the post.
    static bool waitForPending(std::chrono::steady_clock::time_point deadline, size_t atLeast = 1);

    // The queue's length as last set under the lock, read without it: a post that races the
    // read is seen by the next frame, as one that comes while a frame delivers.
    inline static std::atomic<size_t> s_queued{0};

  private:
    static void drainQueued();
};

// The shorter name the game code uses.
inline void runOnMainLoop(std::function<void()> fn) {
    MainLoopQueue::post(std::move(fn));
}

}  // namespace engine
