#pragma once

#include <functional>
#include <string>

#include "engine/Value.h"

class Lobby;

namespace engine {
class Scene;
}  // namespace engine

namespace host {

// The lobby's server offers answered as a player would: each promotion told and closed (a web
// link followed, which the platform's URL opener only prints), the timed deal told and closed.
class LobbyOfferSteps {
  public:
    using Printer = std::function<void(const std::string& line)>;

    // True while an offer is on screen: answered now, or still growing in or closing.
    static bool answer(Lobby* lobby, engine::Scene* scene, const Printer& print);
    // What the server counted of the offers in the player's record, for the closing report;
    // empty when it counted nothing.
    static std::string countsOf(const engine::ValueMap& record);
};

}  // namespace host
