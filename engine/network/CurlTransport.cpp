/*
 * Collects a reply in memory on the worker thread and passes it to the caller's completion on the
 * main loop. The data sink and the worker's completion share one HttpResult, which needs no lock
 * because both run on the worker.
 */
#include "engine/network/CurlTransport.h"

#include <memory>

#include "engine/MainLoopQueue.h"

namespace engine {
namespace network {

void CurlTransport::start(HttpExchange exchange, const HttpLimits& limits, Completion done) {
    // Filled on the worker thread by the data sink, read there once the transfer ends.
    auto result = std::make_shared<HttpResult>();
    // Remembers why the sink refused, since libcurl would report only a write error.
    auto overCap = std::make_shared<bool>(false);
    auto call = std::make_unique<CurlCall>(std::move(exchange), limits, limits.wholeTimeout);
    call->stopWhen(&_worker.stopFlag());
    const size_t cap = limits.bodyCap;
    call->onData([result, overCap, cap](const char* bytes, size_t length) {
        // With a cap of 1000 and 900 bytes held, a chunk of 100 fits and one of 101 ends the
        // transfer.
        if (result->body.size() + length > cap) {
            *overCap = true;
            return false;
        }
        result->body.append(bytes, length);
        return true;
    });
    _worker.start(std::move(call), [result, overCap, cap,
                                    done = std::move(done)](const CurlCall::Outcome& outcome) {
        result->completed = outcome.completed;
        // The status is kept even for a broken-off transfer. failOnHttpError is not set here, so a
        // 500 reply can complete with its body.
        result->status = outcome.status;
        result->requestSent = outcome.requestSent;
        result->error =
            *overCap ? "reply larger than " + std::to_string(cap) + " bytes" : outcome.error;
        // Half a body is no body.
        if (!result->completed) result->body.clear();
        runOnMainLoop([done, result] { done(std::move(*result)); });
    });
}

}  // namespace network
}  // namespace engine
