#include "machines/classic_hold/HoldFamilyRules.h"

#include "machines/classic_hold/ClassicFrameRules.h"

// clang-format off
const int32_t HoldFamilyRules::kFireStrip[kStops] = {
    2101, 2148, 2122, 2148, 2105, 2148, 2106, 2148, 2107, 2148, 2117, 2148,
    2125, 2148, 2107, 2148, 2101, 2148, 2117, 2148, 2101, 2148, 2122, 2148,
    2106, 2148, 2117, 2148, 2105, 2148, 2107, 2148, 2106, 2148, 2105, 2148};

// Rows 1-3 step the fire stops 2, 12 and 22 from row 0's weights to row 4's.
const int32_t HoldFamilyRules::kFireWeights[kLevels][kStops] = {
    {2000, 700, 800, 800, 4500, 300, 4000, 500, 3500, 450, 5000, 750, 100, 800, 3500, 300, 1000,
     500, 3200, 500, 5700, 800, 750, 700, 4500, 400, 4500, 400, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 700, 975, 800, 4500, 300, 4000, 500, 3500, 450, 5000, 750, 400, 800, 3500, 300, 1000,
     500, 3200, 500, 5700, 800, 838, 700, 4500, 400, 4500, 400, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 650, 1150, 650, 4500, 300, 4000, 450, 3500, 450, 5000, 750, 700, 800, 3500, 250, 1000,
     400, 3200, 450, 5700, 750, 925, 700, 4500, 350, 4500, 300, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 600, 1325, 500, 4500, 300, 4000, 400, 3500, 450, 5000, 750, 1000, 800, 3500, 200, 1000,
     300, 3200, 400, 5700, 700, 1013, 700, 4500, 300, 4500, 200, 5000, 450, 3000, 300, 4200, 200,
     4800, 200},
    {2000, 600, 1500, 500, 4500, 300, 4000, 400, 3500, 450, 5000, 750, 1300, 800, 3500, 200, 1000,
     300, 3200, 400, 5700, 700, 1100, 700, 4500, 300, 4500, 200, 5000, 450, 3000, 300, 4200, 200,
     4800, 200}};

const int32_t HoldFamilyRules::kFreezeStrip[kStops] = {
    2101, 2148, 2121, 2148, 2105, 2148, 2106, 2148, 2107, 2148, 2117, 2148,
    2101, 2148, 2107, 2148, 2101, 2148, 2117, 2148, 2101, 2148, 2121, 2148,
    2106, 2148, 2117, 2148, 2105, 2148, 2107, 2148, 2106, 2148, 2105, 2148};

// Rows 1 and 2 raise the freeze stops 2 and 22 a little over row 0; row 3 halves its blanks.
const int32_t HoldFamilyRules::kFreezeWeights[kLevels][kStops] = {
    {2000, 2000, 400, 1000, 1500, 800, 3500, 800, 3000, 800, 4000, 800, 1200, 1000, 3000, 800,
     800, 1000, 3500, 1000, 5700, 2000, 300, 2000, 3500, 1000, 4000, 500, 4000, 1000, 3000, 1000,
     3000, 200, 5000, 2000},
    {2000, 2000, 450, 1000, 1500, 800, 3500, 800, 3000, 800, 4000, 800, 1200, 1000, 3000, 800,
     800, 1000, 3500, 1000, 5700, 2000, 350, 2000, 3500, 1000, 4000, 500, 4000, 1000, 3000, 1000,
     3000, 200, 5000, 2000},
    {2000, 1900, 500, 950, 1500, 800, 3500, 800, 3000, 800, 4000, 800, 1200, 950, 3000, 800,
     800, 950, 3500, 950, 5700, 1900, 400, 1900, 3500, 950, 4000, 500, 4000, 950, 3000, 950,
     3000, 200, 5000, 1900},
    {2000, 1000, 400, 500, 1500, 400, 3500, 400, 3000, 400, 4000, 400, 1200, 500, 3000, 400,
     800, 500, 3500, 500, 5700, 1000, 300, 1000, 3500, 500, 4000, 250, 4000, 500, 3000, 500,
     3000, 100, 5000, 1000},
    {3000, 20, 5000, 10, 9000, 10, 11000, 10, 10500, 10, 11000, 10, 7200, 20, 9000, 10, 7000,
     20, 9500, 20, 12000, 25, 6000, 10, 15500, 10, 15000, 5, 15000, 5, 18000, 5, 18200, 1,
     30000, 1}};
// clang-format on

const HoldFamilyRules::Table HoldFamilyRules::kFireTable = {fireMultiplier, 20, 20, 10, 5, 3, 2,
                                                            2, 1};
const HoldFamilyRules::Table HoldFamilyRules::kFreezeTable = {freezeMultiplier, 200, 50, 25, 15,
                                                              10, 5, 4, 2};

namespace {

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
    line.marks = line.wildMarks;
    if (line.wilds == 3) {
        line.factor = table.threeWilds * product;
    } else if (line.wilds == 2) {
        line.factor = otherCount == 1 ? symbolValue(table, others[0]) * product : 0;
        if (line.factor) line.marks |= otherMarks[0];
    } else if (line.wilds == 1) {
        if (otherCount == 2) {
            const int64_t value = others[0] == others[1] ? symbolValue(table, others[0])
                                                         : mixedValue(table, others[0], others[1]);
            line.factor = value * product;
        }
        if (line.factor) line.marks |= otherMarks[0] | otherMarks[1];
    } else if (!gap) {
        const int a = codes[0], b = codes[1], c = codes[2];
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

bool HoldFamilyRules::redrawEnds(const Table& table, const int32_t* strip,
                                 const int32_t* weights) {
    for (int stop = 0; stop < kStops; ++stop) {
        if (!table.multiplierOf(strip[stop]) &&
            ClassicFrameRules::reachable(weights, kStops, stop))
            return true;
    }
    return false;
}
