#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Puts the settings file's bytes on disk: temp file, fsync, rename, folder fsync, so that a cut
// at any point leaves the whole old or the whole new file. Writes go either on a thread of its
// own, where the newest bytes handed over replace older ones not yet begun, or on the caller's
// thread when it must know they are durable. Never two at once, and never an older after a
// newer.
class UserDefaultWriter {
  public:
    enum class Step { None, TempWritten, Renamed };
    enum class Outcome { Written, Failed, Cut };
    struct Result {
        Outcome outcome = Outcome::Written;
        // What failed, for the log: the step and the system's reason.
        std::string reason;
    };

    explicit UserDefaultWriter(std::string filePath);
    // Finishes what was handed over, then stops the thread.
    ~UserDefaultWriter();
    UserDefaultWriter(const UserDefaultWriter&) = delete;
    UserDefaultWriter& operator=(const UserDefaultWriter&) = delete;

    // Hands the bytes to the thread and returns at once.
    void writeLater(std::string bytes);
    // Writes on this thread once a write in progress is done; bytes handed over before and not
    // yet begun are dropped, as these are newer.
    Result writeNow(const std::string& bytes);
    // Returns once nothing handed over is waiting or being written.
    void waitUntilIdle();
    // The result of the thread's last write if it ended since the last call; a write on the
    // caller's thread clears it, being newer. Asking when there is none takes no lock.
    std::optional<Result> takeLaterResult();
    // Whether a result waits for takeLaterResult; one that lands just after is seen next time.
    bool hasLaterResult() const { return _hasLaterResult.load(std::memory_order_acquire); }
    // Whether nothing handed over waits or is being written on the thread; once true, no result
    // comes before the next hand-over, and one that came is seen by hasLaterResult after this.
    bool isIdle() const { return _idle.load(std::memory_order_acquire); }

    // Test seams, for every writer of the process: a write cut after the step stops there as
    // if the process died, and counts as done; writes begun.
    static void setFailAfter(Step step);
    static int writesBegun();

  private:
    Result write(const std::string& bytes);
    void run();

    const std::string _filePath;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<std::string> _pending;
    bool _writing = false;
    bool _stopping = false;
    std::optional<Result> _laterResult;
    // Whether _laterResult holds one, read without the lock: the main loop asks every frame.
    std::atomic<bool> _hasLaterResult{false};
    // No hand-over waiting or on its way, set with the lock held.
    std::atomic<bool> _idle{true};
    // Started by the first hand-over: a store that is only read or flushed needs none.
    std::thread _thread;

    static std::atomic<Step> s_failAfter;
    static std::atomic<int> s_writes;
};

}  // namespace engine
