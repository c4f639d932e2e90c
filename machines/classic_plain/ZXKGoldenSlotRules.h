#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2024's reel math without its scene: symbols 2102-2107 and a wild 2121 that stands
// in for any symbol without multiplying.
struct ZXKGoldenSlotRules {
    static constexpr int kCode = 2024;
    static constexpr int kWild = 2121;

    // The line's pay from its three codes, left to right.
    static PlainFrameRules::Pay pay(const int* codes);
    // Its pairs name the wilds 2122-2127, which its strip does not hold: its own wild never
    // starts the anticipation.
    static bool anticipates(int first, int second) {
        return PlainFrameRules::anticipatesWildRange(first, second);
    }
    static bool flashes(int code, int reelIndex) {
        return PlainFrameRules::flashes(code, reelIndex);
    }

    // The strip of all three reels and the weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2104, 2148, 2105, 2148, 2103, 2148, 2106, 2148,
                                           2121, 2148, 2107, 2148, 2102, 2148, 2104, 2148, 2105,
                                           2148, 2103, 2148, 2106, 2148, 2121, 2148, 2107, 2148,
                                           2102, 2148, 2105, 2148, 2106, 2148, 2107, 2148, 2102};
    static constexpr int32_t kWeights[5][36] = {
        {40, 20, 40, 70, 40, 25, 40, 55, 40, 36, 40, 40, 40, 41, 40, 20, 40, 70,
         40, 25, 40, 55, 40, 35, 40, 40, 40, 41, 40, 70, 40, 55, 40, 40, 40, 41},
        {40, 20, 40, 70, 40, 25, 40, 55, 38, 39, 40, 40, 40, 41, 40, 20, 40, 70,
         40, 25, 40, 55, 40, 39, 40, 40, 40, 41, 40, 70, 40, 55, 40, 40, 40, 41},
        {40, 20, 40, 70, 40, 25, 40, 55, 40, 40, 40, 40, 40, 41, 40, 20, 40, 70,
         40, 25, 40, 55, 40, 40, 40, 40, 40, 41, 40, 70, 40, 55, 40, 40, 40, 41},
        {40, 30, 40, 70, 40, 25, 40, 55, 40, 55, 40, 40, 40, 41, 40, 30, 40, 70,
         40, 25, 40, 55, 40, 55, 40, 40, 40, 41, 40, 70, 40, 55, 40, 40, 40, 41},
        {40, 50, 40, 70, 40, 50, 40, 55, 40, 70, 40, 40, 40, 41, 40, 50, 40, 70,
         40, 50, 40, 55, 40, 70, 40, 40, 40, 41, 40, 70, 40, 55, 40, 40, 40, 41}};

    // Also the near-miss stops of machine 2021.
    static constexpr int kNearExact[3] = {3, 5, 7};
    static constexpr int kNearList[7] = {3, 5, 7, 15, 17, 19, 21};
};
