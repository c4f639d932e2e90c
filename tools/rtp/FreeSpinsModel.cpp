/*
 * Values the paid spin and the free-spin round apart, then joins them through the chance of the
 * trigger. The exact way sums over stop triples and follows the round as a Markov chain over the
 * eight sets of held reels; the simulation plays the same round draw by draw. Both settle a free
 * spin through freeSpinOf, so a change to the holding rule there reaches both.
 */
#include "tools/rtp/FreeSpinsModel.h"

#include <algorithm>

#include "machines/classic_slide/ZXKFreeSpinsRules.h"
#include "tools/rtp/BonusFamilyLaw.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Rules = ZXKFreeSpinsRules;
constexpr int kStops = Rules::kStops;
constexpr int kFreeSpins = Rules::kFreeSpinsLeft - 1;

// A wild-strip reel at a stop shows the wild on one of its rows: its column turns wild.
bool wildAt(int stop) {
    for (int row = -1; row <= 1; ++row) {
        // Adding kStops before the remainder keeps the index from going negative: row -1 at stop 0
        // wraps to kStops - 1.
        if (Rules::kWildStrip[(stop + row + kStops) % kStops] == Rules::kWild) return true;
    }
    return false;
}

// One free spin's grid: held reels and reels that land a wild are wild columns.
struct FreeSpin {
    int64_t pay = 0;
    // Bit r stands for reel r, so 5 means reels 0 and 2. The value also serves as the state index
    // in exact.
    unsigned next = 0;  // the reels held on the next free spin
};

FreeSpin freeSpinOf(unsigned held, const int* stops) {
    Rules::Grid grid;
    Rules::gridOf(Rules::kWildStrip, stops, grid);
    unsigned landed = 0;
    for (int reel = 0; reel < 3; ++reel) {
        const bool column = (held >> reel & 1u) || wildAt(stops[reel]);
        // Only wilds that land on this spin are carried on, so a hold lasts one spin: with reel 0
        // held and a wild landing on reel 2, landed is 4 and reel 0 is drawn again next time.
        if (!(held >> reel & 1u) && column) landed |= 1u << reel;
        if (!column) continue;
        for (int row = 0; row < 3; ++row) grid[reel][row] = Rules::kWild;
    }
    // The lines are read only after the columns have turned wild, since the pay and the three-wild
    // test both depend on the full grid.
    const Rules::Lines lines = Rules::evaluate(grid);
    FreeSpin spin;
    spin.pay = lines.pay;
    // A three-wild line ends every mirage at the next start.
    spin.next = lines.threeWilds ? 0u : landed;
    return spin;
}

}  // namespace

