#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2002's reel math without its scene: the wild 2122 doubles the pay for each one on
// the line, cherries 2117 pay beside a blank when a wild is there, and a paying result may be
// rewound (RewindRules, one in twelve of the rolls' residues).
struct ZXKLightningRewindRules {
    static constexpr int kCode = 2002;
    static constexpr int kWild = 2122;
    static constexpr int kCherry = 2117;
    static constexpr int kRewindDivisor = 12;

    static PlainFrameRules::Pay pay(const int* codes);
    static int multiplierOf(int code) { return code == kWild ? 2 : 0; }
    // Whether the line codes of the first two reels start the anticipation (and keep the
    // result out of the rewind).
    static bool anticipates(int first, int second);

    static constexpr int32_t kStrip[36] = {2148, 2101, 2148, 2102, 2148, 2117, 2148, 2107, 2148,
                                           2106, 2148, 2105, 2148, 2122, 2148, 2101, 2148, 2105,
                                           2148, 2102, 2148, 2117, 2148, 2106, 2148, 2107, 2148,
                                           2102, 2148, 2117, 2148, 2101, 2148, 2105, 2148, 2106};
    // Levels 1 and 2 lie a quarter and half of the way from level 0 to level 4.
    static constexpr int32_t kWeights[5][36] = {
        {30, 90, 30, 85, 10, 100, 30, 90,  30, 100, 25, 90, 100, 7,  10, 30, 10, 50,
         10, 50, 5,  50, 10, 70,  10, 115, 10, 50,  10, 50, 10,  40, 60, 10, 10, 60},
        {28, 92, 28, 101, 11, 105, 28, 105, 28, 112, 22, 92, 100, 13, 10, 35, 10, 50,
         10, 50, 6,  62,  10, 78,  10, 111, 10, 51,  10, 48, 10,  48, 48, 25, 10, 70},
        {25, 95, 25, 118, 12, 110, 25, 120, 25, 125, 20, 95, 100, 18, 10, 40, 10, 50,
         10, 50, 8,  75,  10, 85,  10, 108, 10, 52,  10, 45, 10,  55, 35, 40, 10, 80},
        {20, 100, 20, 150, 15, 120, 20, 150, 20, 150, 15, 100, 100, 30, 10, 50, 10, 50,
         10, 50,  10, 100, 10, 100, 10, 100, 10, 55,  10, 40,  10,  70, 10, 70, 10, 100},
        {20, 100, 20, 150, 15, 120, 20, 150, 20, 150, 15, 100, 100, 30, 10, 50, 10, 50,
         10, 50,  10, 100, 10, 100, 10, 100, 10, 55,  10, 40,  10,  70, 10, 70, 10, 100}};
    static constexpr int kNearExact[3] = {13, 1, 3};
    static constexpr int kNearList[3] = {13, 1, 3};
    static constexpr PlainFrameRules::CodePair kPairs[11] = {
        {2103, 2103}, {2103, 2122}, {2122, 2103}, {2117, 2122}, {2122, 2122}, {2122, 2117},
        {2122, 2101}, {2122, 2102}, {2101, 2122}, {2102, 2122}, {2102, 2102}};
};
