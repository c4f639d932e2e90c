#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rtp {

// The bonus games' pay, for slots-rtp --bonus. A mode is one game played one way: the
// draws it takes (each a weighted pick over a draw in [0, 2^31) modulo its weight sum, with
// the game's own pick) and what a result pays; exact takes every draw value of each pick,
// simulate plays the game's own draw code from the shared generator.
class BonusGameReturn {
  public:
    using Draw = std::function<uint32_t()>;

    // One independent pick of a play: the index of each residue r of the weight sum.
    struct Pick {
        std::string name;
        int64_t weightSum = 0;
        std::function<int(int64_t r)> indexAt;
        int outcomes = 0;
    };
    // One play as the game plays it: the picked indices and the coins paid.
    struct Play {
        std::vector<int> indices;
        int64_t pay = 0;
    };
    struct Mode {
        std::string game;
        std::string title;
        std::vector<Pick> picks;
        // What the indices of a play pay; empty for a game whose exact figure is its own.
        std::function<int64_t(const std::vector<int>&)> payOf;
        std::function<Play(const Draw&)> play;
        // A mode with no picks gives its exact mean and range here.
        double exactMean = 0;
        int64_t exactLow = 0;
        int64_t exactHigh = 0;
        bool hasExact = true;
    };

    struct Exact {
        double mean = 0;
        int64_t low = 0;
        int64_t high = 0;
        // Per pick, the share of each index.
        std::vector<std::vector<double>> shares;
    };
    struct Simulated {
        long long plays = 0;
        double mean = 0;
        double halfWidth99 = 0;
        int64_t low = 0;
        int64_t high = 0;
        std::vector<std::vector<double>> shares;
    };

    // The share of each index of a pick over all 2^31 draw values.
    static std::vector<double> sharesOf(const Pick& pick);
    static Exact exact(const Mode& mode);
    static Simulated simulate(const Mode& mode, long long plays, uint32_t seed);

    // The modes: "grand" (tier 0-5, or paid), "buyers" (free or paid, the jackpot counters
    // at multiple times their bases), "lotto" (free or paid), "box" (free or paid table;
    // DEAL after stage dealAt 1-3, or never with 0). Null settings name no mode.
    struct Settings {
        std::string game;
        int tier = -1;
        bool paid = false;
        double multiple = 1.0;
        int dealAt = 0;
    };
    static bool find(const Settings& settings, Mode& mode);
    // Every game and mode the tool knows, at the default settings.
    static std::vector<Mode> catalogue();
};

// slots-rtp --bonus: prints what the arguments ask for; the exit code.
int runBonusCommand(int argc, char** argv);

}  // namespace rtp
