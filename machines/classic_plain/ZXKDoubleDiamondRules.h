#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2025's reel math without its scene: a wild 2123 that triples the line once per
// wild, a cherry 2117 that pays alone, and a blank that cuts the wild scan. It has no near
// miss and no anticipation, and no block in the tuning file.
struct ZXKDoubleDiamondRules {
    static constexpr int kCode = 2025;
    static constexpr int kWild = 2123;
    static constexpr int kCherry = 2117;

    // The line's pay from its three codes, left to right.
    static PlainFrameRules::Pay pay(const int* codes);
    // Its own flash: the wild on the first or second reel, 2104 on the first.
    static bool flashes(int code, int reelIndex) {
        return code == kWild || (code == 2104 && reelIndex == 0);
    }
    // The false-win step runs only while the server's diagnostic setting is off.
    static bool runsFalseWinStep(bool biasingStatus) { return !biasingStatus; }

    // The strip of all three reels and the weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2123, 2148, 2117, 2148, 2106, 2148, 2105, 2148,
                                           2104, 2148, 2117, 2148, 2123, 2148, 2104, 2148, 2106,
                                           2148, 2105, 2148, 2107, 2148, 2104, 2148, 2117, 2148,
                                           2123, 2148, 2106, 2148, 2107, 2148, 2105, 2148, 2117};
    static constexpr int32_t kWeights[5][36] = {
        {20, 2,  5, 5,  5,  20, 10, 25, 10, 10, 25, 5,  15, 3,  25, 20, 25, 20,
         10, 25, 3, 25, 10, 10, 5,  5,  10, 2,  5,  20, 5,  20, 10, 25, 10, 5},
        {20, 3,  5, 5,  5,  20, 10, 30, 10, 10, 25, 5,  15, 3,  25, 20, 25, 20,
         10, 25, 3, 20, 10, 10, 5,  5,  10, 2,  5,  20, 5,  20, 10, 25, 10, 5},
        {20, 3,  5, 5,  5,  20, 10, 30, 10, 10, 25, 5,  15, 3,  25, 20, 25, 20,
         10, 25, 3, 20, 10, 10, 5,  5,  10, 2,  5,  20, 5,  20, 10, 25, 10, 5},
        {20, 4,  5, 5,  5,  20, 10, 30, 10, 15, 25, 3,  15, 5,  25, 20, 25, 20,
         10, 25, 3, 20, 10, 10, 5,  3,  10, 5,  5,  20, 5,  20, 10, 25, 10, 5},
        {20, 7,  5, 5,  5,  20, 10, 30, 10, 30, 10, 3,  15, 7,  10, 30, 10, 20,
         10, 25, 3, 20, 10, 10, 5,  3,  10, 7,  5,  20, 5,  20, 10, 25, 10, 5}};
};
