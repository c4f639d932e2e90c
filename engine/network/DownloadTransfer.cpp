/*
 * Brings reports from the back-end's thread to the Downloader on the main loop. Totals go into
 * atomics and at most one posted delivery picks up the latest; the end is posted once. Each posted
 * function holds the transfer alive and checks _closed before it touches the owner.
 */
#include "engine/network/DownloadTransfer.h"

#include "engine/MainLoopQueue.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/Downloader.h"

namespace engine {
namespace network {

DownloadTransfer::DownloadTransfer(std::shared_ptr<const DownloadTask> task, Downloader* owner)
    : _task(std::move(task)), _temporaryPath(_task->storagePath + ".part"), _owner(owner) {}

void DownloadTransfer::reportProgress(int64_t totalReceived, int64_t totalExpected) {
    if (_ended) return;
    _received = totalReceived;
    _expected = totalExpected;
    // The totals are stored before this test, so a delivery already waiting picks them up: reports
    // of 100, 250 and 400 before it runs give one call with 400.
    if (_progressPosted.exchange(true)) return;
    runOnMainLoop([self = shared_from_this()] { self->deliverProgress(); });
}

void DownloadTransfer::deliverProgress() {
    // Cleared before reading, so that a report made meanwhile posts again.
    _progressPosted = false;
    if (_closed) return;
    const int64_t received = _received;
    const int64_t expected = _expected;
    if (received == _reportedReceived && expected == _reportedExpected) return;
    // The handler gets the growth since its last call: 100 told before and 400 now give 300.
    const int64_t now = received - _reportedReceived;
    _reportedReceived = received;
    _reportedExpected = expected;
    _owner->deliverProgress(*this, now, received, expected);
}

void DownloadTransfer::reportError(int errorCode, int errorCodeInternal, const std::string& text) {
    reportEnd(errorCode, errorCodeInternal, text);
}

void DownloadTransfer::reportEnd(int errorCode, int errorCodeInternal, const std::string& text) {
    // exchange returns the old value, so of two racing end reports just one posts.
    if (_ended.exchange(true)) return;
    runOnMainLoop([self = shared_from_this(), errorCode, errorCodeInternal, text] {
        if (!self->_closed) self->_owner->deliverEnd(*self, errorCode, errorCodeInternal, text);
    });
}

}  // namespace network
}  // namespace engine
