#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2001's reel math without its scene: symbols 2101-2107 and four multiplier wilds
// (2122 x2, 2123 x3, 2125 x5, 2127 x10) that multiply together. Machine 2003 pays each of
// its screens by the same rules.
struct ZXKQuintuple5xRules {
    static constexpr int kCode = 2001;

    // The line's pay from its three codes, left to right.
    static PlainFrameRules::Pay pay(const int* codes);
    // The wild's multiplier; 0 for any other code.
    static int multiplierOf(int code);
    // Symbol values of the pay rules; 0 for any other code.
    static int64_t valueOf(int code);
    static bool anticipates(int first, int second) {
        return PlainFrameRules::anticipatesWildRange(first, second);
    }
    static bool flashes(int code, int reelIndex) {
        return PlainFrameRules::flashes(code, reelIndex);
    }

    // The strategy win's three stops for the current bet, row draw % 3 of the low table
    // (bets up to 100) or the high one (101 to 1000); null above 1000, where the armed win
    // waits for a smaller bet. Arming and "strategy_assigned" belong to the scene.
    static const int* strategyStops(int64_t currentBet, uint32_t draw);

    // The strip of all three reels and the weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2101, 2148, 2102, 2148, 2103, 2148, 2104, 2148,
                                           2105, 2148, 2106, 2148, 2107, 2148, 2122, 2148, 2123,
                                           2148, 2127, 2148, 2125, 2148, 2105, 2148, 2122, 2148,
                                           2106, 2148, 2102, 2148, 2107, 2148, 2101, 2148, 2105};
    static constexpr int32_t kWeights[5][36] = {
        {30, 70, 30, 90, 30, 30, 25, 95, 20, 50, 20, 95, 20, 90, 10, 3,  10, 5,
         8,  1,  8,  3,  10, 10, 12, 3,  25, 45, 30, 25, 28, 35, 30, 25, 10, 40},
        {30, 70, 24, 90, 20, 30, 20, 95, 20, 50, 20, 95, 20, 90, 10, 4,  10, 5,
         8,  1,  8,  3,  10, 10, 12, 3,  25, 45, 30, 25, 28, 35, 30, 25, 10, 40},
        {20, 95, 20, 100, 20, 25, 20, 105, 20, 50, 20, 95, 20, 90, 10, 4,  15, 5,
         10, 1,  8,  3,   10, 10, 15, 5,   30, 45, 30, 25, 30, 35, 30, 25, 30, 5},
        {1,  70, 1,  130, 1, 60, 1,  130, 1, 50, 1, 100, 1, 100, 20, 5,  25, 5,
         40, 2,  30, 3,   1, 10, 25, 2,   1, 55, 1, 30,  1, 45,  1,  40, 1,  15},
        {1,  70, 1,  130, 1, 60, 1,  130, 1, 50, 1, 100, 1, 100, 18, 8,  18, 8,
         25, 5,  15, 7,   1, 10, 12, 1,   1, 75, 1, 30,  1, 50,  1,  50, 1,  45}};

    static constexpr int kNearExact[3] = {3, 5, 7};
    static constexpr int kNearList[7] = {3, 5, 7, 15, 17, 19, 21};
    static constexpr int kStrategyLow[3][3] = {{15, 19, 21}, {31, 19, 31}, {7, 15, 15}};
    static constexpr int kStrategyHigh[3][3] = {{3, 3, 21}, {5, 5, 17}, {7, 7, 15}};
};
