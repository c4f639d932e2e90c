#pragma once

#include <string>

class GameApplication;
class GameScene;

namespace host {

// The machine's tournament panel as the player reads it: tier, clock, pool and rank of the
// tournament shown; empty while none is.
std::string tournamentPanelText(const GameApplication* app);
// Presses the collect button of a round's prize popup on the machine, as a player would; the
// line to print, empty while no popup shows.
std::string collectTournamentPrize(GameScene* machine);

}  // namespace host
