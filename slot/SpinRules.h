#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The rules of a spin that need no scene: the payout level a player's tuning and budgets give,
// the step a win counts up by, the celebration a win earns and when win control throws a draw
// away. Machine scenes apply them; tools and tests call them directly.
class SpinRules {
  public:
    // Payout levels, each naming one weight table.
    static constexpr int kLevel85 = 0;
    static constexpr int kLevel92 = 1;
    static constexpr int kLevel97 = 2;
    static constexpr int kLevel140 = 3;
    static constexpr int kLevel300 = 4;

    // Celebration kinds of the three tiers.
    static constexpr int kBigWin = 2403;
    static constexpr int kMegaWin = 2404;
    static constexpr int kGrandWin = 2405;

    // Above this many chips a player is rich and plays at the lowest level.
    static constexpr uint64_t kRichPlayerChips = 24999999;
    // Win control looks only at bets from this size up.
    static constexpr int kWinControlMinimumBet = 100000;
    // A draw that stays over the limit this many times in a row is kept.
    static constexpr int kMaxWinControlRedraws = 100;

    // Whether a reel's weights can be drawn from: none negative, and a total of at least 2 (a
    // total of 1 would redraw the same value for ever) that fits in 32 bits.
    static bool soundWeights(const int32_t* weights, size_t count);

    // What the level choice reads of the player.
    struct Tuning {
        uint64_t lifetimeBet = 0;
        int minimumEasyModeBetLimit = 0;
        // The server's "machine_tunning": 1 level 0, 2 level 1, 10 rich players stay up.
        int machineTunning = 0;
        // The level-3 budget.
        int64_t easyModeBet = 0;
        uint64_t chips = 0;
    };

    // The level a machine opens at.
    static int initialPayoutLevel(const Tuning& tuning, bool forceNewPlayer);
    // The level re-chosen when a budget runs out or the tuning changes, on-boarding aside.
    static int tunedPayoutLevel(int machineTunning, int64_t easyModeBet);

    // The count-up step of a win: bigger wins count in more, smaller steps. Never a multiple
    // of 10, so the last digit keeps turning while it counts.
    static uint64_t countUpStep(uint64_t win, int64_t totalBet);
    // 2405, 2404, 2403 for 100, 50 and 25 times the bet; 0 below.
    static int celebrationKind(uint64_t win, int64_t totalBet);
    // The server's switch of a tier: one character per tier, big first. A missing character
    // counts as off, as an empty setting does.
    static bool celebrationEnabled(const std::string& control, int kind);
    // The sound of a win: the tier's own while its celebration shows, its tone otherwise;
    // 1015 from 10 times the bet, else the looped coins 1010.
    static int winSound(uint64_t win, int64_t totalBet, bool celebrationShows);

    // Whether a forecast win of a draw reaches the server's multiple of the bet.
    static bool overWinControl(uint64_t forecastWin, int currentBet, int64_t multiple);

    // A stop one place away (up or down by the draw's parity) when jittered, wrapped into
    // the 36 stops of a classic strip.
    static int wrapStop(int stop, bool jitter, uint32_t draw);

    // For the 32-bit values of the record.
    static int saturatedInt(uint64_t value);
};
