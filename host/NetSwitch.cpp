#include "host/NetSwitch.h"

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "host/DesktopJavaSide.h"

namespace host {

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

void NetSwitch::command(const std::string& json) {
    if (_serverUrl.empty()) return;
    auto* request = new engine::network::HttpRequest();
    request->setRequestType(engine::network::HttpRequest::Type::POST);
    request->setUrl(_serverUrl + "_control");
    request->setRequestData(json.data(), json.size());
    request->setHeaders({"Content-Type: application/json"});
    engine::network::HttpClient::getInstance()->send(request);
    request->release();
}

}  // namespace host
