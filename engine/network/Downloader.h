#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace network {

class DownloadBackend;
class DownloadTransfer;
struct DownloadTask;

// Downloads files to the writable folder. A task writes a temporary file next to its storage
// path and renames it over the storage path only on success; on error nothing is left there.
// The three handlers are shared by every task of the downloader and run on the main loop;
// whatever was assigned last serves the tasks still running. Destroying the downloader
// cancels its tasks and no handler runs for them afterwards.
class Downloader {
  public:
    using ProgressHandler =
        std::function<void(const DownloadTask& task, int64_t bytesReceived,
                           int64_t totalBytesReceived, int64_t totalBytesExpected)>;
    using SuccessHandler = std::function<void(const DownloadTask& task)>;
    using ErrorHandler = std::function<void(const DownloadTask& task, int errorCode,
                                            int errorCodeInternal, const std::string& errorStr)>;
    using BackendFactory = std::function<std::unique_ptr<DownloadBackend>()>;

    // The back-end from the factory, libcurl when none is set.
    Downloader();
    explicit Downloader(std::unique_ptr<DownloadBackend> backend);
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;
    ~Downloader();

    // Starts at once. Parent folders of the storage path are made as needed.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url,
                                                               const std::string& storagePath,
                                                               const std::string& identifier = "");
    size_t runningTasks() const { return _running.size(); }
    // The tasks running in every downloader: a fast clock waits for them as for requests.
    static size_t runningEverywhere();

    // Tests: what every later default-made downloader runs on; nullptr restores libcurl.
    static void setBackendFactory(BackendFactory factory);

    // Progress reports the bytes since the last report; the total expected is 0 when unknown.
    ProgressHandler onTaskProgress;
    SuccessHandler onFileTaskSuccess;
    ErrorHandler onTaskError;

  private:
    friend class DownloadTransfer;
    void deliverProgress(DownloadTransfer& transfer, int64_t now, int64_t total, int64_t expected);
    void deliverEnd(DownloadTransfer& transfer, int errorCode, int errorCodeInternal,
                    std::string text);

    std::unique_ptr<DownloadBackend> _backend;
    std::vector<std::shared_ptr<DownloadTransfer>> _running;
};

}  // namespace network
}  // namespace engine
