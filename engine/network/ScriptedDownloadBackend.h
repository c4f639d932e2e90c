#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/DownloadBackend.h"

namespace engine {
namespace network {

struct DownloadTask;

// Headless downloads: no thread, no socket. A test queues the steps of a task by its
// identifier (progress, then success or an error) and delivers them one at a time; each
// reaches the handlers in the next frame's posted-function step.
class ScriptedDownloadBackend : public DownloadBackend {
  public:
    void queueProgress(const std::string& identifier, int64_t totalReceived, int64_t totalExpected);
    // On delivery the source file is copied in as the downloaded bytes.
    void queueSuccess(const std::string& identifier, const std::string& sourceFile);
    void queueError(const std::string& identifier, int errorCode, int errorCodeInternal,
                    const std::string& errorStr);

    // Posts the next step of the oldest running task with that identifier; false when no such
    // task runs or nothing is queued for it.
    bool deliverNext(const std::string& identifier);
    const std::vector<std::shared_ptr<const DownloadTask>>& startedTasks() const {
        return _started;
    }

    void start(std::shared_ptr<DownloadTransfer> transfer) override;

  private:
    struct Step {
        enum class Kind { Progress, Success, Error } kind = Kind::Progress;
        int64_t received = 0;
        int64_t expected = 0;
        std::string sourceFile;
        int errorCode = 0;
        int errorCodeInternal = 0;
        std::string errorStr;
    };

    std::map<std::string, std::deque<Step>> _steps;
    std::vector<std::shared_ptr<DownloadTransfer>> _running;
    std::vector<std::shared_ptr<const DownloadTask>> _started;
};

}  // namespace network
}  // namespace engine
