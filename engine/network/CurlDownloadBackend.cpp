/*
 * Streams each download into its temporary file and reports through the DownloadTransfer. start
 * opens the file on the caller's thread, then gives the worker a CurlCall whose callbacks share
 * one Written. On the worker the data sink writes the chunks, the progress sink passes on totals,
 * and reportEnd closes the file before it reports the result.
 */
#include "engine/network/CurlDownloadBackend.h"

#include <cerrno>
#include <cstdio>

#include "engine/network/CurlCall.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/DownloadTransfer.h"

namespace engine {
namespace network {
namespace {

// What one task has written so far; the worker thread alone touches it.
struct Written {
    // A task broken off by the worker's end never reaches reportEnd; its file closes here.
    ~Written() {
        if (file) std::fclose(file);
    }
    // Null once reportEnd has closed it, which keeps the destructor from closing it twice.
    FILE* file = nullptr;
    bool failed = false;
    int64_t bytes = 0;
    int64_t expected = 0;
};

void reportEnd(DownloadTransfer& transfer, Written& written, const CurlCall::Outcome& outcome) {
    // fclose stands first so that it runs even after a failed write. It also flushes buffered
    // bytes, so a full disk may show only here.
    const bool writeFailed = std::fclose(written.file) != 0 || written.failed;
    written.file = nullptr;
    if (writeFailed) {
        transfer.reportError(DownloadTask::ERROR_FILE_OP_FAILED, 0,
                             "cannot write " + transfer.temporaryPath());
    } else if (!outcome.completed || outcome.status < 200 || outcome.status >= 300) {
        // An error status from the server says more than the libcurl code behind it.
        const int internal =
            outcome.status >= 300 ? static_cast<int>(outcome.status) : outcome.curlCode;
        // With failOnHttpError a 404 arrives as not completed: the internal code is 404 and the
        // text is libcurl's. A refused connection has status 0, so the libcurl code is used
        // instead.
        const std::string text =
            outcome.completed ? "HTTP status " + std::to_string(outcome.status) : outcome.error;
        transfer.reportError(DownloadTask::ERROR_IMPL_INTERNAL, internal, text);
    } else {
        // Must come before reportSuccess, since the transfer ignores progress once it has ended.
        // It makes the last totals count every byte written.
        transfer.reportProgress(written.bytes, written.expected);
        transfer.reportSuccess();
    }
}

}  // namespace

CurlDownloadBackend::CurlDownloadBackend(const HttpLimits& limits) : _limits(limits) {}

void CurlDownloadBackend::start(std::shared_ptr<DownloadTransfer> transfer) {
    auto written = std::make_shared<Written>();
    // Mode "wb" empties a leftover file, so a download starts from its first byte.
    written->file = std::fopen(transfer->temporaryPath().c_str(), "wb");
    if (!written->file) {
        transfer->reportError(DownloadTask::ERROR_FILE_OP_FAILED, errno,
                              "cannot write " + transfer->temporaryPath());
        return;
    }
    const DownloadTask& task = *transfer->task();
    auto call = std::make_unique<CurlCall>(HttpExchange{"GET", task.requestURL, {}, "", task.identifier},
                                           _limits, 0);
    call->stopWhen(&_worker.stopFlag());
    call->failOnHttpError();
    call->onData([written](const char* bytes, size_t length) {
        // A short write returns false, which breaks the transfer off; reportEnd then blames the
        // file and not the libcurl error that follows.
        written->failed = std::fwrite(bytes, 1, length, written->file) != length;
        written->bytes += static_cast<int64_t>(length);
        return !written->failed;
    });
    // A plain pointer is enough here: the completion below owns the transfer, and the worker keeps
    // it together with the call.
    DownloadTransfer* reporter = transfer.get();
    call->onProgress([written, reporter](int64_t received, int64_t total) {
        written->expected = total;
        reporter->reportProgress(received, total);
    });
    _worker.start(std::move(call), [transfer, written](const CurlCall::Outcome& outcome) {
        reportEnd(*transfer, *written, outcome);
    });
}

}  // namespace network
}  // namespace engine
