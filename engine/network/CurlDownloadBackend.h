#pragma once

#include "engine/network/CurlMultiWorker.h"
#include "engine/network/DownloadBackend.h"
#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

// The device downloads: libcurl on one long-lived worker for every task of the downloader,
// each streaming into its temporary file. Only the connection and a stall time out; a slow
// pack that keeps coming is let finish.
class CurlDownloadBackend : public DownloadBackend {
  public:
    explicit CurlDownloadBackend(const HttpLimits& limits = HttpLimits());
    void start(std::shared_ptr<DownloadTransfer> transfer) override;

  private:
    HttpLimits _limits;
    CurlMultiWorker _worker;
};

}  // namespace network
}  // namespace engine
