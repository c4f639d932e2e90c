#pragma once

#include <cstdint>

class ReelViewMachineModel;

namespace rtp {

// The return of machine 2028 at one payout level, in total bets (nine line bets): the nine
// lines, and for a spin with three or more visible power elements the round's expected value
// instead of its lines, by backward induction over the sticky places and the respins left.
// Each new icon counts at its expected prize: a coin at its mean multiple of the total bet, a
// free-spin coin at its mean award times a free spin's expected pay (the draw conditioned on
// fewer than two visible power elements), a tier icon at its tier's value, the grand at nine
// icons. The tiers pay a fraction of their final values (500, 100, 50, 20 total bets).
class PowerRespinReturn {
  public:
    struct Figures {
        double rtp = 0;
        double lines = 0;        // the nine lines of spins that start no round
        double roundChance = 0;  // of a paid spin
        double roundValue = 0;   // mean of a round, total bets
        double freeSpins = 0;    // the free spins' part of the return
        double freeSpinPay = 0;  // mean pay of one free spin, total bets
        double hitRate = 0;
        // Simulated only.
        int64_t spins = 0;
        double halfWidth99 = 0;
        int64_t rounds = 0;
        int64_t freeSpinsPlayed = 0;
        int64_t grands = 0;
    };
    static Figures exact(const ReelViewMachineModel& machine, int level, int64_t falseWin,
                         double tiers);
    static Figures simulate(const ReelViewMachineModel& machine, int level, int64_t spins,
                            uint32_t seed, int64_t falseWin, double tiers);
    // The chance of each award index: r mod 220 of a 31-bit draw under the at-least rule.
    static void awardLaw(long double* law);
};

}  // namespace rtp
