#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

class HttpRequest;

// Sends the game's HTTP requests, every one at once and in parallel, and hands each response
// to its request's callback on the main loop. One per process; libcurl unless a test installs
// another transport.
class HttpClient {
  public:
    static HttpClient* getInstance();
    // Drops the requests in flight: their callbacks never run.
    static void destroyInstance();

    // The request is held until its response has been handed over.
    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request) { send(request); }
    size_t inFlight() const { return _inFlight.size(); }

    // Requests in flight on the old transport are dropped with it.
    void setTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport* getTransport() const { return _transport.get(); }
    // Sees every exchange as it starts and as it ends; the desktop host prints them.
    using Observer = std::function<void(const HttpExchange& exchange, const HttpResult* result)>;
    void setObserver(Observer observer) { _observer = std::move(observer); }
    void setLimits(const HttpLimits& limits) { _limits = limits; }
    const HttpLimits& getLimits() const { return _limits; }
    // A desktop stand-in for losing the link: while it is down every exchange fails at once
    // without a connection, as on a phone with no route; taking it down breaks the
    // connections open and the exchanges on them.
    void setLinkUp(bool up);
    bool isLinkUp() const { return _linkUp; }

    ~HttpClient();

  private:
    HttpClient();
    void finish(uint64_t id, HttpResult result);
    void dropInFlight();

    HttpLimits _limits;
    bool _linkUp = true;
    Observer _observer;
    std::unique_ptr<HttpTransport> _transport;
    std::map<uint64_t, HttpRequest*> _inFlight;
    uint64_t _nextId = 1;
    // Completions still queued on the main loop check it, since they may outlive the client.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace network
}  // namespace engine
