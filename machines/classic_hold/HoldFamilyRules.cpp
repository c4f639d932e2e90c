/*
 * Turns three symbol codes into a pay factor and sprite marks, and answers two questions about
 * wilds for the hold draw. The strips map a stop to a code, and the weight rows give that same
 * stop its share of the draw. One evaluator serves both tables, so Fire and Freeze differ in data
 * and wild multipliers, not in logic. The functions keep no state; the locks belong to the caller.
 */
#include "machines/classic_hold/HoldFamilyRules.h"

#include "machines/classic_hold/ClassicFrameRules.h"

// clang-format off
const int32_t HoldFamilyRules::kFireStrip[kStops] = {
    2101, 2148, 2122, 2148, 2105, 2148, 2106, 2148, 2107, 2148, 2117, 2148,
    2125, 2148, 2107, 2148, 2101, 2148, 2117, 2148, 2101, 2148, 2122, 2148,
    2106, 2148, 2117, 2148, 2105, 2148, 2107, 2148, 2106, 2148, 2105, 2148};

// Rows 1-3 move from row 0 towards row 4 (mostly the fire stops 2, 12 and 22) until they
// return 92 %, 97 % and 140 %, as the tables' names say.
const int32_t HoldFamilyRules::kFireWeights[kLevels][kStops] = {
    {2000, 700, 800, 800, 4500, 300, 4000, 500, 3500, 450, 5000, 750, 100, 800, 3500, 300, 1000,
     500, 3200, 500, 5700, 800, 750, 700, 4500, 400, 4500, 400, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 695, 832, 786, 4500, 300, 4000, 495, 3500, 450, 5000, 750, 154, 800, 3500, 295, 1000,
     491, 3200, 495, 5700, 795, 766, 700, 4500, 395, 4500, 391, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 692, 853, 777, 4500, 300, 4000, 492, 3500, 450, 5000, 750, 191, 800, 3500, 292, 1000,
     485, 3200, 492, 5700, 792, 777, 700, 4500, 392, 4500, 385, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 669, 1016, 707, 4500, 300, 4000, 469, 3500, 450, 5000, 750, 471, 800, 3500, 269, 1000,
     438, 3200, 469, 5700, 769, 858, 700, 4500, 369, 4500, 338, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 600, 1500, 500, 4500, 300, 4000, 400, 3500, 450, 5000, 750, 1300, 800, 3500, 200, 1000,
     300, 3200, 400, 5700, 700, 1100, 700, 4500, 300, 4500, 200, 5000, 450, 3000, 300, 4200, 200,
     4800, 200}};

// Matches kFireStrip except at stops 2, 12 and 22: the wild 2121 stands at 2 and 22, and stop 12
// is a plain 2101. The weight columns follow these positions, so moving a symbol also changes how
// often it is drawn.
const int32_t HoldFamilyRules::kFreezeStrip[kStops] = {
    2101, 2148, 2121, 2148, 2105, 2148, 2106, 2148, 2107, 2148, 2117, 2148,
    2101, 2148, 2107, 2148, 2101, 2148, 2117, 2148, 2101, 2148, 2121, 2148,
    2106, 2148, 2117, 2148, 2105, 2148, 2107, 2148, 2106, 2148, 2105, 2148};

// Rows 1 and 2 raise row 0's freeze stops 2 and 22 to return 92 % and 97 %; row 3 lowers
// its blanks to return 140 %.
const int32_t HoldFamilyRules::kFreezeWeights[kLevels][kStops] = {
    {2000, 2000, 400, 1000, 1500, 800, 3500, 800, 3000, 800, 4000, 800, 1200, 1000, 3000, 800,
     800, 1000, 3500, 1000, 5700, 2000, 300, 2000, 3500, 1000, 4000, 500, 4000, 1000, 3000, 1000,
     3000, 200, 5000, 2000},
    {2000, 2000, 985, 1000, 1500, 800, 3500, 800, 3000, 800, 4000, 800, 1200, 1000, 3000, 800,
     800, 1000, 3500, 1000, 5700, 2000, 885, 2000, 3500, 1000, 4000, 500, 4000, 1000, 3000, 1000,
     3000, 200, 5000, 2000},
    {2000, 2000, 1086, 1000, 1500, 800, 3500, 800, 3000, 800, 4000, 800, 1200, 1000, 3000, 800,
     800, 1000, 3500, 1000, 5700, 2000, 986, 2000, 3500, 1000, 4000, 500, 4000, 1000, 3000, 1000,
     3000, 200, 5000, 2000},
    {2000, 383, 400, 191, 1500, 153, 3500, 153, 3000, 153, 4000, 153, 1200, 191, 3000, 153, 800,
     191, 3500, 191, 5700, 383, 300, 383, 3500, 191, 4000, 96, 4000, 191, 3000, 191, 3000, 38,
     5000, 383},
    {3000, 20, 5000, 10, 9000, 10, 11000, 10, 10500, 10, 11000, 10, 7200, 20, 9000, 10, 7000,
     20, 9500, 20, 12000, 25, 6000, 10, 15500, 10, 15000, 5, 15000, 5, 18000, 5, 18200, 1,
     30000, 1}};
// clang-format on

const HoldFamilyRules::Table HoldFamilyRules::kFireTable = {fireMultiplier, 20, 20, 10, 5, 3, 2,
                                                            2, 1};
