#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2007's reel math without its scene: one strip, five weight tables, a wild 2122 that
// doubles the line once per wild, and a near miss on 2107 and 2103.
struct ZXKDiamondRules {
    static constexpr int kCode = 2007;
    static constexpr int kWild = 2122;

    // The line's pay from its three codes, left to right.
    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);
    static bool flashes(int code, int reelIndex) {
        return PlainFrameRules::flashes(code, reelIndex);
    }

    // The strip of all three reels and the weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2122, 2148, 2107, 2148, 2106, 2148, 2105, 2148,
                                           2103, 2148, 2105, 2148, 2122, 2148, 2103, 2148, 2106,
                                           2148, 2105, 2148, 2107, 2148, 2103, 2148, 2106, 2148,
                                           2122, 2148, 2106, 2148, 2107, 2148, 2105, 2148, 2122};
    static constexpr int32_t kWeights[5][36] = {
        {20, 1,  5, 40, 5,  40, 10, 45, 10, 35, 10, 12, 15, 1,  7, 12, 3,  15,
         10, 20, 3, 10, 10, 10, 5,  15, 10, 1,  5,  10, 5,  10, 5, 22, 10, 1},
        {20, 1,  5, 40, 5,  40, 10, 45, 10, 35, 10, 12, 15, 1,  7, 12, 3,  15,
         10, 20, 3, 10, 10, 15, 5,  15, 10, 1,  5,  10, 5,  15, 5, 22, 10, 2},
        {20, 2,  5, 40, 5,  45, 10, 50, 10, 35, 10, 15, 15, 1,  7, 12, 3,  15,
         10, 20, 3, 10, 10, 10, 5,  15, 10, 1,  5,  10, 5,  10, 5, 22, 10, 2},
        {20, 1,  3, 50, 3, 45, 3, 50, 3,  35, 5, 15, 10, 1,  5, 12, 1,  15,
         3,  20, 1, 10, 5, 10, 3, 15, 10, 1,  3, 10, 3,  10, 3, 22, 13, 3},
        {20, 1,  3, 50, 3, 45, 3, 50, 3,  35, 5, 15, 10, 1,  5, 12, 1,  15,
         3,  20, 1, 10, 5, 10, 3, 15, 10, 1,  3, 10, 3,  10, 3, 22, 13, 3}};

    static constexpr int kNearExact[2] = {3, 9};
    static constexpr int kNearList[3] = {1, 3, 9};
    static constexpr PlainFrameRules::CodePair kAnticipation[9] = {
        {2103, 2103}, {2103, 2122}, {2107, 2107}, {2107, 2122}, {2106, 2122},
        {2122, 2103}, {2122, 2106}, {2122, 2107}, {2122, 2122}};
};
