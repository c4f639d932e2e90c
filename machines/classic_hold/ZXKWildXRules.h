#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"

// WildX's game logic (2009): the strip, tables and pay of its line, the multiplier each wild
// reel draws for its column, and the server's multiplier data.
struct ZXKWildXRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    static constexpr int kLevels = PlainFrameRules::kLevels;
    static constexpr int kWild = 2121;
    static constexpr int kCherry = 2117;
    static constexpr int kColumn = 7;
    static constexpr int kTopCode = 2131;  // x25

    static const int32_t kStrip[kStops];
    static const int32_t kWeights[kLevels][kStops];
    // Entry 0: three x25 wilds; 1-7 the line pays.
    static const std::vector<int> kPayouts;
    static const int kWildCodes[kColumn];
    static const int kWildWeights[kColumn];
    static const int kNearExact[2];
    static const int kNearList[3];

    // The multiplier a column code applies; 1 for any other code.
    static int multiplierOf(int code);

    // The line, the wild 2121 with no multiplier of its own: the pay as a multiple of the bet
    // (before the columns) and the marked reels.
    static PlainFrameRules::Pay evaluate(const int* codes, const std::vector<int>& pays);
    static PlainFrameRules::Pay pay(const int* codes) { return evaluate(codes, kPayouts); }

    // The column entry of a raw draw r (0 .. total - 1) by the frame's rule.
    static int choiceFor(const int* weights, int32_t r) {
        return PlainFrameRules::stopFor(weights, kColumn, r);
    }
    // The three reels drawn as the machine draws them: each reel's stop, and right after a
    // stop on the wild its multiplier choice (-1 for a reel without one).
    template <class Gen>
    static void draw(Gen& next31, const int32_t* weights, int32_t total, int32_t* lastDraws,
                     const int32_t* strip, const int* wildWeights, int32_t wildTotal, int* stops,
                     int* choices) {
        for (int reel = 0; reel < 3; ++reel) {
            stops[reel] =
                PlainFrameRules::drawStop(next31, weights, kStops, total, lastDraws[reel]);
            choices[reel] = -1;
            if (strip[stops[reel]] != kWild || wildTotal < 1) continue;
            choices[reel] =
                choiceFor(wildWeights, static_cast<int32_t>(next31() % uint32_t(wildTotal)));
        }
    }
    // The win of a line pay once the columns have landed: each wild reel's multiplier, or the
    // award of three x25 when every reel chose it.
    static int64_t afterColumns(int64_t linePay, const int* choices, const int* codes,
                                const std::vector<int>& pays);

    // "bonus_wheel_array": seven codes and seven weights, split at "," and "|".
    enum class Wheel {
        Same,     // the data the machine holds
        Taken,    // new codes or weights
        Refused,  // not 14 numbers, or weights no draw can use: the tables stay
    };
    static Wheel takeWheel(const std::vector<int>& numbers, int* codes, int* weights);
    static int32_t wheelTotal(const int* weights);
};
