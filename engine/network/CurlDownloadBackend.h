#pragma once

#include "engine/network/DownloadBackend.h"
#include "engine/network/HttpTransport.h"
#include "engine/network/WorkerThreads.h"

namespace engine {
namespace network {

// The device downloads: libcurl on a worker thread per task, streaming into the temporary
// file. Only the connection and a stall time out; a slow pack that keeps coming is let finish.
class CurlDownloadBackend : public DownloadBackend {
  public:
    explicit CurlDownloadBackend(const HttpLimits& limits = HttpLimits());
    void start(std::shared_ptr<DownloadTransfer> transfer) override;

  private:
    HttpLimits _limits;
    WorkerThreads _workers;
};

}  // namespace network
}  // namespace engine
