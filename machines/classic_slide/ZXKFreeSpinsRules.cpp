/*
 * Turns reel stops into pay. gridOf cuts a three-by-three grid of codes out of a strip, lineOf
 * reads one line off it, linePay prices that line and evaluate adds the lines up. These functions
 * keep no state between calls, so the same path serves both strips, and a grid may be altered by
 * its owner before it is evaluated. takeWildTables stands apart from that path: it checks a flat
 * list of weights and copies it into tables the caller owns.
 */
#include "machines/classic_slide/ZXKFreeSpinsRules.h"

namespace {

constexpr int B = PlainFrameRules::kBlank;
constexpr int S = ZXKFreeSpinsRules::kScatter;
constexpr int W = ZXKFreeSpinsRules::kWild;

// Pay in bets for three equal codes. linePay also reads it when wilds complete the three, so a
// change here moves both.
const PlainFrameRules::CodeValue kThree[] = {{2102, 20}, {2103, 10}, {2104, 8},
                                             {2105, 3},  {2106, 4},  {2107, 5}};

bool isHigh(int code) { return code >= 2102 && code <= 2104; }
bool isLow(int code) { return code >= 2105 && code <= 2107; }
// 2102 with 2105, 2103 with 2106, 2104 with 2107.
bool sameFamily(int a, int b) {
    // Works in either order. Two equal codes are no family, but linePay has dealt with those
    // before it asks.
    return (isHigh(a) && b == a + 3) || (isHigh(b) && a == b + 3);
}
// All three of the pair, with the high one at least once.
bool familyMix(const int* codes, int high) {
    // The low code is the high one plus 3, so 2102, 2105, 2105 counts 1 + 2 and passes, while
    // three 2105 count no high one and fail.
    return PlainFrameRules::countOf(codes, high) >= 1 &&
           PlainFrameRules::countOf(codes, high) + PlainFrameRules::countOf(codes, high + 3) == 3;
}

}  // namespace

// Scatters sit at stops 13, 19, 27 and 35. A reel shows three neighbouring stops, so it can show
// one scatter at most, and three on this strip's grid mean one per reel. Scatters placed one or
// two stops apart would break that.
const int32_t ZXKFreeSpinsRules::kStrip[kStops] = {
    B, 2104, B, 2102, B, 2103, B, 2107, B, 2106, B, 2105, 2107, S, B, 2103, B, 2107,
    2104, S, B, 2106, B, 2105, B, 2104, 2105, S, B, 2107, B, 2102, B, 2105, 2103, S};

// The only wild is at stop 13, so it shows in the top row at stop 12, the middle row at 13 and the
// bottom row at 14.
const int32_t ZXKFreeSpinsRules::kWildStrip[kStops] = {
    B, 2104, B, 2107, B, 2106, B, 2105, B, 2102, B, 2103, B, W, B, 2107, B, 2106,
    B, 2105, B, 2103, B, 2104, B, 2102, B, 2105, B, 2107, B, 2103, B, 2107, B, 2106};

// Levels 1 and 2 are ours: level 0 with the scatters and the high symbols a little more often.
const int32_t ZXKFreeSpinsRules::kWeights[kLevels][kStops] = {
    {1, 6500, 1, 6000, 1, 7000, 1, 3000, 1, 9000, 1, 6000, 3000, 4500, 0, 800, 1, 400,
     1500, 5000, 0, 6500, 1, 1500, 1, 1500, 1500, 4600, 0, 2000, 1, 3200, 1, 1500, 2000, 4725},
    {1, 6700, 1, 6200, 1, 7100, 1, 3000, 1, 9000, 1, 6000, 3000, 4700, 0, 850, 1, 420,
     1500, 5200, 0, 6500, 1, 1500, 1, 1500, 1500, 4800, 0, 2000, 1, 3300, 1, 1500, 2000, 4900},
    {1, 6900, 1, 6400, 1, 7200, 1, 3000, 1, 9000, 1, 6000, 3000, 4900, 0, 900, 1, 440,
     1500, 5400, 0, 6500, 1, 1500, 1, 1500, 1500, 5000, 0, 2000, 1, 3400, 1, 1500, 2000, 5100},
    {1, 55500, 1, 55000, 1, 56000, 0, 51000, 0, 75000, 0, 54000, 51000, 75000, 0, 49000, 1, 47800,
     50000, 75000, 0, 54500, 1, 51500, 1, 50000, 49500, 75000, 0, 50000, 1, 53500, 1, 49500, 51000,
     75000},
    {1, 55500, 1, 55000, 1, 56000, 0, 51000, 0, 75000, 0, 54000, 51000, 75000, 0, 49000, 1, 47800,
     50000, 75000, 0, 54500, 1, 51500, 1, 50000, 49500, 75000, 0, 50000, 1, 53500, 1, 49500, 51000,
     75000},
};

