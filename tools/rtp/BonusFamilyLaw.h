#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"
#include "tools/rtp/FeatureModel.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

// What the models of the bonus family (2019, 2014, 2006) share: a reel's stationary stop law
// conditioned on the codes its draw refuses, and the walk over every line of three such laws
// with the server's near miss replacing a losing line.
struct BonusFamilyLaw {
    using Law = std::vector<long double>;
    static constexpr int kStops = 36;

    // The stationary law of a table with the stops showing refused drawn again: the law of
    // the others, scaled to 1 (the redraw never repeats its raw value, a difference of the
    // order of 1 / total, left out).
    static Law conditioned(const int32_t* weights, const int32_t* strip, int refused);
    static Law plain(const int32_t* weights);

    // Calls visit(chance, codes) for every line the three laws give, after the near miss:
    // a line that forecast pays 0 becomes, with the odds' chance, a near-miss line under its
    // own law. forecast answers the forecast pass's pay of the codes.
    static void eachLine(const Law* laws, const int32_t* strip, long double nearChance,
                         const int* exact, int exactCount, const int* nearList, int nearCount,
                         const std::function<int64_t(const int*)>& forecast,
                         const std::function<void(long double, const int*)>& visit);

    // A run through a machine's rules: the seeded draws, the level's table, each reel's last
    // raw draw, the line's stops and codes, and the server's near miss.
    struct Run {
        Run(uint32_t seed, const int32_t* levelWeights, const int32_t* stripOf, int64_t falseWin)
            : next31(seed), weights(levelWeights), strip(stripOf),
              total(PlainFrameRules::total(levelWeights, kStops)),
              odds(falseWin < 0 ? uint64_t(-falseWin) : uint64_t(falseWin)) {}
        // The codes of the stops.
        void read() {
            for (int reel = 0; reel < 3; ++reel) codes[reel] = strip[stops[reel]];
        }
        // With the server's chance, a line that forecast pays 0 becomes a near miss.
        void nearMiss(int64_t forecast, const int* exact, int exactCount, const int* nearList,
                      int nearCount) {
            if (!odds || next31() % odds != 0 || forecast != 0) return;
            PlainFrameRules::nearMiss(next31, exact, exactCount, nearList, nearCount, stops);
            read();
        }
        ReturnCalculator::SeededDraw next31;
        const int32_t* weights;
        const int32_t* strip;
        int32_t total;
        uint64_t odds;
        int32_t lastDraws[3] = {-1, -1, -1};
        int stops[3] = {};
        int codes[3] = {};
    };
};

}  // namespace rtp
