#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// The Free Spinner's game logic (2014): strip, tables and the pay of its line; 2125, 2123
// and 2122 on the line pay nothing but award 5, 3 and 1 free spins.
struct ZXKFreeSpinnerRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    static constexpr int kLevels = PlainFrameRules::kLevels;

    static const int32_t kStrip[kStops];
    static const int32_t kWeights[kLevels][kStops];
    static const int kNearExact[2];
    static const int kNearList[2];

    // The free spins a line symbol awards; 0 for any other code.
    static int freeSpinsOf(int code) {
        return code == 2125 ? 5 : code == 2123 ? 3 : code == 2122 ? 1 : 0;
    }
    // The free spins the three line symbols award together.
    static int freeSpinsOf(const int* codes) {
        return freeSpinsOf(codes[0]) + freeSpinsOf(codes[1]) + freeSpinsOf(codes[2]);
    }
    // The line's pay: a free-spin symbol takes part in no test.
    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second) {
        return first == second && first >= 2102 && first <= 2104;
    }
    static bool flashes(int code, int reelIndex) { return PlainFrameRules::flashes(code, reelIndex); }
};
