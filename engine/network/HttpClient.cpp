/*
 * Turns each game request into a plain HttpExchange, passes it to the transport, and turns the
 * HttpResult that comes back into an HttpResponse for the request's callback. Requests wait in a
 * map under a running number, each with one reference taken in send and given back in finish or
 * when dropped. A completion carries that number and a weak token, which tell it whether its
 * client and request are still there.
 */
#include "engine/network/HttpClient.h"

#include "engine/MainLoopQueue.h"
#include "engine/network/CurlTransport.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {
namespace network {
namespace {

HttpClient*& instance() {
    static HttpClient* client = nullptr;
    return client;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance()) instance() = new HttpClient();
    return instance();
}

void HttpClient::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

HttpClient::HttpClient() : _transport(std::make_unique<CurlTransport>()) {}

HttpClient::~HttpClient() {
    _transport.reset();
    dropInFlight();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const uint64_t id = _nextId++;
    _inFlight.emplace(id, request);
    HttpExchange exchange;
    exchange.method = request->getRequestType() == HttpRequest::Type::POST ? "POST" : "GET";
    exchange.url = request->getUrl();
    exchange.headers = request->getHeaders();
    exchange.body.assign(request->getRequestData(), request->getRequestDataSize());
    exchange.tag = request->getTag();
    // Weak, so a queued completion can outlive the client: once the token has been replaced or
    // destroyed, it returns before touching any member.
    std::weak_ptr<int> alive = _alive;
    if (_observer) _observer(exchange, nullptr);
    // The exchange is moved into the transport below, so the observer's closing call needs a copy;
    // an exchange started with no observer gets no closing call.
    auto seen = _observer ? std::make_shared<HttpExchange>(exchange) : nullptr;
    HttpTransport::Completion done = [this, alive, id, seen](HttpResult result) {
        if (alive.expired()) return;
        if (seen && _observer) _observer(*seen, &result);
        finish(id, std::move(result));
    };
    if (!_linkUp) {
        // Refused before it left, in the next frame as any reply.
        runOnMainLoop([done] { done(HttpResult{false, 0, "", "no connection: the link is down"}); });
        return;
    }
    _transport->start(std::move(exchange), _limits, std::move(done));
}

void HttpClient::setLinkUp(bool up) {
    if (_linkUp == up) return;
    _linkUp = up;
    if (!up && _transport) _transport->dropConnections();
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    _transport = std::move(transport);
    dropInFlight();
}

void HttpClient::dropInFlight() {
    // A fresh token turns away completions already queued for the dropped requests.
    _alive = std::make_shared<int>(0);
    for (auto& entry : _inFlight) entry.second->release();
    _inFlight.clear();
}

void HttpClient::finish(uint64_t id, HttpResult result) {
    auto found = _inFlight.find(id);
    if (found == _inFlight.end()) return;
    HttpRequest* request = found->second;
    // Off the map before the callback runs, so a drop caused by the callback doesn't release this
    // request a second time.
    _inFlight.erase(found);
    auto* response = new HttpResponse(request);
    response->setSucceed(result.completed && result.status >= 200 && result.status < 300);
    response->setResponseCode(result.status);
    response->setResponseData(result.body);
    response->setErrorBuffer(result.error);
    // A completed exchange counts as sent even when its transport left the flag false, as
    // ScriptedTransport::queueResponse does.
    response->setRequestSent(result.requestSent || result.completed);
    // A copy, since the callback may detach or replace itself.
    if (HttpRequest::Callback callback = request->getCallback()) callback(this, response);
    response->release();
    request->release();
}

}  // namespace network
}  // namespace engine
