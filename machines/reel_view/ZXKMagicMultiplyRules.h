#pragma once

#include <cstdint>

#include "machines/reel_view/ReelViewRules.h"
#include "slot/SpinRules.h"

// Machine 2026's reel math without its scene: three reels of three rows on one middle line, a
// win-multiplier symbol 2140 whose wheel multiplies the line after the stop, and a
// spin-multiplier symbol 2139 whose three wheels on the line award free spins.
struct ZXKMagicMultiplyRules {
    static constexpr int kCode = 2026;
    static constexpr int kWinMultiplier = 2140;
    static constexpr int kSpinMultiplier = 2139;
    static constexpr int kRows = 3;
    static constexpr int kWheelSegments = 6;
    static constexpr int kWheelOdds = 74;

    // A line's pay: the multiple of the bet and the reels whose middle symbols are marked.
    struct Pay {
        int64_t multiple = 0;
        unsigned marks = 0;
    };
    // The line's pay from its codes, reel order, and each reel's win-multiplier wheel value
    // (0 before the wheel turned, so a forecast pays nothing on a line that needs one).
    static Pay pay(const int* codes, const int* multipliers);
    // The line pays only once its wheels have turned (one 2140 or more on it).
    static bool needsWheels(const int* codes);
    static bool freeSpinTrigger(const int* codes);
    // 2 (the last reel waits) for the first two reels' line codes, else 1.
    static int excitement(int first, int second);
    // The wheel's segment of a draw of the shared generator; its value is kWheel[segment].
    static int wheelSegment(uint32_t draw);
    static int wheelValue(uint32_t draw) { return kWheel[wheelSegment(draw)]; }

    // The near miss: per reel the stop on the line (the window shows the stops around it).
    // Two reels show the same 2104, 2107 or 2139 and the third a blank between two symbols.
    template <class Gen>
    static void nearMiss(Gen& next31, int* lineStops) {
        int odd = static_cast<int>(next31() % 3);
        if (odd == 2 && next31() % 10 != 3) odd = static_cast<int>(next31() % 2);
        const int k = static_cast<int>(next31() % 3);
        for (int reel = 0; reel < 3; ++reel) {
            int t;
            if (reel == odd) {
                const int listed = kNearList[next31() & 3];
                t = SpinRules::wrapStop(listed, true, next31());
            } else {
                t = SpinRules::wrapStop(kNearExact[k], false, 0);
            }
            // The top row is clamped at 0, so stop 0 shows positions 0, 1, 2.
            const int top = t == 0 ? 0 : t - 1;
            lineStops[reel] = top + 1;
        }
    }

    static constexpr int kWheel[kWheelSegments] = {2, 4, 3, 6, 2, 5};
    // The draw's upper bound (mod 74) of each segment.
    static constexpr int kWheelBounds[kWheelSegments] = {17, 32, 50, 51, 71, 74};
    static constexpr int kNearExact[3] = {0, 19, 17};
    static constexpr int kNearList[4] = {19, 17, 7, 11};
    static constexpr int kCodes[7] = {2104, 2105, 2106, 2107, 2139, 2140, 2148};

    static constexpr int32_t kStrip[36] = {2148, 2104, 2148, 2105, 2148, 2139, 2148, 2106, 2148,
                                           2105, 2148, 2140, 2148, 2104, 2148, 2105, 2148, 2139,
                                           2148, 2107, 2148, 2140, 2148, 2105, 2148, 2106, 2148,
                                           2139, 2148, 2104, 2148, 2107, 2148, 2105, 2148, 2140};
    // Levels 1 and 2 share a table; 1-3 lie between the tables of levels 0 and 4, tuned to
    // return about 0.97 (1 and 2) and 1.40 (3).
    static constexpr int32_t kWeights[5][36] = {
        {180, 90,  20, 100, 20, 130, 20, 145, 20, 50,  20, 16, 20, 30,  10, 74, 15, 142,
         20,  100, 18, 30,  10, 25,  15, 105, 20, 150, 30, 60, 12, 120, 6,  45, 8,  20},
        {176, 96,  20, 101, 20, 139, 20, 153, 20, 53,  20, 20, 20, 39,  10, 76, 15, 147,
         20,  105, 18, 33,  10, 29,  15, 109, 20, 153, 30, 67, 12, 120, 6,  48, 8,  22},
        {176, 96,  20, 101, 20, 139, 20, 153, 20, 53,  20, 20, 20, 39,  10, 76, 15, 147,
         20,  105, 18, 33,  10, 29,  15, 109, 20, 153, 30, 67, 12, 120, 6,  48, 8,  22},
        {157, 123, 20, 104, 20, 178, 20, 189, 20, 65,  20, 35, 20, 76,  10, 84, 15, 168,
         18,  126, 18, 45,  10, 44,  15, 127, 20, 165, 30, 99, 12, 120, 6,  63, 8,  33},
        {77, 238, 20, 118, 20, 350, 20, 345, 20, 118, 20, 100, 20, 238, 10, 120, 15, 262,
         10, 220, 18, 100, 10, 110, 15, 205, 20, 220, 30, 238, 12, 120, 6,  125, 8,  78}};
};
