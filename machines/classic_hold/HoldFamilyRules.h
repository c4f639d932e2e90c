#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// The hold family's game logic (Fire 2017, Halloween 2022, Freeze 2018): a wild on the line
// locks its reel for the next spins, a draw brings at most one new wild, and a spin without
// one ends the hold. Fire and Halloween share strip, tables and pay; Freeze has its own.
struct HoldFamilyRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    static constexpr int kLevels = PlainFrameRules::kLevels;
    static constexpr int kBlank = PlainFrameRules::kBlank;

    // A pay table of the family's shape. The values are pay factors; wild rows and the three
    // wilds are multiplied by the product of the wilds' multipliers.
    struct Table {
        int (*multiplierOf)(int code);  // above 0 for a wild
        int64_t threeWilds;
        // By symbol: two wilds with it, one wild with a pair of it, three of it.
        int64_t top2101, cherry2117, bar2107, bar2106, bar2105;
        int64_t mixedHigh;  // 2101 with 2117
        int64_t mixedBars;  // 2105-2107 mixed
    };
    static const Table kFireTable;
    static const Table kFreezeTable;

    static const int32_t kFireStrip[kStops];
    static const int32_t kFireWeights[kLevels][kStops];
    static const int32_t kFreezeStrip[kStops];
    static const int32_t kFreezeWeights[kLevels][kStops];

    static int fireMultiplier(int code) { return code == 2122 ? 2 : (code == 2125 ? 5 : 0); }
    static int freezeMultiplier(int code) { return code == 2121 ? 1 : 0; }

    // One line: the factor, the wilds on it and the reels whose sprites are marked (every
    // wild, paying or not, and the symbols that make the pay).
    struct Line {
        int64_t factor = 0;
        int wilds = 0;
        unsigned wildMarks = 0;
        unsigned marks = 0;
    };
    // A code of 0 or the blank is no symbol (a reel without a stop passes as no symbol).
    static Line evaluate(const Table& table, const int* codes);
    static PlainFrameRules::Pay firePay(const int* codes);
    static PlainFrameRules::Pay freezePay(const int* codes);

    // The new wilds of a draw: wilds on the reels that are not locked.
    static int newWilds(const Table& table, const int32_t* strip, const int* stops,
                        const bool* locked);
    // True when a draw can bring no new wild to a reel: some stop a draw reaches is not a
    // wild, so the redraw for two new wilds always ends.
    static bool redrawEnds(const Table& table, const int32_t* strip, const int32_t* weights);
};
