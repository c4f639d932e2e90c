#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/RandomWords.h"
#include "slot/SpinDecisions.h"

class PlainMachineModel;

namespace rtp {

// The return to player of a plain machine at one payout level, computed exactly from the
// machines' stop law or played through their draw and pay code. Both leave out what needs a
// scene (the strategy win, jackpots); the server's near-miss odds and win control are left
// out unless given as decisions.
//
// The stop law: r = U mod T with U uniform on [0, 2^31), so r < 2^31 mod T has one more U
// than the others (q(r) is one of two values). The stop is the first whose running sum
// reaches r. The redraw while r equals the reel's last draw makes each reel's draws a Markov
// chain: from x, the next r is y != x with chance q(y) / (1 - q(x)). With pi(x) proportional
// to q(x) (1 - q(x)), pi(x) P(x, y) = q(x) q(y) / Z is symmetric, so the chain is reversible
// and pi is its stationary law, the one the long run of spins follows (the first spin follows
// q, and successive spins are weakly dependent).
// Reels keep their own last draw and draw from one stream of independent U, so in the
// stationary state the reels of one screen are independent and the law of a line is the
// product of the reels' pi. Were q uniform, pi would be uniform as well: the redraw changes
// the law only through the modulo's unevenness, by less than T / 2^31 in relative terms.
//
// With decisions, each draw of a spin, win control's redraws included, is taken to follow
// that law on its own: a draw at or over the limit (chance p) is drawn again, at most B times,
// so a line under the limit is kept with its chance times 1 + p + ... + p^B and one over it
// with its chance times p^B. A losing line kept becomes a near miss with the chance of the
// odds, under the near miss's own law (each of its draws a fresh U). Left out: the redraw
// of a reel cannot repeat its last raw value, a dependence between a draw and its redraw of
// the order of 1 / T.
class ReturnCalculator {
  public:
    struct Exact {
        double rtp = 0;      // expected pay per unit bet of one reel set
        double hitRate = 0;  // chance that a reel set pays
        int64_t largestPay = 0;
        // Under win control: the chance that a draw is at or over the limit, and the redraws
        // of a spin on average.
        double overChance = 0;
        double redraws = 0;
    };
    struct Simulated {
        int64_t spins = 0;
        double rtp = 0;
        double halfWidth99 = 0;    // of the 99 % interval around rtp
        double hitRate = 0;        // per reel set
        int64_t largestPay = 0;    // of one spin, all reel sets
        double tierFraction = -1;  // 2028's tiers paid / their final values; -1 none paid
    };

    // The shared generator's draw from an engine of its own: the same words for the same seed.
    struct SeededDraw {
        explicit SeededDraw(uint32_t seed) : engine(seed) {}
        uint32_t operator()() { return engine() >> 1; }
        // The same draws with the engine's position in a local, for the length of one spin.
        struct Run {
            explicit Run(SeededDraw& draw) : words(draw.engine) {}
            uint32_t operator()() { return words() >> 1; }
            engine::RandomWords::Run words;
        };
        // std::mt19937's sequence, its output step inline in the spin loops.
        engine::RandomWords engine;
    };

    // The stationary chance of each stop of a weight table under the draw and its redraw.
    static std::vector<long double> stationaryStopLaw(const int32_t* weights, int stops);
    // Every combination of stops of one reel set, weighted by the stationary law.
    static Exact exact(const PlainMachineModel& machine, int level);
    // The same under the near miss and win control of the settings (the bet only decides
    // whether win control applies; the figures stay multiples of it).
    static Exact exact(const PlainMachineModel& machine, int level,
                       const SpinDecisions::Settings& decisions);
    // spins spins through the machine's draw and pay code from a seeded engine, each draw
    // through the spin's decisions (none by default).
    static Simulated simulate(const PlainMachineModel& machine, int level, int64_t spins,
                              uint32_t seed,
                              const SpinDecisions::Settings& decisions = SpinDecisions::Settings());
    // The chance that one draw meets the near-miss odds: r mod n is 0 for r < 2^31.
    static long double oddsChance(int64_t odds);
    // The server's name of a payout level's table.
    static const char* levelName(int level);
};

}  // namespace rtp
