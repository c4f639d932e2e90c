/*
 * Pairs recorded exchanges with queued results, first with first, and posts each pair to the main
 * loop only when asked. Either side may run ahead of the other.
 */
#include "engine/network/ScriptedTransport.h"

#include <memory>

#include "engine/MainLoopQueue.h"
#include "engine/network/HttpClient.h"

namespace engine {
namespace network {

ScriptedTransport* ScriptedTransport::install() {
    auto transport = std::make_unique<ScriptedTransport>();
    ScriptedTransport* installed = transport.get();
    HttpClient::getInstance()->setTransport(std::move(transport));
    return installed;
}

void ScriptedTransport::queueResponse(long status, const std::string& body) {
    queueResult(HttpResult{true, status, body, ""});
}

void ScriptedTransport::queueFailure(const std::string& error) {
    queueResult(HttpResult{false, 0, "", error});
}

bool ScriptedTransport::deliverNext() {
    if (_waiting.empty() || _results.empty()) return false;
    // Both are moved into the posted function before the pops below destroy the entries, so the
    // answer no longer depends on this transport's queues.
    runOnMainLoop([done = std::move(_waiting.front()), result = std::move(_results.front())] {
        done(result);
    });
    _waiting.pop_front();
    _results.pop_front();
    return true;
}

// Stops at the shorter queue: three exchanges and two results give 2 and leave one exchange
// waiting.
size_t ScriptedTransport::deliverAll() {
    size_t delivered = 0;
    while (deliverNext()) ++delivered;
    return delivered;
}

void ScriptedTransport::start(HttpExchange exchange, const HttpLimits&, Completion done) {
    _exchanges.push_back(std::move(exchange));
    _waiting.push_back(std::move(done));
}

}  // namespace network
}  // namespace engine
