#include "engine/network/CurlDownloadBackend.h"

#include <cerrno>
#include <cstdio>

#include "engine/network/CurlCall.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/DownloadTransfer.h"

namespace engine {
namespace network {
namespace {

void download(DownloadTransfer& transfer, const HttpLimits& limits, const std::atomic<bool>& stop) {
    const DownloadTask& task = *transfer.task();
    FILE* file = std::fopen(transfer.temporaryPath().c_str(), "wb");
    if (!file) {
        transfer.reportError(DownloadTask::ERROR_FILE_OP_FAILED, errno,
                             "cannot write " + transfer.temporaryPath());
        return;
    }
    const HttpExchange exchange{"GET", task.requestURL, {}, "", task.identifier};
    CurlCall call(exchange, limits, 0);
    call.stopWhen(&stop);
    call.failOnHttpError();
    bool writeFailed = false;
    int64_t written = 0;
    int64_t expected = 0;
    call.onData([&](const char* bytes, size_t length) {
        writeFailed = std::fwrite(bytes, 1, length, file) != length;
        written += static_cast<int64_t>(length);
        return !writeFailed;
    });
    call.onProgress([&](int64_t received, int64_t total) {
        expected = total;
        transfer.reportProgress(received, total);
    });
    const CurlCall::Outcome outcome = call.perform();
    writeFailed = std::fclose(file) != 0 || writeFailed;
    if (stop) return;
    if (writeFailed) {
        transfer.reportError(DownloadTask::ERROR_FILE_OP_FAILED, 0,
                             "cannot write " + transfer.temporaryPath());
    } else if (!outcome.completed || outcome.status < 200 || outcome.status >= 300) {
        // An error status from the server says more than the libcurl code behind it.
        const int internal =
            outcome.status >= 300 ? static_cast<int>(outcome.status) : outcome.curlCode;
        const std::string text =
            outcome.completed ? "HTTP status " + std::to_string(outcome.status) : outcome.error;
        transfer.reportError(DownloadTask::ERROR_IMPL_INTERNAL, internal, text);
    } else {
        transfer.reportProgress(written, expected);
        transfer.reportSuccess();
    }
}

}  // namespace

CurlDownloadBackend::CurlDownloadBackend(const HttpLimits& limits) : _limits(limits) {
    CurlCall::initialiseLibrary();
}

void CurlDownloadBackend::start(std::shared_ptr<DownloadTransfer> transfer) {
    const std::atomic<bool>* stop = &_workers.stopFlag();
    _workers.run([transfer = std::move(transfer), limits = _limits, stop] {
        download(*transfer, limits, *stop);
    });
}

}  // namespace network
}  // namespace engine
