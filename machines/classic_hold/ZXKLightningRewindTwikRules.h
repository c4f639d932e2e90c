#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2016's reel math without its scene: the twin of 2002 with a high family (2102-2104)
// and a low one (2105-2107) that pay mixed, no cherry, and rewinds one in nine residues.
struct ZXKLightningRewindTwikRules {
    static constexpr int kCode = 2016;
    static constexpr int kWild = 2122;
    static constexpr int kRewindDivisor = 9;

    static PlainFrameRules::Pay pay(const int* codes);
    static int multiplierOf(int code) { return code == kWild ? 2 : 0; }
    static bool anticipates(int first, int second);

    static constexpr int32_t kStrip[36] = {2148, 2103, 2148, 2102, 2148, 2104, 2148, 2107, 2148,
                                           2106, 2148, 2105, 2148, 2122, 2148, 2104, 2148, 2105,
                                           2148, 2102, 2148, 2103, 2148, 2106, 2148, 2107, 2148,
                                           2102, 2148, 2105, 2148, 2104, 2148, 2105, 2148, 2106};
    // Levels 1 and 2 lie a quarter and half of the way from level 0 to level 4.
    static constexpr int32_t kWeights[5][36] = {
        {20, 80, 20, 40, 20, 50, 5,  110, 5,  110, 5,  120, 22, 6,  10, 50, 5, 50,
         10, 35, 10, 50, 5,  50, 10, 60,  10, 50,  5,  60,  10, 40, 2,  30, 2, 50},
        {18, 110, 18, 78, 18, 80, 4,  145, 4,  132, 4,  140, 18, 7,  9, 60, 4, 60,
         9,  41,  9,  58, 4,  58, 9,  68,  9,  58,  4,  68,  9,  48, 2, 38, 2, 58},
        {15, 140, 15, 115, 15, 110, 4,  180, 4,  155, 4,  160, 14, 8,  8, 70, 4, 70,
         8,  48,  8,  65,  4,  65,  8,  75,  8,  65,  4,  75,  8,  55, 2, 45, 2, 65},
        {10, 200, 10, 190, 10, 170, 3,  250, 3,  200, 3,  200, 5,  10, 5, 90, 3, 90,
         5,  60,  5,  80,  3,  80,  5,  90,  5,  80,  3,  90,  5,  70, 1, 60, 1, 80},
        {10, 200, 10, 190, 10, 170, 3,  250, 3,  200, 3,  200, 5,  10, 5, 90, 3, 90,
         5,  60,  5,  80,  3,  80,  5,  90,  5,  80,  3,  90,  5,  70, 1, 60, 1, 80}};
    static constexpr int kNearExact[4] = {13, 1, 3, 5};
    static constexpr int kNearList[4] = {13, 1, 3, 5};
    static constexpr PlainFrameRules::CodePair kPairs[12] = {
        {2103, 2103}, {2103, 2122}, {2122, 2103}, {2107, 2122}, {2122, 2107}, {2122, 2122},
        {2122, 2104}, {2122, 2102}, {2104, 2122}, {2104, 2104}, {2102, 2122}, {2102, 2102}};
};
