#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// The outages a desktop session plays through, from --net-script: "off 30s, on 45s, ...",
// each a state and the game time at which it begins, in order. The states are what a phone
// meets on the road: "on" (all well), "off" (the device reports no network and its
// connections break), "drop" (the connections break and no new one gets through while the
// device still reports the network up), "503" (the server answers 503 to everything) and
// "silent" (the server takes requests and never answers).
class NetScript {
  public:
    enum class State { On, Off, Drop, Unavailable, Silent };
    struct Step {
        double at = 0;  // game seconds
        State state = State::On;
    };

    // Nothing, with the reason in error, when the text is not a script; times may not go
    // back. An empty text is a script without steps.
    static std::optional<NetScript> parse(const std::string& text, std::string& error);
    static const char* nameOf(State state);

    // The steps that have begun by game time now and were not handed out before, in order.
    std::vector<Step> due(double now);
    const std::vector<Step>& steps() const { return _steps; }
    bool empty() const { return _steps.empty(); }

  private:
    std::vector<Step> _steps;
    size_t _next = 0;
};

}  // namespace host
