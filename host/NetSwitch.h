#pragma once

#include <string>

#include "engine/network/CurlMultiWorker.h"
#include "host/NetScript.h"

namespace host {

// Carries a net script's steps out: the desktop Java side's network state, the HTTP client's
// link and, for the outages that are the server's own, the loopback server's control
// commands ("fail" with 503, "silent"), cleared again when the outage ends.
class NetSwitch {
  public:
    // The game server's base URL, where its "_control" lies.
    explicit NetSwitch(std::string serverUrl);
    void apply(NetScript::State state);
    NetScript::State state() const { return _state; }
    // Posts a control command and waits for its answer, whatever the game's link; the reply
    // body, empty when none came.
    std::string command(const std::string& json);

  private:
    std::string _serverUrl;
    NetScript::State _state = NetScript::State::On;
    // The commands' own connection, apart from the game's link, which the script cuts.
    engine::network::CurlMultiWorker _worker;
};

}  // namespace host