FeatureModel::Exact FreeSpinsModel::exact(int level, int64_t) const {
    const BonusFamilyLaw::Law paid = BonusFamilyLaw::plain(Rules::kWeights[level]);
    const BonusFamilyLaw::Law wild = BonusFamilyLaw::plain(Rules::kWildWeights[level]);
    long double base = 0, trigger = 0, hits = 0;
    int64_t largest = 0;
    for (int a = 0; a < kStops; ++a) {
        for (int b = 0; b < kStops; ++b) {
            for (int c = 0; c < kStops; ++c) {
                const long double chance = paid[size_t(a)] * paid[size_t(b)] * paid[size_t(c)];
                // Skipping these saves work and also keeps the pay of a combination that cannot
                // land out of largest.
                if (chance == 0) continue;
                const int stops[3] = {a, b, c};
                Rules::Grid grid;
                Rules::gridOf(Rules::kStrip, stops, grid);
                const int64_t pay = Rules::evaluate(grid).pay;
                const bool starts = Rules::scatters(grid) >= 3;
                base += chance * pay;
                trigger += starts ? chance : 0;
                hits += pay > 0 || starts ? chance : 0;
                largest = std::max(largest, pay);
            }
        }
    }
    // Per held set: the expected pay of a free spin and where it moves.
    long double pay[8] = {};
    long double move[8][8] = {};
    for (unsigned held = 0; held < 8; ++held) {
        int stops[3] = {0, 0, 0};
        // A held reel keeps a stop showing the wild (stop 13 of the wild strip).
        auto visit = [&](auto&& self, int reel, long double chance) -> void {
            if (reel == 3) {
                // With the three stops chosen, chance is the product over the drawn reels, and the
                // spin's pay and next held set are booked under the current one.
                const FreeSpin spin = freeSpinOf(held, stops);
                pay[held] += chance * spin.pay;
                move[held][spin.next] += chance;
                largest = std::max(largest, spin.pay);
                return;
            }
            if (held >> reel & 1u) {
                // freeSpinOf turns a held column wild whatever its stop, and nothing is drawn
                // here, so chance passes on unchanged.
                stops[reel] = 13;
                self(self, reel + 1, chance);
                return;
            }
            for (int stop = 0; stop < kStops; ++stop) {
                if (wild[size_t(stop)] == 0) continue;
                stops[reel] = stop;
                self(self, reel + 1, chance * wild[size_t(stop)]);
            }
        };
        visit(visit, 0, 1.0L);
    }
    // The round starts with no reel held, so the whole weight sits on state 0.
    long double state[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    long double freeSpins = 0;
    for (int spin = 0; spin < kFreeSpins; ++spin) {
        long double next[8] = {};
        for (unsigned from = 0; from < 8; ++from) {
            // Pay is taken under the state before the move. If state 0 leads to state 1 with
            // chance 0.2 and otherwise stays, the second spin adds 0.8 * pay[0] + 0.2 * pay[1].
            freeSpins += state[from] * pay[from];
            for (unsigned to = 0; to < 8; ++to) next[to] += state[from] * move[from][to];
        }
        std::copy(next, next + 8, state);
    }
    Exact result;
    result.base = double(base);
    // The round's value does not depend on which paid line started it, so a product is enough: a
    // trigger chance of 0.01 and a round worth 30 add 0.3.
    result.feature = double(trigger * freeSpins);
    result.rtp = result.base + result.feature;
    result.hitRate = double(hits);
    result.largestPay = largest;
    return result;
}

FeatureModel::Simulated FreeSpinsModel::simulate(int level, int64_t spins, uint32_t seed,
                                                 int64_t) const {
    ReturnCalculator::SeededDraw next31(seed);
    const int32_t* weights = Rules::kWeights[level];
    const int32_t* wildWeights = Rules::kWildWeights[level];
    const int32_t total = PlainFrameRules::total(weights, kStops);
    const int32_t wildTotal = PlainFrameRules::total(wildWeights, kStops);
    // The two strips keep separate last draws per reel. Both arrays live outside the spin loop, so
    // they last from one spin or round to the next.
    int32_t lastDraws[3] = {-1, -1, -1};
    int32_t lastWildDraws[3] = {-1, -1, -1};
    int stops[3];
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        for (int reel = 0; reel < 3; ++reel)
            stops[reel] = PlainFrameRules::drawStop(next31, weights, kStops, total, lastDraws[reel]);
        Rules::Grid grid;
        Rules::gridOf(Rules::kStrip, stops, grid);
        const int64_t paid = Rules::evaluate(grid).pay;
        int64_t feature = 0;
        if (Rules::scatters(grid) >= 3) {
            unsigned held = 0;
            int wildStops[3] = {0, 0, 0};
            for (int spin = 0; spin < kFreeSpins; ++spin) {
                for (int reel = 0; reel < 3; ++reel) {
                    // A held reel takes no number from the generator. The first free spin holds
                    // none, so the three stops are drawn before they are used.
                    if (held >> reel & 1u) continue;
                    wildStops[reel] = PlainFrameRules::drawStop(next31, wildWeights, kStops,
                                                                wildTotal, lastWildDraws[reel]);
                }
                const FreeSpin free = freeSpinOf(held, wildStops);
                feature += free.pay;
                // The new set replaces the old one only after the spin is settled, because the
                // draw and the grid need the reels held on entry.
                held = free.next;
            }
        }
        tally.add(paid, feature);
    }
    return tally.result(spins);
}

namespace {

const FreeSpinsModel kFreeSpinsModel;
const FeatureModel::Registration kRegistered(kFreeSpinsModel);

}  // namespace

}  // namespace rtp
