#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2003's reel math without its scenes: four screens of three reels drawn from one
// strip and table, each paid by machine 2001's rules, for four times the bet. No near miss,
// win control, strategy win, anticipation or flash.
struct ZXKXMultipliersRules {
    static constexpr int kCode = 2003;
    static constexpr int kScreens = 4;

    // One screen's pay from its three codes: machine 2001's rules.
    static PlainFrameRules::Pay pay(const int* codes);
    // Draws the stops of one screen (stops[0..2]). The last raw draw is kept per reel index
    // and shared by the screens, so reel i never repeats the draw of the screen before.
    template <class Gen>
    static void drawScreen(Gen& next31, const int32_t* weights, int32_t total, int32_t* lastDraws,
                           int* stops) {
        for (int reel = 0; reel < 3; ++reel) {
            stops[reel] = PlainFrameRules::drawStop(next31, weights, PlainFrameRules::kStops, total,
                                                    lastDraws[reel]);
        }
    }
    // The same draw by the table of the weights.
    template <class Gen>
    static void drawScreen(Gen& next31, const StopTable& table, int32_t* lastDraws, int* stops) {
        for (int reel = 0; reel < 3; ++reel) {
            stops[reel] = PlainFrameRules::drawStop(next31, table, lastDraws[reel]);
        }
    }
    // The four screens' pays from their stops (screen s at stops[3s..3s+2]) on the strip;
    // each screen's pay into screenPays when given. The sum is the multiple of the bet.
    static int64_t payScreens(const int32_t* strip, const int* stops,
                              PlainFrameRules::Pay* screenPays = nullptr);

    // The strip of every reel of the four screens (2001's but for stop 35) and the weight
    // tables of payout levels 0-4.
    static constexpr int32_t kStrip[36] = {2148, 2101, 2148, 2102, 2148, 2103, 2148, 2104, 2148,
                                           2105, 2148, 2106, 2148, 2107, 2148, 2122, 2148, 2123,
                                           2148, 2127, 2148, 2125, 2148, 2105, 2148, 2122, 2148,
                                           2106, 2148, 2102, 2148, 2107, 2148, 2101, 2148, 2123};
    static constexpr int32_t kWeights[5][36] = {
        {50, 90, 50, 80, 60, 35, 50, 90, 55, 50, 50, 100, 55, 100, 10, 5, 15, 4,
         12, 3,  12, 5,  25, 5,  3,  5,  10, 10, 45, 20,  10, 10,  10, 7, 10, 3},
        {50, 90, 50, 80, 60, 40, 50, 90, 55, 50, 50, 100, 55, 100, 10, 5, 20, 3,
         12, 4,  12, 5,  25, 5,  3,  5,  10, 10, 45, 20,  10, 10,  10, 7, 10, 3},
        {40, 90, 40, 80, 50, 35, 40, 90, 45, 50, 45, 100, 45, 100, 10, 5, 15, 3,
         12, 3,  12, 5,  25, 5,  3,  5,  10, 10, 45, 20,  10, 10,  10, 5, 10, 3},
        {30,  150, 30,  140, 30, 100, 30, 150, 30, 100, 30, 100, 30, 175, 110, 12, 100, 10,
         120, 8,   120, 12,  20, 30,  20, 14,  20, 75,  20, 40,  20, 30,  20,  20, 20,  8},
        {30,  150, 30,  140, 30, 100, 30, 150, 30, 100, 30, 100, 30, 175, 110, 12, 100, 10,
         120, 8,   120, 12,  20, 30,  20, 14,  20, 75,  20, 40,  20, 30,  20,  20, 20,  8}};
};
