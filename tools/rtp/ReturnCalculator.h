#pragma once

#include <cstdint>
#include <random>
#include <vector>

class PlainMachineModel;

namespace rtp {

// The return to player of a plain machine at one payout level, computed exactly from the
// machines' stop law or played through their draw and pay code. Both leave out what needs a
// scene or the server (win control, the strategy win, jackpots).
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
class ReturnCalculator {
  public:
    struct Exact {
        double rtp = 0;      // expected pay per unit bet of one reel set
        double hitRate = 0;  // chance that a reel set pays
        int64_t largestPay = 0;
    };
    struct Simulated {
        int64_t spins = 0;
        double rtp = 0;
        double halfWidth99 = 0;  // of the 99 % interval around rtp
        double hitRate = 0;      // per reel set
        int64_t largestPay = 0;  // of one spin, all reel sets
    };

    // The shared generator's draw from an engine of its own: the same words for the same seed.
    struct SeededDraw {
        explicit SeededDraw(uint32_t seed) : engine(seed) {}
        uint32_t operator()() { return static_cast<uint32_t>(engine()) >> 1; }
        std::mt19937 engine;
    };

    // The stationary chance of each stop of a weight table under the draw and its redraw.
    static std::vector<long double> stationaryStopLaw(const int32_t* weights, int stops);
    // Every combination of stops of one reel set, weighted by the stationary law.
    static Exact exact(const PlainMachineModel& machine, int level);
    // spins spins through the machine's draw and pay code from a seeded engine.
    static Simulated simulate(const PlainMachineModel& machine, int level, int64_t spins,
                              uint32_t seed);
    // The server's name of a payout level's table.
    static const char* levelName(int level);
};

}  // namespace rtp
