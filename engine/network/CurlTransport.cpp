#include "engine/network/CurlTransport.h"

#include "engine/MainLoopQueue.h"
#include "engine/network/CurlCall.h"

namespace engine {
namespace network {

CurlTransport::CurlTransport() {
    CurlCall::initialiseLibrary();
}

void CurlTransport::start(HttpExchange exchange, const HttpLimits& limits, Completion done) {
    const std::atomic<bool>* stop = &_workers.stopFlag();
    _workers.run([exchange = std::move(exchange), limits, done = std::move(done), stop] {
        HttpResult result;
        bool overCap = false;
        CurlCall call(exchange, limits, limits.wholeTimeout);
        call.stopWhen(stop);
        call.onData([&](const char* bytes, size_t length) {
            if (result.body.size() + length > limits.bodyCap) {
                overCap = true;
                return false;
            }
            result.body.append(bytes, length);
            return true;
        });
        const CurlCall::Outcome outcome = call.perform();
        if (stop->load()) return;
        result.completed = outcome.completed;
        result.status = outcome.status;
        result.error = overCap ? "reply larger than " + std::to_string(limits.bodyCap) + " bytes"
                               : outcome.error;
        // Half a body is no body.
        if (!result.completed) result.body.clear();
        runOnMainLoop([done, result = std::move(result)]() mutable { done(std::move(result)); });
    });
}

}  // namespace network
}  // namespace engine
