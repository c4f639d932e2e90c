#pragma once

#include <cstdint>
#include <string>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2020's reel math without its scene: reels 1 and 2 on one strip with a wild 2119,
// and a third reel of multipliers (2121 x1 to 2125 x5) with a strip and five weight tables of
// its own, which the server may replace. Blanks stand on the odd stops; no near miss, no
// anticipation.
struct ZXKCrystalSlotRules {
    static constexpr int kCode = 2020;
    static constexpr int kWild = 2119;

    // The line's pay from its codes: reels 1 and 2 from the first strip, reel 3 from the
    // third reel's.
    static PlainFrameRules::Pay pay(const int* codes);
    static bool flashes(int code, int reelIndex) {
        return PlainFrameRules::flashes(code, reelIndex);
    }

    // The server's "bonus_wheel_array": 180 values, value k for level k / 36, stop k % 36 of
    // the third reel's tables. Each level passes the table check on its own; a refused level
    // keeps its table. Any other count writes nothing. True when the diagnostic marker is due:
    // a count other than 180 or any value that differs from the one held.
    static bool takeBonusWheel(const std::string& text, int32_t (*thirdTables)[45]);

    // Reels 1 and 2: the strip and the weight tables of payout levels 0-4, then the third
    // reel's strip and tables (the tuning file holds none of the latter).
    static constexpr int32_t kStrip[36] = {2107, 2148, 2102, 2148, 2106, 2148, 2105, 2148, 2119,
                                           2148, 2107, 2148, 2102, 2148, 2106, 2148, 2105, 2148,
                                           2119, 2148, 2107, 2148, 2106, 2148, 2105, 2148, 2119,
                                           2148, 2102, 2148, 2106, 2148, 2105, 2148, 2119, 2148};
    static constexpr int32_t kWeights[5][36] = {
        {1500, 55,  750, 150, 1500, 100, 2000, 50,  100,  50,  800,  40,
         1000, 50,  250, 100, 1100, 50,  80,   80,  1000, 200, 1600, 50,
         1250, 500, 10,  50,  1200, 170, 1200, 200, 700,  500, 15,   50},
        {2200, 55,  750, 150, 1500, 100, 2000, 50,  100,  50,  800,  40,
         1700, 50,  250, 100, 1100, 50,  80,   80,  1000, 200, 1600, 50,
         1250, 500, 10,  50,  1200, 170, 1200, 200, 700,  500, 15,   50},
        {2200, 55,  750, 150, 1500, 100, 2000, 50,  100,  50,  800,  40,
         2100, 50,  250, 100, 1100, 50,  80,   80,  1500, 200, 1600, 50,
         1250, 500, 10,  50,  1200, 170, 1200, 200, 700,  500, 15,   50},
        {2200, 55,  750, 150, 1500, 100, 2000, 50,  100,  50,  800,  40,
         2100, 50,  250, 100, 1100, 50,  80,   80,  1500, 200, 1600, 50,
         1250, 500, 10,  50,  1200, 170, 1200, 200, 700,  500, 15,   50},
        {3200, 55, 750, 150, 2500, 100, 2000, 50,  300,  50, 800,  40,
         2300, 50, 250, 100, 1100, 50,  160,  80,  1500, 50, 1600, 50,
         1250, 50, 100, 50,  2200, 30,  1200, 200, 700,  40, 15,   50}};
    static constexpr int32_t kThirdStrip[36] = {
        2121, 2148, 2123, 2148, 2122, 2148, 2124, 2148, 2121, 2148, 2123, 2148,
        2122, 2148, 2124, 2148, 2121, 2148, 2123, 2148, 2122, 2148, 2125, 2148,
        2121, 2148, 2123, 2148, 2122, 2148, 2121, 2148, 2124, 2148, 2125, 2148};
    static constexpr int32_t kThirdWeights[5][36] = {
        {1000, 500, 70, 150, 170, 250, 100, 60,  125, 500, 150, 150, 40,  20,  30,  100, 60, 50,
         100,  80,  35, 150, 65,  900, 225, 600, 50,  250, 200, 150, 500, 200, 180, 150, 30, 600},
        {1000, 500, 70, 150, 170, 250, 100, 60,  125, 500, 150, 150, 40,  20,  50,  100, 60, 50,
         100,  80,  35, 150, 65,  900, 225, 600, 50,  250, 200, 150, 500, 200, 180, 150, 30, 600},
        {1000, 500, 70, 150, 170, 250, 100, 60,  125, 500, 150, 150, 40,  20,  50,  100, 60, 50,
         100,  80,  35, 150, 65,  900, 225, 600, 50,  250, 200, 150, 500, 200, 180, 150, 30, 600},
        {1000, 500, 70, 150, 170, 250, 250, 60,  125, 500, 150, 150, 40,  20,  220, 100, 60,  50,
         100,  80,  35, 150, 220, 900, 225, 600, 50,  250, 200, 150, 500, 200, 720, 150, 200, 350},
        {1000, 500, 400, 150, 170, 250, 500, 60,  125, 500, 150, 150, 40,  20,  320, 100, 60,  50,
         100,  80,  35,  150, 450, 50,  225, 600, 50,  250, 200, 150, 500, 200, 720, 150, 340, 50}};
    static constexpr int64_t kWildPairPays[6] = {0, 100, 200, 300, 600, 1000};
};
