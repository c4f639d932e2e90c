#pragma once

#include <cstdint>

#include "machines/reel_view/ReelViewRules.h"
#include "slot/SpinRules.h"

// Machine 2027's reel math without its scene: three reels of five rows paying the middle row,
// a doubling wild 2122, and the extreme symbol 2141: on the line and in the rows just above
// and below it extreme symbols pay 1, 2 or 200 times the bet, three on the line win the
// machine's jackpot.
struct ZXKXTremeMachineRules {
    static constexpr int kCode = 2027;
    static constexpr int kWild = 2122;
    static constexpr int kExtreme = 2141;
    static constexpr int kRows = 5;
    static constexpr int kWindow = 15;
    // Window positions (reel x 5 + row) of the line and of the rows above and below it.
    static constexpr int kLine[3] = {2, 7, 12};
    static constexpr int kBeside[6] = {1, 6, 11, 3, 8, 13};

    struct Pay {
        int64_t linePay = 0;
        int64_t extremePay = 0;
        int lineExtremes = 0;  // extreme symbols the line itself counts
        bool jackpot = false;
        uint32_t marks = 0;  // window positions marked, bit per position
        int64_t multiple() const { return linePay + extremePay; }
    };
    // The pay of a window of 15 codes, reel after reel, top row first.
    static Pay pay(const int* window);
    // The extreme pay of a count of extreme symbols.
    static int64_t extremePayOf(int count) { return count >= 3 ? 200 : count; }
    // 2 (the last reel waits), 1, or 0 for an empty window, from the first two reels.
    static int excitement(const int* window);

    // The near miss: per reel the stop on the line. Two reels show the same 2104, 2122 or
    // 2142 on the line, the odd one a blank beside a symbol.
    template <class Gen>
    static void nearMiss(Gen& next31, int* lineStops) {
        int odd = static_cast<int>(next31() % 3);
        if (odd == 2 && next31() % 10 != 3) odd = static_cast<int>(next31() % 2);
        const int i = static_cast<int>(next31() % 3);
        for (int reel = 0; reel < 3; ++reel) {
            if (reel == odd) {
                const int listed = kNearList[next31() & 3];
                lineStops[reel] = SpinRules::wrapStop(listed, true, next31());
            } else {
                lineStops[reel] = kNearExact[i];
            }
        }
    }

    static constexpr int kNearExact[3] = {12, 16, 2};
    static constexpr int kNearList[4] = {12, 16, 18, 14};
    static constexpr int kCodes[8] = {2102, 2103, 2104, 2122, 2141, 2142, 2143, 2148};
    static constexpr int kStartColumn[5] = {2148, 2122, 2148, 2141, 2148};

    static constexpr int32_t kStrip[36] = {2102, 2148, 2142, 2148, 2143, 2148, 2141, 2148, 2103,
                                           2148, 2142, 2148, 2104, 2148, 2143, 2148, 2122, 2148,
                                           2103, 2148, 2143, 2148, 2122, 2148, 2104, 2148, 2103,
                                           2148, 2143, 2148, 2104, 2148, 2122, 2148, 2141, 2148};
    // Levels 1 and 2 share a table; 1-3 lie between the tables of levels 0 and 4, tuned to
    // return about 0.97 (1 and 2) and 1.40 (3).
    static constexpr int32_t kWeights[5][36] = {
        {160, 175, 1050, 180, 280, 40,  140, 40,  260, 80,  120, 65,  150, 220, 480, 140, 100, 120,
         70,  135, 160,  180, 120, 130, 100, 170, 60,  190, 220, 170, 80,  180, 140, 50,  120, 50},
        {186, 175, 1050, 180, 280, 40,  141, 40,  260, 80,  120, 65,  202, 220, 480, 140, 143, 120,
         70,  135, 160,  180, 173, 130, 100, 170, 60,  190, 220, 170, 80,  180, 152, 50,  123, 50},
        {186, 175, 1050, 180, 280, 40,  141, 40,  260, 80,  120, 65,  202, 220, 480, 140, 143, 120,
         70,  135, 160,  180, 173, 130, 100, 170, 60,  190, 220, 170, 80,  180, 152, 50,  123, 50},
        {241, 175, 1050, 180, 280, 40,  144, 40,  260, 80,  120, 65,  316, 220, 480, 140, 239, 120,
         70,  135, 160,  180, 290, 130, 100, 170, 60,  190, 220, 170, 80,  180, 177, 50,  131, 50},
        {380, 175, 1050, 180, 280, 40,  150, 40,  260, 80,  120, 65,  600, 220, 480, 140, 475, 120,
         70,  135, 160,  180, 580, 130, 100, 170, 60,  190, 220, 170, 80,  180, 240, 50,  150, 50}};
};
