#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"

// The Free Spins machine's game logic (2012): two strips and two table sets, the nine lines
// of its three-by-three grid and their pay, the scatter trigger, the wild draw of the free
// spins and the wild tables the server sends.
struct ZXKFreeSpinsRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    static constexpr int kLevels = PlainFrameRules::kLevels;
    static constexpr int kLines = 9;
    static constexpr int kScatter = 2118;
    static constexpr int kWild = 2119;
    static constexpr int kThreeWilds = 800;
    // A spin that brings the scatters sets the free spins left to 6; five are played.
    static constexpr int kFreeSpinsLeft = 6;

    static const int32_t kStrip[kStops];
    static const int32_t kWildStrip[kStops];
    static const int32_t kWeights[kLevels][kStops];
    static const int32_t kWildWeights[kLevels][kStops];
    // Per line the row (0 bottom, 1 middle, 2 top) it takes on reels 0, 1 and 2.
    static const int kLineRows[kLines][3];

    // A grid: per reel, the codes of rows 0, 1 and 2.
    using Grid = int[3][3];
    // The grid of three stops on a strip: stop - 1, stop, stop + 1 wrapping.
    static void gridOf(const int32_t* strip, const int* stops, Grid grid);
    // The line's codes, reel order.
    static void lineOf(const Grid grid, int line, int* codes);

    // One line's pay in bets; threeWilds is set by a line of three wilds.
    static int64_t linePay(const int* codes, bool& threeWilds);
    struct Lines {
        int64_t pay = 0;               // summed over the lines, in bets
        std::vector<int> winning;      // the paying lines in line order
        bool threeWilds = false;       // the evaluation stopped after a three-wild line
    };
    static Lines evaluate(const Grid grid);
    // One line's pay as the frame's profile asks it.
    static PlainFrameRules::Pay pay(const int* codes) {
        bool threeWilds = false;
        PlainFrameRules::Pay line;
        line.multiple = linePay(codes, threeWilds);
        line.marks = line.multiple ? PlainFrameRules::kAllThree : 0;
        return line;
    }
    static int scatters(const Grid grid);

    // "bonus_wheel_array": five wild tables of 36, split at "," and "|".
    enum class Tables {
        Same,     // the tables the machine holds
        Taken,    // new weights
        Refused,  // not 180 numbers, or a table no draw can use: the tables stay
    };
    static Tables takeWildTables(const std::vector<int>& numbers, int32_t (*tables)[kStops]);
};
