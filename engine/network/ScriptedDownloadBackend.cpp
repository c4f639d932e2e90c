/*
 * Plays back queued download steps, so that a test decides when a transfer advances. Steps wait in
 * one queue per identifier and may be queued before the task starts; start only records the
 * transfer, and deliverNext pairs the front step with a running transfer and reports through it.
 * Progress leaves the transfer running, while success or an error takes it off the list.
 */
#include "engine/network/ScriptedDownloadBackend.h"

#include <algorithm>
#include <filesystem>

#include "engine/network/DownloadTask.h"
#include "engine/network/DownloadTransfer.h"

namespace engine {
namespace network {

void ScriptedDownloadBackend::queueProgress(const std::string& identifier, int64_t totalReceived,
                                            int64_t totalExpected) {
    Step step;
    step.kind = Step::Kind::Progress;
    step.received = totalReceived;
    step.expected = totalExpected;
    _steps[identifier].push_back(step);
}

void ScriptedDownloadBackend::queueSuccess(const std::string& identifier,
                                           const std::string& sourceFile) {
    Step step;
    step.kind = Step::Kind::Success;
    step.sourceFile = sourceFile;
    _steps[identifier].push_back(step);
}

void ScriptedDownloadBackend::queueError(const std::string& identifier, int errorCode,
                                         int errorCodeInternal, const std::string& errorStr) {
    Step step;
    step.kind = Step::Kind::Error;
    step.errorCode = errorCode;
    step.errorCodeInternal = errorCodeInternal;
    step.errorStr = errorStr;
    _steps[identifier].push_back(step);
}

bool ScriptedDownloadBackend::deliverNext(const std::string& identifier) {
    // Start order decides between tasks sharing an identifier: with two of them and two successes
    // queued, the first call ends the older one and the second call the newer.
    auto running = std::find_if(_running.begin(), _running.end(), [&](const auto& transfer) {
        return transfer->task()->identifier == identifier;
    });
    auto queued = _steps.find(identifier);
    // Nothing is consumed when either side is missing, so a step queued early stays for a task
    // started later.
    if (running == _running.end() || queued == _steps.end() || queued->second.empty()) {
        return false;
    }
    const Step step = queued->second.front();
    queued->second.pop_front();
    DownloadTransfer& transfer = **running;
    if (step.kind == Step::Kind::Progress) {
        transfer.reportProgress(step.received, step.expected);
        return true;
    }
    if (step.kind == Step::Kind::Success) {
        // With an error code passed in, copy_file reports a missing source through it instead of
        // throwing, and the task then ends with an error in place of its success.
        std::error_code error;
        std::filesystem::copy_file(step.sourceFile, transfer.temporaryPath(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            transfer.reportError(DownloadTask::ERROR_FILE_OP_FAILED, error.value(),
                                 "cannot copy " + step.sourceFile);
        } else {
            transfer.reportSuccess();
        }
    } else {
        transfer.reportError(step.errorCode, step.errorCodeInternal, step.errorStr);
    }
    _running.erase(running);
    return true;
}

void ScriptedDownloadBackend::start(std::shared_ptr<DownloadTransfer> transfer) {
    _started.push_back(transfer->task());
    _running.push_back(std::move(transfer));
}

}  // namespace network
}  // namespace engine
