/*
 * Creates download tasks, keeps their transfers in _running and calls the handlers as reports
 * arrive on the main loop. The back-end fills a temporary file, and deliverEnd moves it to the
 * storage path or cleans up after an error. _running and the count over all downloaders change
 * together, without a lock, so creating, ending and destroying belong on the main thread.
 */
#include "engine/network/Downloader.h"

#include <algorithm>
#include <filesystem>

#include "engine/network/CurlDownloadBackend.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/DownloadTransfer.h"

namespace engine {
namespace network {
namespace {

Downloader::BackendFactory& backendFactory() {
    // Empty until setBackendFactory is called; living inside the function, it is ready even for
    // callers that run during static initialisation.
    static Downloader::BackendFactory factory;
    return factory;
}

std::unique_ptr<DownloadBackend> makeBackend() {
    // Looked up when a Downloader is constructed, so a new factory does not affect existing ones.
    if (backendFactory()) return backendFactory()();
    return std::make_unique<CurlDownloadBackend>();
}

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    // The error_code form does not throw, and a missing file is no error.
    std::filesystem::remove(path, ignored);
}

}  // namespace

namespace {
size_t runningInAll = 0;  // the main loop's own count: tasks start and end there
}  // namespace

size_t Downloader::runningEverywhere() {
    return runningInAll;
}

Downloader::Downloader() : Downloader(makeBackend()) {}

Downloader::Downloader(std::unique_ptr<DownloadBackend> backend) : _backend(std::move(backend)) {}

Downloader::~Downloader() {
    runningInAll -= _running.size();
    // Reports already posted outlive this object and hold a plain pointer to it; closing the
    // transfers first keeps them from using it.
    for (auto& transfer : _running) transfer->close();
    // Stops the workers before their files go.
    _backend.reset();
    for (auto& transfer : _running) removeQuietly(transfer->temporaryPath());
}

void Downloader::setBackendFactory(BackendFactory factory) {
    backendFactory() = std::move(factory);
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& url, const std::string& storagePath, const std::string& identifier) {
    auto task = std::make_shared<const DownloadTask>(identifier, url, storagePath);
    auto transfer = std::make_shared<DownloadTransfer>(task, this);
    // Listed and counted before the checks, so a task refused below ends through deliverEnd like
    // the others and its error reaches onTaskError.
    _running.push_back(transfer);
    ++runningInAll;
    if (url.empty() || storagePath.empty()) {
        transfer->reportError(DownloadTask::ERROR_INVALID_PARAMS, 0, "no URL or storage path");
        return task;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(storagePath).parent_path();
    // A bare file name such as "a.zip" has no parent folder, so nothing is created.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        transfer->reportError(DownloadTask::ERROR_FILE_OP_FAILED, error.value(),
                              "cannot make " + folder.string());
        return task;
    }
    _backend->start(transfer);
    return task;
}

void Downloader::deliverProgress(DownloadTransfer& transfer, int64_t now, int64_t total,
                                 int64_t expected) {
    // A copy, since the handler may be reassigned while it runs.
    if (ProgressHandler handler = onTaskProgress) handler(*transfer.task(), now, total, expected);
}

void Downloader::deliverEnd(DownloadTransfer& transfer, int errorCode, int errorCodeInternal,
                            std::string text) {
    // Progress still waiting in the main loop is dropped from here on, so no handler hears of it
    // after the end.
    transfer.close();
    // Held here: the handler may destroy the downloader, and the task with it.
    const std::shared_ptr<const DownloadTask> task = transfer.task();
    const std::string temporary = transfer.temporaryPath();
    const size_t before = _running.size();
    _running.erase(std::remove_if(_running.begin(), _running.end(),
                                  [&](const auto& running) { return running.get() == &transfer; }),
                   _running.end());
    // The difference is 1 for a listed transfer and 0 for one no longer there, so the count cannot
    // drop twice.
    runningInAll -= before - _running.size();
    if (errorCode == DownloadTask::ERROR_NO_ERROR) {
        std::error_code error;
        // Replaces a file that already stands at the storage path. Until this step the final name
        // never holds a partial download.
        std::filesystem::rename(temporary, task->storagePath, error);
        if (!error) {
            // Nothing of this object may be touched after the handler, which may have destroyed
            // it; hence the copied handler and the return at once.
            if (SuccessHandler handler = onFileTaskSuccess) handler(*task);
            return;
        }
        // A failed move falls through to the clean-up below and is reported as a file error with
        // the system's code.
        errorCode = DownloadTask::ERROR_FILE_OP_FAILED;
        errorCodeInternal = error.value();
        text = "cannot move the download to " + task->storagePath;
    }
    removeQuietly(temporary);
    // After an error an older file at the storage path goes too, so what is found there does not
    // pass for the new download.
    removeQuietly(task->storagePath);
    if (ErrorHandler handler = onTaskError) handler(*task, errorCode, errorCodeInternal, text);
}

}  // namespace network
}  // namespace engine
