#pragma once

#include <string>
#include <vector>

class GameScene;

namespace host {

// What the autoplay reads of a reel-view machine (2026-2028): the stops and line codes of
// its last draw, the features of a spin (wheels, free spins, extreme pays, 2028's round), and
// its jackpot or tier popup, collected with the button a player presses.
class ReelViewSpin {
  public:
    static bool handles(int machineCode);
    // What a paid spin stakes: the bet on every reel set, on all nine lines of 2028.
    static int64_t stake(const GameScene* machine);
    // A spin that starts in free spins takes no bet.
    static bool freeSpin(const GameScene* machine);
    static void read(const GameScene* machine, std::vector<int>& stops, std::vector<int>& codes);
    // The win the chips took with the spin: free spins' wins come in with the last of them.
    static int64_t credited(const GameScene* machine);
    // The spin's features as the line names them; empty when it had none.
    static std::string features(const GameScene* machine, bool startedInFreeSpins);
    // Presses the jackpot view's collect button when it shows; the amount collected, else 0.
    static int64_t collectJackpot(GameScene* machine);
    // 2028's round, its collection or its free spins run: the spin button takes no press.
    static bool busy(const GameScene* machine);
    // Presses 2028's tier popup's collect button when it shows, rolling or not, and taps away
    // a celebration that holds the end of its round.
    static bool collectTier(GameScene* machine);
};

}  // namespace host
