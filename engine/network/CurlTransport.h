#pragma once

#include "engine/network/CurlMultiWorker.h"
#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

// The device transport: every exchange runs through libcurl on one long-lived worker that
// keeps connections open per host, and its result is posted to the main loop. Destroying it
// breaks off what is still running; those completions never run.
class CurlTransport : public HttpTransport {
  public:
    CurlTransport() = default;
    void start(HttpExchange exchange, const HttpLimits& limits, Completion done) override;
    void dropConnections() override { _worker.dropConnections(); }

  private:
    CurlMultiWorker _worker;
};

}  // namespace network
}  // namespace engine
