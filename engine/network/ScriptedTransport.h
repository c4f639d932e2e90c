#pragma once

#include <deque>
#include <vector>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

// The headless transport: no thread, no socket. It records every exchange and answers them in
// the order they were sent with the results a test queued, when the test says so; the answer
// reaches the callback in the next frame's posted-function step.
class ScriptedTransport : public HttpTransport {
  public:
    // Installs a fresh one in the HTTP client and answers it (the client owns it).
    static ScriptedTransport* install();

    void queueResponse(long status, const std::string& body);
    // An exchange that broke off, with no status.
    void queueFailure(const std::string& error);
    void queueResult(HttpResult result) { _results.push_back(std::move(result)); }

    // Posts the answer to the oldest unanswered exchange; false when there is no exchange or
    // no queued result for it.
    bool deliverNext();
    size_t deliverAll();

    // Every exchange sent so far, answered or not.
    const std::vector<HttpExchange>& exchanges() const { return _exchanges; }
    size_t unanswered() const { return _waiting.size(); }

    void start(HttpExchange exchange, const HttpLimits& limits, Completion done) override;

  private:
    std::vector<HttpExchange> _exchanges;
    std::deque<Completion> _waiting;
    std::deque<HttpResult> _results;
};

}  // namespace network
}  // namespace engine
