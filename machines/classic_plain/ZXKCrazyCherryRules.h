#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2008's reel math without its scene: a wild 2122 that doubles the line once per
// wild, and a cherry 2117 that pays alone, also beside blanks.
struct ZXKCrazyCherryRules {
    static constexpr int kCode = 2008;
    static constexpr int kWild = 2122;
    static constexpr int kCherry = 2117;

    // The line's pay from its three codes, left to right.
    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);
    static bool flashes(int code, int reelIndex) {
        return PlainFrameRules::flashes(code, reelIndex);
    }

    // The strip of all three reels and the weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2122, 2148, 2107, 2148, 2106, 2148, 2105, 2148,
                                           2117, 2148, 2103, 2148, 2122, 2148, 2105, 2148, 2117,
                                           2148, 2106, 2148, 2107, 2148, 2103, 2148, 2105, 2148,
                                           2106, 2148, 2117, 2148, 2106, 2148, 2105, 2148, 2122};
    static constexpr int32_t kWeights[5][36] = {
        {20, 2,  20, 55, 30, 35, 40, 60, 30, 10, 20, 50, 25, 1,  10, 30, 30, 10,
         15, 30, 15, 40, 15, 25, 10, 25, 10, 20, 30, 3,  5,  30, 5,  20, 25, 1},
        {20, 2,  20, 55, 30, 35, 40, 60, 30, 10, 20, 50, 25, 1,  10, 30, 30, 10,
         15, 30, 15, 50, 15, 35, 10, 25, 10, 20, 30, 3,  5,  30, 5,  20, 25, 2},
        {20, 3,  20, 70, 30, 40, 40, 60, 30, 10, 20, 63, 25, 1,  10, 30, 30, 10,
         15, 30, 15, 40, 15, 25, 10, 25, 10, 20, 30, 5,  5,  30, 5,  20, 25, 2},
        {20, 8,  10, 70, 20, 40, 30, 60, 20, 10, 10, 63, 25, 3,  5, 30, 20, 10,
         10, 30, 10, 40, 10, 25, 5,  25, 5,  20, 20, 5,  3,  30, 3, 20, 25, 2},
        {20, 8,  10, 70, 20, 40, 30, 60, 20, 10, 10, 63, 25, 3,  5, 30, 20, 10,
         10, 30, 10, 40, 10, 25, 5,  25, 5,  20, 20, 5,  3,  30, 3, 20, 25, 2}};

    // The near reel always lands on a blank, so every near miss pays 0.
    static constexpr int kNearExact[4] = {1, 3, 5, 11};
    static constexpr int kNearList[4] = {1, 3, 5, 11};
    static constexpr PlainFrameRules::CodePair kAnticipation[9] = {
        {2103, 2103}, {2103, 2122}, {2107, 2107}, {2107, 2122}, {2106, 2122},
        {2122, 2103}, {2122, 2106}, {2122, 2107}, {2122, 2122}};
};
