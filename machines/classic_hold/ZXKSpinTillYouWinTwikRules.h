#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2015's reel math without its scene: the twin of 2013 with cherries 2117 that pay
// beside a blank, its own pay table and no scripted first win.
struct ZXKSpinTillYouWinTwikRules {
    static constexpr int kCode = 2015;

    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);

    static constexpr int32_t kStrip[36] = {2148, 2101, 2148, 2102, 2148, 2117, 2148, 2138, 2148,
                                           2105, 2148, 2106, 2148, 2107, 2148, 2122, 2148, 2138,
                                           2148, 2123, 2148, 2117, 2148, 2105, 2148, 2122, 2148,
                                           2106, 2148, 2102, 2148, 2107, 2148, 2138, 2148, 2105};
    // Levels 1 and 2 are level 0 moved toward level 4 until they return about 92 and 97 %.
    static constexpr int32_t kWeights[5][36] = {
        {1,  40, 1, 20, 1, 20, 10, 5, 1, 25, 1, 40, 1, 30, 30, 2, 10, 5,
         30, 3,  1, 15, 1, 15, 30, 3, 1, 25, 1, 10, 1, 30, 10, 5, 45, 5},
        {1,  41, 1, 23, 1, 22, 10, 5, 1, 26, 1, 41, 1, 31, 29, 3, 10, 5,
         29, 3,  1, 16, 1, 15, 29, 3, 1, 25, 1, 10, 1, 30, 10, 5, 45, 5},
        {1,  42, 1, 26, 1, 25, 10, 5, 1, 26, 1, 41, 1, 32, 29, 3, 10, 5,
         29, 4,  1, 16, 1, 15, 29, 3, 1, 25, 1, 10, 1, 30, 10, 5, 45, 5},
        {1,  50, 1, 45, 1, 40, 10, 5, 1, 30, 1, 45, 1, 40, 25, 8, 10, 5,
         25, 7,  1, 20, 1, 15, 25, 3, 1, 25, 1, 10, 1, 30, 8,  5, 45, 5},
        {1,  50, 1, 45, 1, 40, 10, 5, 1, 30, 1, 45, 1, 40, 25, 8, 10, 5,
         25, 7,  1, 20, 1, 15, 25, 3, 1, 25, 1, 10, 1, 30, 8,  5, 45, 5}};
    static constexpr int kNearExact[4] = {1, 3, 15, 19};
    static constexpr int kNearList[5] = {1, 3, 15, 19, 7};
};
