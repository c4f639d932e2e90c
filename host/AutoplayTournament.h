#pragma once

#include <string>

class GameApplication;

namespace host {

// The machine's tournament panel as the player reads it: tier, clock, pool and rank of the
// tournament shown; empty while none is.
std::string tournamentPanelText(const GameApplication* app);

}  // namespace host
