#pragma once

#include <cstdint>
#include <string>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2011's reel math without its scene: three symbol reels on one strip and a fourth
// multiplier reel of six codes with weights of their own, which the server may replace.
// No anticipation, no flash.
struct ZXKBLVStarRules {
    static constexpr int kCode = 2011;
    static constexpr int kMultiplierStops = 6;

    // The line's pay from the three symbol codes and, in codes[3], the multiplier reel's code.
    // The multiplier reel's sprite (bit 3) is marked whenever its code is a multiplier, also
    // when the line pays nothing.
    static PlainFrameRules::Pay pay(const int* codes);
    // The multiplier of a multiplier code; 1 for any other code.
    static int multiplierOf(int code);

    // The multiplier reel's stop: the frame's draw over its own six weights.
    template <class Gen>
    static int drawMultiplierStop(Gen& next31, const int32_t* weights, int32_t total,
                                  int32_t& lastDraw) {
        return PlainFrameRules::drawStop(next31, weights, kMultiplierStops, total, lastDraw);
    }
    // The near miss: the frame's on the symbol reels, then a uniform multiplier stop.
    template <class Gen>
    static void nearMiss(Gen& next31, int* stops) {
        PlainFrameRules::nearMiss(next31, kNearExact, 2, kNearList, 2, stops);
        stops[3] = static_cast<int>(next31() % kMultiplierStops);
    }

    // The server's "bonus_wheel_array": six codes then six weights, split at ',' and '|'.
    // Exactly twelve values whose weights pass the table check replace codes and weights;
    // anything else keeps the reel as it was. True when the diagnostic marker is due: a count
    // other than twelve or any value that differs from the one held.
    static bool takeBonusWheel(const std::string& text, int32_t* codes, int32_t* weights);

    // The strip of the three symbol reels and their weight tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2102, 2148, 2126, 2148, 2117, 2148, 2101, 2148,
                                           2107, 2148, 2106, 2148, 2105, 2148, 2117, 2148, 2107,
                                           2148, 2101, 2148, 2106, 2148, 2105, 2148, 2106, 2148,
                                           2101, 2148, 2102, 2148, 2105, 2148, 2107, 2148, 2102};
    static constexpr int32_t kWeights[5][36] = {
        {15, 40, 15, 50, 5,  35, 15, 50, 15, 50, 15, 55, 15, 60, 15, 25, 10, 30,
         15, 15, 15, 25, 15, 35, 10, 20, 10, 15, 5,  10, 5,  10, 3,  5,  10, 3},
        {15, 60, 15, 70, 5,  35, 15, 55, 15, 50, 15, 55, 15, 60, 15, 30, 10, 30,
         15, 20, 15, 25, 15, 35, 10, 20, 10, 15, 5,  10, 5,  10, 3,  5,  10, 3},
        {15, 70, 15, 70, 5,  50, 15, 65, 15, 50, 15, 55, 15, 60, 15, 30, 10, 30,
         15, 20, 15, 25, 15, 35, 10, 20, 10, 15, 5,  10, 5,  10, 3,  5,  10, 3},
        {1, 70, 5, 70, 5, 50, 5, 65, 5, 70, 5, 60, 5, 70, 5, 15, 5, 30,
         5, 20, 5, 25, 5, 35, 5, 20, 5, 15, 3, 10, 3, 10, 1, 5,  5, 3},
        {1, 70, 5, 70, 5, 50, 5, 65, 5, 70, 5, 60, 5, 70, 5, 15, 5, 30,
         5, 20, 5, 25, 5, 35, 5, 20, 5, 15, 3, 10, 3, 10, 1, 5,  5, 3}};

    static constexpr int32_t kMultiplierCodes[6] = {2122, 2123, 2125, 2127, 2130, 2132};
    static constexpr int32_t kMultiplierWeights[6] = {62, 25, 15, 7, 3, 2};
    static constexpr int kNearExact[2] = {1, 3};
    static constexpr int kNearList[2] = {29, 3};
};
