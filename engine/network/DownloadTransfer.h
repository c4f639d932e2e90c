#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
namespace network {

class Downloader;
struct DownloadTask;

// A running task as shared between its back-end, which reports from any thread, and the
// downloader, which hands the reports to the handlers on the main loop. Progress posts at most
// one delivery at a time, so a frame sees at most one progress report per task.
class DownloadTransfer : public std::enable_shared_from_this<DownloadTransfer> {
  public:
    DownloadTransfer(std::shared_ptr<const DownloadTask> task, Downloader* owner);

    const std::shared_ptr<const DownloadTask>& task() const { return _task; }
    // Next to the storage path, so that the final rename stays on one file system.
    const std::string& temporaryPath() const { return _temporaryPath; }

    // Any thread. Totals so far; an unknown length is 0.
    void reportProgress(int64_t totalReceived, int64_t totalExpected);
    // Any thread; the first end report wins.
    void reportSuccess() { reportEnd(0, 0, ""); }
    void reportError(int errorCode, int errorCodeInternal, const std::string& text);

    // Main thread: nothing reaches the owner after this.
    void close() { _closed = true; }
    bool isClosed() const { return _closed.load(); }

  private:
    void reportEnd(int errorCode, int errorCodeInternal, const std::string& text);
    void deliverProgress();

    std::shared_ptr<const DownloadTask> _task;
    std::string _temporaryPath;
    Downloader* _owner;
    std::atomic<int64_t> _received{0};
    std::atomic<int64_t> _expected{0};
    std::atomic<bool> _progressPosted{false};
    std::atomic<bool> _ended{false};
    std::atomic<bool> _closed{false};
    // Main thread only: what the handlers were last told.
    int64_t _reportedReceived = 0;
    int64_t _reportedExpected = 0;
};

}  // namespace network
}  // namespace engine