// The wild's multiplier is 1 here, so it substitutes without raising the pay: two wilds with a
// 2107 give 15 * 1 * 1 = 15, while two 2122 with a 2107 in the Fire table give 5 * 2 * 2 = 20.
const HoldFamilyRules::Table HoldFamilyRules::kFreezeTable = {freezeMultiplier, 200, 50, 25, 15,
                                                              10, 5, 4, 2};

namespace {

// Returns 0 for a code without a row of its own, so a wild's multiplier cannot turn such a symbol
// into a pay.
int64_t symbolValue(const HoldFamilyRules::Table& table, int code) {
    switch (code) {
        case 2101:
            return table.top2101;
        case 2117:
            return table.cherry2117;
        case 2107:
            return table.bar2107;
        case 2106:
            return table.bar2106;
        case 2105:
            return table.bar2105;
        default:
            return 0;
    }
}

bool isHigh(int code) { return code == 2101 || code == 2117; }

// A pair of different symbols with a wild: both high, or both bars.
int64_t mixedValue(const HoldFamilyRules::Table& table, int a, int b) {
    if (isHigh(a) && isHigh(b)) return table.mixedHigh;
    if (PlainFrameRules::isBar(a) && PlainFrameRules::isBar(b)) return table.mixedBars;
    return 0;
}

}  // namespace

// Sorts the reels into wilds, other symbols and gaps in one pass, then picks the pay by the number
// of wilds. With Fire codes 2122, 2107, 2125 the product is 2 * 5 = 10 and the one other symbol is
// worth 5, so the factor is 50 and all three reels are marked.
HoldFamilyRules::Line HoldFamilyRules::evaluate(const Table& table, const int* codes) {
    Line line;
    int64_t product = 1;
    int others[2] = {0, 0};
    unsigned otherMarks[2] = {0, 0};
    int otherCount = 0;
    bool gap = false;
    for (int reel = 0; reel < 3; ++reel) {
        const int code = codes[reel];
        if (code == 0 || code == kBlank) {
            gap = true;
            continue;
        }
        // 0 means not a wild, so a table has to return at least 1 for its wilds, even for one that
        // multiplies nothing.
        if (const int multiplier = table.multiplierOf(code)) {
            ++line.wilds;
            product *= multiplier;
            line.wildMarks |= 1u << reel;
            continue;
        }
        if (otherCount < 2) {
            others[otherCount] = code;
            otherMarks[otherCount] = 1u << reel;
        }
        ++otherCount;
    }
    // Wilds keep their marks on a losing line too; HoldMachine locks its reels from wildMarks, not
    // from marks.
    line.marks = line.wildMarks;
    if (line.wilds == 3) {
        line.factor = table.threeWilds * product;
    } else if (line.wilds == 2) {
        line.factor = otherCount == 1 ? symbolValue(table, others[0]) * product : 0;
        if (line.factor) line.marks |= otherMarks[0];
    } else if (line.wilds == 1) {
        // A gap leaves otherCount at 1, so a wild with a single symbol does not pay.
        if (otherCount == 2) {
            const int64_t value = others[0] == others[1] ? symbolValue(table, others[0])
                                                         : mixedValue(table, others[0], others[1]);
            line.factor = value * product;
        }
        if (line.factor) line.marks |= otherMarks[0] | otherMarks[1];
    } else if (!gap) {
        const int a = codes[0], b = codes[1], c = codes[2];
        // Equal symbols have to be tested before the mixed rules, which they would satisfy as
        // well: three 2101 pay 20 in the Fire table, not the 2 of mixedHigh.
        if (a == b && b == c && (a == 2101 || a == 2117)) {
            line.factor = symbolValue(table, a);
        } else if (isHigh(a) && isHigh(b) && isHigh(c)) {
            line.factor = table.mixedHigh;
        } else if (a == b && b == c) {
            line.factor = symbolValue(table, a);
        } else if (PlainFrameRules::allIn(codes, 2105, 2107)) {
            line.factor = table.mixedBars;
        }
        if (line.factor) line.marks = PlainFrameRules::kAllThree;
    }
    return line;
}

PlainFrameRules::Pay HoldFamilyRules::firePay(const int* codes) {
    const Line line = evaluate(kFireTable, codes);
    return {line.factor, line.marks};
}

PlainFrameRules::Pay HoldFamilyRules::freezePay(const int* codes) {
    const Line line = evaluate(kFreezeTable, codes);
    return {line.factor, line.marks};
}

// A wild on a locked reel came with an earlier spin and is not counted; a null locked means no
// reel is held. Stops outside the strip are ignored.
int HoldFamilyRules::newWilds(const Table& table, const int32_t* strip, const int* stops,
                              const bool* locked) {
    int count = 0;
    for (int reel = 0; reel < 3; ++reel) {
        if (locked && locked[reel]) continue;
        const int stop = stops[reel];
        if (stop >= 0 && stop < kStops && table.multiplierOf(strip[stop])) ++count;
    }
    return count;
}

// A single reachable stop without a wild is enough, since an unlocked reel can land there on a
// redraw. With a row that reaches only wilds, two unlocked reels would bring two new wilds on
// every attempt.
bool HoldFamilyRules::redrawEnds(const Table& table, const int32_t* strip,
                                 const int32_t* weights) {
    for (int stop = 0; stop < kStops; ++stop) {
        if (!table.multiplierOf(strip[stop]) &&
            ClassicFrameRules::reachable(weights, kStops, stop))
            return true;
    }
    return false;
}
