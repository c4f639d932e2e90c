#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2013's reel math without its scene: wilds 2122 (x2) and 2123 (x3) that multiply
// together, the spin symbol 2138 a wild of x1 that starts the free-respin series
// (SpinSeriesRules), and the scripted first win of new players.
struct ZXKSpinTillYouWinRules {
    static constexpr int kCode = 2013;

    static PlainFrameRules::Pay pay(const int* codes);
    static int multiplierOf(int code);
    static bool anticipates(int first, int second);
    // The scripted stops for the bet: (1, 19, 25) up to 100; from 101 to 1000 (5, 25, 19) on
    // an even draw, (15, 15, 33) on an odd one; null above 1000, where the win waits.
    static const int* strategyStops(int64_t currentBet, uint32_t draw);

    static constexpr int32_t kStrip[36] = {2148, 2104, 2148, 2102, 2148, 2103, 2148, 2138, 2148,
                                           2105, 2148, 2106, 2148, 2107, 2148, 2122, 2148, 2138,
                                           2148, 2123, 2148, 2105, 2148, 2106, 2148, 2122, 2148,
                                           2107, 2148, 2103, 2148, 2138, 2148, 2102, 2148, 2105};
    // Levels 1 to 3 are level 0 moved toward level 4 until they return about 92, 97 and 140 %.
    static constexpr int32_t kWeights[5][36] = {
        {1,  40, 1, 40, 1, 40, 10, 5, 1, 40, 1, 65, 1, 60, 30, 2,  10, 5,
         30, 3,  1, 40, 1, 15, 30, 3, 1, 15, 1, 15, 8, 5,  1,  10, 1,  20},
        {1,  44, 1, 42, 1, 42, 10, 5, 1, 42, 1, 67, 1, 62, 30, 3,  10, 5,
         30, 4,  1, 42, 1, 17, 30, 4, 1, 17, 1, 17, 8, 5,  1,  12, 1,  22},
        {1,  46, 1, 43, 1, 43, 10, 5, 1, 43, 1, 68, 1, 63, 30, 3,  10, 6,
         30, 4,  1, 43, 1, 18, 30, 4, 1, 18, 1, 18, 8, 5,  1,  13, 1,  23},
        {1,  78, 1, 61, 1, 61, 9,  8, 1, 59, 1, 85, 1, 80, 28, 7,  9, 9,
         28, 7,  1, 59, 1, 34, 28, 7, 1, 34, 1, 34, 7, 8,  1,  29, 1, 40},
        {1, 485, 1, 285, 1, 285, 1, 45, 1, 265, 1, 295, 1, 290, 1, 55,  1, 47,
         1, 55,  1, 260, 1, 235, 1, 55, 1, 235, 1, 235, 1, 40,  1, 230, 1, 250}};
    static constexpr int kNearExact[4] = {1, 3, 19, 25};
    static constexpr int kNearList[5] = {1, 3, 7, 19, 25};
    static constexpr int kStrategyLow[3] = {1, 19, 25};
    static constexpr int kStrategyEven[3] = {5, 25, 19};
    static constexpr int kStrategyOdd[3] = {15, 15, 33};
};
