#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_slide/PostStopSlideRules.h"

// Machine 2004's reel math without its scene: wilds of x3 (2115) and x5 (2120), the top symbol
// 2103, three families that pay together and the sliders that move onto a blank on the line.
struct ZXKDiamondsForeverRules {
    static constexpr int kCode = 2004;

    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);
    // No symbol flashes as the first reels stop.
    static bool flashes(int /*code*/, int /*reelIndex*/) { return false; }
    // 3 for 2115, 5 for 2120, 0 for any other code.
    static int multiplierOf(int code) { return code == 2115 ? 3 : (code == 2120 ? 5 : 0); }
    // The family a code pays with (2105, 2106 or 2107), 0 outside them.
    static int familyOf(int code);

    static constexpr int32_t kStrip[36] = {2148, 2108, 2148, 2110, 2148, 2112, 2148, 2115, 2148,
                                           2105, 2148, 2106, 2148, 2107, 2148, 2120, 2148, 2103,
                                           2148, 2107, 2148, 2120, 2148, 2106, 2148, 2105, 2148,
                                           2112, 2148, 2103, 2148, 2115, 2148, 2103, 2148, 2108};
    // Levels 1 and 2 are level 0 with a little more weight on the wilds; level 3 is level 4.
    static constexpr int32_t kWeights[5][36] = {
        {70, 20, 65, 25, 20, 20, 50, 1, 50, 100, 30, 85, 30, 80, 70, 2, 25, 150,
         30, 50, 70, 3,  30, 60, 30, 70, 50, 5, 10, 20, 50, 5,  5,  40, 10, 5},
        {70, 20, 65, 25, 20, 20, 50, 2, 50, 100, 30, 85, 30, 80, 70, 2, 25, 150,
         30, 50, 70, 3,  30, 60, 30, 70, 50, 5, 10, 20, 50, 6,  5,  40, 10, 5},
        {70, 20, 65, 25, 20, 20, 50, 3, 50, 100, 30, 85, 30, 80, 70, 3, 25, 150,
         30, 50, 70, 4,  30, 60, 30, 70, 50, 5, 10, 20, 50, 7,  5,  40, 10, 5},
        {100, 20, 100, 25, 20, 20, 100, 10, 30, 150, 30, 135, 30, 135, 100, 7, 30, 200,
         30,  50, 100, 7,  30, 60, 30,  70, 30, 5,   20, 20,  100, 8,   10, 50, 20, 5},
        {100, 20, 100, 25, 20, 20, 100, 10, 30, 150, 30, 135, 30, 135, 100, 7, 30, 200,
         30,  50, 100, 7,  30, 60, 30,  70, 30, 5,   20, 20,  100, 8,   10, 50, 20, 5}};

    static constexpr int kNearExact[2] = {3, 13};
    static constexpr int kNearList[3] = {13, 15, 31};

    static constexpr int kRise[5] = {2111, 2112, 2113, 2123, 2122};
    static constexpr int kFall[5] = {2108, 2109, 2110, 2123, 2122};
    static constexpr PostStopSlideRules::Sliders kSliders = {kRise, 5, kFall, 5};
};
