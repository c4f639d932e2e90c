#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_plain/ZXKGoldenSlotRules.h"

// Machine 2021's reel math without its scene: symbols 2101-2107 and four multiplier wilds
// (2122 x2 to 2125 x5) that multiply together; a blank anywhere makes the line pay nothing.
// Its anticipation and near-miss stops are machine 2024's.
struct ZXKNeonSlotRules {
    static constexpr int kCode = 2021;

    // The line's pay from its three codes, left to right.
    static PlainFrameRules::Pay pay(const int* codes);
    // A wild's multiplier; 0 for any other code.
    static int multiplierOf(int code) { return code >= 2122 && code <= 2125 ? code - 2120 : 0; }
    // The three-of-a-kind value of a symbol; 1 for any other code.
    static int64_t baseOf(int code);
    static bool anticipates(int first, int second) {
        return ZXKGoldenSlotRules::anticipates(first, second);
    }
    static bool flashes(int code, int reelIndex) {
        return PlainFrameRules::flashes(code, reelIndex);
    }

    // The strip of all three reels and the weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2101, 2148, 2102, 2148, 2103, 2148, 2104, 2148,
                                           2105, 2148, 2106, 2148, 2107, 2148, 2122, 2148, 2123,
                                           2148, 2124, 2148, 2125, 2148, 2103, 2148, 2104, 2148,
                                           2106, 2148, 2102, 2148, 2107, 2148, 2101, 2148, 2105};
    static constexpr int32_t kWeights[5][36] = {
        {5, 55, 5, 60, 5, 50, 5, 45, 5, 80, 5, 70, 5,   65, 5,   41, 5,   18,
         5, 8,  5, 7,  4, 50, 5, 45, 5, 70, 5, 60, 100, 65, 100, 55, 100, 80},
        {5, 55, 5, 60, 5, 50, 5, 45, 5, 80, 5, 70, 5,   65, 5,   40, 5,   19,
         5, 9,  5, 8,  4, 50, 5, 45, 5, 70, 5, 60, 100, 65, 100, 55, 100, 80},
        {5, 55, 5, 60, 5, 50, 5, 45, 5, 80, 5, 70, 5,   65, 5,   42, 5,   19,
         5, 10, 5, 8,  4, 50, 5, 45, 5, 70, 5, 60, 100, 65, 100, 55, 100, 80},
        {5, 55, 5,  60, 5, 50, 5, 45, 5, 80, 5, 70, 5,   65, 5,   55, 5,   35,
         5, 22, 10, 13, 4, 50, 5, 45, 5, 70, 5, 60, 100, 65, 100, 55, 100, 80},
        {5, 55, 5,  60, 5, 50, 5, 45, 5, 80, 5, 70, 5,   65, 5,   80, 5,   65,
         5, 40, 10, 27, 4, 50, 5, 45, 5, 70, 5, 60, 100, 65, 100, 55, 100, 80}};
};
