#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace network {

// What a transport is asked to carry: copied out of the request, so that worker threads never
// touch reference-counted objects.
struct HttpExchange {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::string tag;
};

// What came back. `completed` is false when the exchange broke off (no connection, time-out,
// reply over the size limit); the status is then whatever had arrived, often 0.
struct HttpResult {
    bool completed = false;
    long status = 0;
    std::string body;
    std::string error;
    // Every byte of the request left the device: when the exchange then broke off, the
    // server may or may not have acted on it.
    bool requestSent = false;
};

// The time-outs and size limit of a transfer. A stall is that long without a single byte;
// downloads ignore the whole-request limit and the body cap, since asset packs are big and slow.
struct HttpLimits {
    double connectTimeout = 15;
    double stallTimeout = 30;
    double wholeTimeout = 60;
    size_t bodyCap = 16u << 20;
};

// Carries exchanges for the HTTP client: libcurl on a device, a script in tests.
class HttpTransport {
  public:
    // Runs on the main loop, in the posted-function step of a frame, once per exchange.
    using Completion = std::function<void(HttpResult)>;

    virtual ~HttpTransport() = default;
    // Must not block; several exchanges are in flight together.
    virtual void start(HttpExchange exchange, const HttpLimits& limits, Completion done) = 0;
    // Breaks the connections it keeps open, and the exchanges running on them.
    virtual void dropConnections() {}
};

}  // namespace network
}  // namespace engine