// Entry n weighs stop n of kWildStrip, so strip and weights must be edited together. The wild's
// entry, 13, is 200 in levels 0 to 2 and 7000 in levels 3 and 4.
const int32_t ZXKFreeSpinsRules::kWildWeights[kLevels][kStops] = {
    {100, 3000, 100, 3000, 100, 4000, 100, 4000, 500, 3000, 500, 2500, 1, 200, 1, 1000, 100, 1500,
     100, 2000, 100, 2000, 100, 2500, 100, 500, 100, 1000, 100, 800, 100, 300, 100, 500, 100, 500},
    {100, 3000, 100, 3000, 100, 4000, 100, 4000, 500, 3000, 500, 2500, 1, 200, 1, 1000, 100, 1500,
     100, 2000, 100, 2000, 100, 2500, 100, 500, 100, 1000, 100, 800, 100, 300, 100, 500, 100, 500},
    {100, 3000, 100, 3000, 100, 4000, 100, 4000, 500, 3000, 500, 2500, 1, 200, 1, 1000, 100, 1500,
     100, 2000, 100, 2000, 100, 2500, 100, 500, 100, 1000, 100, 800, 100, 300, 100, 500, 100, 500},
    {1, 3000, 1, 3000, 1, 4000, 1, 4000, 1, 10000, 1, 2500, 1, 7000, 1, 1000, 1, 1500,
     1, 2000, 1, 2000, 1, 2500, 1, 1500, 1, 2000, 1, 1800, 1, 1300, 1, 1500, 1, 1500},
    {1, 3000, 1, 3000, 1, 4000, 1, 4000, 1, 10000, 1, 2500, 1, 7000, 1, 1000, 1, 1500,
     1, 2000, 1, 2000, 1, 2500, 1, 1500, 1, 2000, 1, 1800, 1, 1300, 1, 1500, 1, 1500},
};

// The order matters: a row's index is the line number evaluate reports, and lines after a
// three-wild line are not looked at.
const int ZXKFreeSpinsRules::kLineRows[kLines][3] = {
    {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}, {1, 0, 1}, {1, 2, 1}, {0, 1, 0}, {2, 1, 2}};

void ZXKFreeSpinsRules::gridOf(const int32_t* strip, const int* stops, Grid grid) {
    for (int reel = 0; reel < 3; ++reel) {
        // Adding kStops keeps the index from going negative: stop 0 gives 35 for row 0, and stop
        // 35 gives 0 for row 2.
        for (int row = 0; row < 3; ++row)
            grid[reel][row] = strip[(stops[reel] - 1 + row + kStops) % kStops];
    }
}

void ZXKFreeSpinsRules::lineOf(const Grid grid, int line, int* codes) {
    for (int reel = 0; reel < 3; ++reel) codes[reel] = grid[reel][kLineRows[line][reel]];
}

int64_t ZXKFreeSpinsRules::linePay(const int* codes, bool& threeWilds) {
    bool blank = false;
    // x takes the first code that is not wild and y the last one after it. With one wild they are
    // the two other codes; with two wilds y stays 0.
    int wilds = 0, x = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        if (codes[i] == B || codes[i] <= 0) blank = true;
        if (codes[i] == W) {
            ++wilds;
        } else if (!x) {
            x = codes[i];
        } else {
            y = codes[i];
        }
    }
    if (wilds > 0) {
        // A wild beside a blank pays nothing.
        if (blank) return 0;
        if (wilds == 3) {
            threeWilds = true;
            return kThreeWilds;
        }
        // Has to come before the mixed cases: 2103, wild, 2103 pays 10 here, but would pay only 5
        // as two high codes.
        if (wilds == 2 || x == y) return PlainFrameRules::valueOf(kThree, x);
        if (isHigh(x) && isHigh(y)) return 5;
        if (isLow(x) && isLow(y)) return 1;
        return sameFamily(x, y) ? 2 : 0;
    }
    // Equal codes also pass the range tests below, so they go first: three 2105 pay 3, not 1.
    if (const int64_t three = PlainFrameRules::threeOfAKind(codes, kThree)) {
        // Three 2105 pay after the family mixes, which they are not.
        return three;
    }
    if (PlainFrameRules::allIn(codes, 2102, 2104)) return 5;
    // 2102, 2105, 2102 pays 2. Mixing families, as in 2102, 2106, 2106, falls through to nothing.
    if (familyMix(codes, 2104) || familyMix(codes, 2103) || familyMix(codes, 2102)) return 2;
    if (PlainFrameRules::allIn(codes, 2105, 2107)) return 1;
    return 0;
}

ZXKFreeSpinsRules::Lines ZXKFreeSpinsRules::evaluate(const Grid grid) {
    Lines lines;
    for (int line = 0; line < kLines && !lines.threeWilds; ++line) {
        int codes[3];
        lineOf(grid, line, codes);
        const int64_t pay = linePay(codes, lines.threeWilds);
        if (pay <= 0) continue;
        lines.pay += pay;
        lines.winning.push_back(line);
    }
    return lines;
}

int ZXKFreeSpinsRules::scatters(const Grid grid) {
    int count = 0;
    for (int reel = 0; reel < 3; ++reel) {
        for (int row = 0; row < 3; ++row) count += grid[reel][row] == S;
    }
    return count;
}

ZXKFreeSpinsRules::Tables ZXKFreeSpinsRules::takeWildTables(const std::vector<int>& numbers,
                                                            int32_t (*tables)[kStops]) {
    if (numbers.size() != size_t(kLevels * kStops)) return Tables::Refused;
    // Every level is checked before anything is written, so a bad last table cannot leave the
    // first ones replaced.
    for (int level = 0; level < kLevels; ++level) {
        if (!PlainFrameRules::isSoundTable(&numbers[size_t(level * kStops)], kStops))
            return Tables::Refused;
    }
    bool same = true;
    for (int level = 0; level < kLevels; ++level) {
        for (int stop = 0; stop < kStops; ++stop) {
            const int32_t value = numbers[size_t(level * kStops + stop)];
            // Compares with the old weight before the next statement overwrites it; in the other
            // order the answer would be Same every time.
            same = same && tables[level][stop] == value;
            tables[level][stop] = value;
        }
    }
    return same ? Tables::Same : Tables::Taken;
}
