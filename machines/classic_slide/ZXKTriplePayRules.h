#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_slide/PostStopSlideRules.h"

// Machine 2005's reel math without its scene: wilds of x2 (2122) and x5 (2125), high symbols
// 2104, 2103, 2102, low ones 2105-2107; a blank on the line pays nothing, so only a wild that
// slides onto it can save the line.
struct ZXKTriplePayRules {
    static constexpr int kCode = 2005;

    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);
    // No symbol flashes as the first reels stop.
    static bool flashes(int /*code*/, int /*reelIndex*/) { return false; }
    static int multiplierOf(int code) { return code == 2122 ? 2 : (code == 2125 ? 5 : 0); }

    static constexpr int32_t kStrip[36] = {2148, 2104, 2148, 2102, 2148, 2103, 2148, 2107, 2148,
                                           2106, 2148, 2105, 2148, 2125, 2148, 2105, 2148, 2122,
                                           2148, 2106, 2148, 2104, 2148, 2107, 2148, 2105, 2148,
                                           2102, 2148, 2103, 2148, 2105, 2148, 2106, 2148, 2107};
    // Levels 1-3 step from level 0 toward level 4, a quarter of the way each.
    static constexpr int32_t kWeights[5][36] = {
        {10, 50, 10, 70, 10, 60, 10, 75, 20, 90, 20, 60, 2, 1, 2, 50, 4, 2,
         4,  20, 10, 12, 10, 15, 5, 12, 5, 11, 5, 10, 5, 25, 5, 30, 6, 25},
        {8, 58, 8, 80, 8, 70, 8, 78, 15, 93, 15, 68, 2, 3, 2, 40, 4, 4,
         4, 20, 8, 12, 8, 15, 4, 12, 4, 11, 4, 10, 4, 25, 4, 24, 5, 25},
        {6, 65, 6, 90, 6, 80, 6, 80, 11, 95, 11, 75, 2, 5, 2, 30, 5, 6,
         5, 20, 6, 12, 6, 15, 3, 12, 3, 11, 3, 10, 3, 25, 3, 18, 4, 25},
        {3, 73, 3, 100, 3, 90, 3, 83, 6, 98, 6, 83, 2, 6, 2, 20, 5, 8,
         5, 20, 4, 12, 4, 15, 2, 12, 2, 11, 2, 10, 2, 25, 2, 11, 2, 25},
        {1, 80, 1, 110, 1, 100, 1, 85, 1, 100, 1, 90, 2, 8, 2, 10, 5, 10,
         5, 20, 2, 12, 2, 15, 1, 12, 1, 11, 1, 10, 1, 25, 1, 5, 1, 25}};

    static constexpr int kNearExact[6] = {1, 3, 5, 7, 13, 17};
    static constexpr int kNearList[4] = {1, 3, 5, 7};

    static constexpr int kRise[5] = {2111, 2112, 2113, 2125, 2122};
    static constexpr int kFall[5] = {2108, 2109, 2110, 2125, 2122};
    static constexpr PostStopSlideRules::Sliders kSliders = {kRise, 5, kFall, 5};
};
