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
    // Levels 1 to 3 lie a quarter, half and three quarters of the way from level 0 to 4.
    static constexpr int32_t kWeights[5][36] = {
        {1,  40, 1, 40, 1,  40, 10, 5, 1,  40, 1, 65, 1,  60, 30, 2, 10, 5,
         30, 3,  1, 40, 1,  15, 30, 3, 1,  15, 1, 15, 8,  5,  1,  10, 1, 20},
        {1,  151, 1, 101, 1,  101, 8,  15, 1,  96, 1, 122, 1,  118, 23, 15, 8, 16,
         23, 16,  1, 95,  1,  70,  23, 16, 1,  70, 1, 70,  6,  14,  1,  65, 1, 78},
        {1,  262, 1, 162, 1,  162, 6,  25, 1,  152, 1, 180, 1,  175, 16, 28, 6, 26,
         16, 29,  1, 150, 1,  125, 16, 29, 1,  125, 1, 125, 4,  22,  1,  120, 1, 135},
        {1, 374, 1, 224, 1, 224, 3, 35, 1, 209, 1, 238, 1, 232, 8, 42, 3, 36,
         8, 42,  1, 205, 1, 180, 8, 42, 1, 180, 1, 180, 3, 31,  1, 175, 1, 192},
        {1, 485, 1, 285, 1, 285, 1, 45, 1, 265, 1, 295, 1, 290, 1, 55, 1, 47,
         1, 55,  1, 260, 1, 235, 1, 55, 1, 235, 1, 235, 1, 40,  1, 230, 1, 250}};
    static constexpr int kNearExact[4] = {1, 3, 19, 25};
    static constexpr int kNearList[5] = {1, 3, 7, 19, 25};
    static constexpr int kStrategyLow[3] = {1, 19, 25};
    static constexpr int kStrategyEven[3] = {5, 25, 19};
    static constexpr int kStrategyOdd[3] = {15, 15, 33};
};
