#pragma once

#include "engine/network/HttpTransport.h"
#include "engine/network/WorkerThreads.h"

namespace engine {
namespace network {

// The device transport: each exchange runs through libcurl on its own worker thread and its
// result is posted to the main loop. Destroying it breaks off what is still running; those
// completions never run.
class CurlTransport : public HttpTransport {
  public:
    CurlTransport();
    void start(HttpExchange exchange, const HttpLimits& limits, Completion done) override;

  private:
    WorkerThreads _workers;
};

}  // namespace network
}  // namespace engine
