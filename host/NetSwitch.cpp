#include "host/NetSwitch.h"

#include <future>
#include <memory>

#include "engine/network/HttpClient.h"
#include "host/DesktopJavaSide.h"

namespace host {
namespace {

// A loopback server answers a command at once; this only bounds a server that is gone.
constexpr double kCommandSeconds = 5;

}  // namespace

NetSwitch::NetSwitch(std::string serverUrl) : _serverUrl(std::move(serverUrl)) {}

void NetSwitch::apply(NetScript::State state) {
    using State = NetScript::State;
    auto* client = engine::network::HttpClient::getInstance();
    const bool serverOutage = _state == State::Unavailable || _state == State::Silent;
    // While the link is still up, so the command reaches the server.
    if (serverOutage && state != _state) command(R"({"command":"clear"})");
    _state = state;
    DesktopJavaSide::setOnline(state != State::Off);
    client->setLinkUp(state != State::Off && state != State::Drop);
    if (state == State::Unavailable)
        command(R"({"command":"fail","status":503,"count":-1,"body":"Service Unavailable"})");
    else if (state == State::Silent)
        command(R"({"command":"silent","on":true})");
}

// Blocking, so that the server takes the commands in the order given: one still on the way
// could otherwise overtake the next, and leave a silence that was meant to end.
std::string NetSwitch::command(const std::string& json) {
    if (_serverUrl.empty()) return std::string();
    engine::network::HttpExchange exchange{"POST", _serverUrl + "_control",
                                           {"Content-Type: application/json"}, json, ""};
    auto call = std::make_unique<engine::network::CurlCall>(
        std::move(exchange), engine::network::HttpLimits(), kCommandSeconds);
    // Written by the worker before it answers, read here after.
    std::string body;
    call->onData([&body](const char* bytes, size_t length) {
        body.append(bytes, length);
        return true;
    });
    std::promise<void> answered;
    _worker.start(std::move(call),
                  [&answered](const engine::network::CurlCall::Outcome&) { answered.set_value(); });
    answered.get_future().wait();
    return body;
}

}  // namespace host
