#pragma once

#include <cstdint>

class ReelViewMachineModel;

namespace rtp {

// The return of the reel-view machines 2026 and 2027 at one payout level, exactly over every
// combination of stops under their stop law or played through their rules from a seed.
//
// 2026: each win-multiplier wheel at its exact mean, 209 / 74, each wheel on its own; free
// spins by their expected number per trigger, S = 3 x 209 / 74 wheels' worth, with retriggers
// t (the chance of three 2139 in a free spin): N = S / (1 - S t), each free spin paying the
// mean of a spin without the false-win step. 2027: line and extreme pays; the jackpot's chance
// is given, its amount is not a multiple of the bet and stays out.
// The false win moves a draw whose forecast is 0 (on 2026 every line that needs a wheel and
// three 2139, on 2027 the jackpot) into a near miss that pays nothing.
class ReelViewReturn {
  public:
    struct Figures {
        double rtp = 0;
        double hitRate = 0;        // of a base spin
        double triggerChance = 0;  // 2026: free spins won by a base spin
        double freeSpinsPerTrigger = 0;
        double jackpotChance = 0;  // 2027
        int64_t largestPay = 0;    // of one draw, wheels at their largest
        // Simulated only.
        int64_t spins = 0;
        double halfWidth99 = 0;
        int64_t jackpots = 0;
        int64_t freeSpinsPlayed = 0;
    };
    // falseWin: the server's false_win, 0 none.
    static Figures exact(const ReelViewMachineModel& machine, int level, int64_t falseWin);
    static Figures simulate(const ReelViewMachineModel& machine, int level, int64_t spins,
                            uint32_t seed, int64_t falseWin);
};

}  // namespace rtp

namespace rtp {

// slots-rtp for a reel-view machine: --exact, --spins or --scene at a level, with the false
// win; win control is refused (2026's is left out, 2027 has none). Answers the exit code.
// tiers: 2028's tier jackpots as a fraction of their final values.
int runReelView(const ReelViewMachineModel& machine, long long level, long long spins,
                long long seed, bool exact, bool scene, long long falseWin, long long winControl,
                double tiers = 0.9);
// The --all lines of the reel-view machines.
void printReelViewAll(long long falseWin, double tiers = 0.9);

}  // namespace rtp
