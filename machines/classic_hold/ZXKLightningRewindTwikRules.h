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
    // Levels 1 and 2 are level 0 moved toward level 4 until they return about 92 and 97 %.
    static constexpr int32_t kWeights[5][36] = {
        {20, 80, 20, 40, 20, 50, 5,  110, 5,  110, 5, 120, 22, 6,  10, 50, 5, 50,
         10, 35, 10, 50, 5,  50, 10, 60,  10, 50,  5, 60,  10, 40, 2,  30, 2, 50},
        {20, 83, 20, 44, 20, 53, 5,  114, 5,  113, 5, 122, 22, 6,  10, 51, 5, 51,
         10, 36, 10, 51, 5,  51, 10, 61,  10, 51,  5, 61,  10, 41, 2,  31, 2, 51},
        {19, 92, 19, 55, 19, 62, 5,  124, 5,  119, 5, 128, 20, 6,  10, 54, 5, 54,
         10, 37, 10, 53, 5,  53, 10, 63,  10, 53,  5, 63,  10, 43, 2,  33, 2, 53},
        {10, 200, 10, 190, 10, 170, 3, 250, 3, 200, 3, 200, 5, 10, 5, 90, 3, 90,
         5,  60,  5,  80,  3,  80,  5, 90,  5, 80,  3, 90,  5, 70, 1, 60, 1, 80},
        {10, 200, 10, 190, 10, 170, 3, 250, 3, 200, 3, 200, 5, 10, 5, 90, 3, 90,
         5,  60,  5,  80,  3,  80,  5, 90,  5, 80,  3, 90,  5, 70, 1, 60, 1, 80}};
    static constexpr int kNearExact[4] = {13, 1, 3, 5};
    static constexpr int kNearList[4] = {13, 1, 3, 5};
    static constexpr PlainFrameRules::CodePair kPairs[12] = {
        {2103, 2103}, {2103, 2122}, {2122, 2103}, {2107, 2122}, {2122, 2107}, {2122, 2122},
        {2122, 2104}, {2122, 2102}, {2104, 2122}, {2104, 2104}, {2102, 2122}, {2102, 2102}};
};
