/*
 * Decides what a line pays, what the multiplier columns make of that pay, and whether a new column
 * wheel is accepted. evaluate sorts the three codes into wilds, gaps and up to two other symbols,
 * then reads its multiple from a pay list given by the caller. Wilds add no factor there;
 * afterColumns applies the factors to the finished line pay. The wheel functions work on arrays
 * the caller owns, and nothing is kept between calls.
 */
#include "machines/classic_hold/ZXKWildXRules.h"

#include <limits>

// clang-format off
const int32_t ZXKWildXRules::kStrip[kStops] = {
    2148, 2121, 2148, 2107, 2148, 2106, 2148, 2105, 2148, 2103, 2148, 2117,
    2148, 2107, 2148, 2103, 2148, 2105, 2148, 2117, 2148, 2121, 2148, 2117,
    2148, 2121, 2148, 2106, 2148, 2105, 2148, 2107, 2148, 2121, 2148, 2106};

// Levels 1 and 2 lie between level 0 and level 4 and return 92 % and 97 %; level 3 is
// level 4.
const int32_t ZXKWildXRules::kWeights[kLevels][kStops] = {
    {20, 1, 5, 50, 15, 60, 15, 50, 5, 50, 5, 32, 5, 20, 5, 30, 10, 30, 5, 5, 8, 3, 5, 3, 5, 2, 5,
     20, 5, 25, 5, 10, 20, 3, 5, 10},
    {18, 2, 5, 52, 14, 62, 14, 52, 5, 52, 5, 33, 5, 22, 5, 32, 9, 32, 5, 7, 8, 3, 5, 4, 5, 2, 5,
     22, 5, 26, 5, 10, 18, 3, 5, 12},
    {72, 8, 20, 208, 56, 248, 56, 208, 20, 208, 20, 242, 20, 88, 20, 128, 36, 128, 20, 24, 32, 12,
     20, 126, 20, 8, 20, 88, 20, 104, 20, 40, 72, 12, 20, 48},
    {10, 5, 5, 60, 10, 70, 10, 60, 5, 60, 5, 40, 5, 30, 5, 40, 5, 40, 5, 15, 5, 5, 5, 10, 5, 3, 5,
     30, 5, 30, 5, 10, 10, 5, 5, 20},
    {10, 5, 5, 60, 10, 70, 10, 60, 5, 60, 5, 40, 5, 30, 5, 40, 5, 40, 5, 15, 5, 5, 5, 10, 5, 3, 5,
     30, 5, 30, 5, 10, 10, 5, 5, 20}};
// clang-format on

const std::vector<int> ZXKWildXRules::kPayouts = {5000, 30, 10, 2, 7, 5, 3, 1};
const int ZXKWildXRules::kWildCodes[kColumn] = {2131, 2130, 2129, 2127, 2125, 2123, 2122};
// Entry k belongs to entry k of kWildCodes. The weights add up to 123, of which 2131 holds 1 and
// 2122 holds 60.
const int ZXKWildXRules::kWildWeights[kColumn] = {1, 5, 7, 10, 15, 25, 60};
const int ZXKWildXRules::kNearExact[2] = {1, 9};
const int ZXKWildXRules::kNearList[3] = {1, 9, 19};

int ZXKWildXRules::multiplierOf(int code) {
    switch (code) {
        case 2122:
            return 2;
        case 2123:
            return 3;
        case 2125:
            return 5;
        case 2127:
            return 10;
        case 2129:
            return 15;
        case 2130:
            return 20;
        case 2131:
            return 25;
        default:
            // takeWheel checks weights but not codes, so a wheel may hold a code not listed here;
            // the factor 1 leaves the win as it is.
            return 1;
    }
}

namespace {

// The pay entry of a symbol's line: 2103 1, 2117 2, 2107 4, 2106 5, 2105 6; 0 none.
int entryOf(int code) {
    switch (code) {
        case 2103:
            return 1;
        case 2117:
            return 2;
        case 2107:
            return 4;
        case 2106:
            return 5;
        case 2105:
            return 6;
        default:
            return 0;
    }
}

int64_t entry(const std::vector<int>& pays, int index) {
    // Index 0 is shut out because entryOf uses 0 for no line and pays[0] belongs to the three top
    // wilds. A list too short for the index pays 0.
    return index > 0 && index < static_cast<int>(pays.size()) ? pays[size_t(index)] : 0;
}

}  // namespace

PlainFrameRules::Pay ZXKWildXRules::evaluate(const int* codes, const std::vector<int>& pays) {
    PlainFrameRules::Pay result;
    int wilds = 0;
    int s1 = 0, s2 = 0;
    unsigned s1Mark = 0, s2Mark = 0;
    bool gap = false;
    for (int reel = 0; reel < 3; ++reel) {
        const int code = codes[reel];
        if (code == kWild) {
            ++wilds;
            // Wilds are marked at once, so they stay marked on a line that pays nothing.
            result.marks |= 1u << reel;
        } else if (code == 0 || code == PlainFrameRules::kBlank) {
            gap = true;
        } else if (!s1) {
            s1 = code;
            s1Mark = 1u << reel;
        } else {
            s2 = code;
            s2Mark = 1u << reel;
        }
    }
    // With two wilds there is one other symbol, and it fills both places; with three wilds both
    // stay 0.
    if (!s2) {
        s2 = s1;
        s2Mark = s1Mark;
    }
    const unsigned cherries = PlainFrameRules::marksOf(codes, kCherry);
    const int cherryCount = PlainFrameRules::countOf(codes, kCherry);
    if (gap) {
        // A gap leaves two reels at most, so this means two cherries, or a cherry beside a wild.
        // Both pay entry 3, which is 2 in kPayouts.
        if ((cherryCount == 2 && wilds == 0) || (cherryCount >= 1 && wilds >= 1)) {
            result.multiple = entry(pays, 3);
            result.marks |= cherries;
        }
        return result;
    }
    if (wilds >= 2) {
        const int index = entryOf(s1);
        // Three wilds have no s1 and fall to entry 7. With kPayouts they pay 1, and two wilds with
        // 2103 pay 30.
        result.multiple = entry(pays, index ? index : 7);
        result.marks |= s1Mark;
        return result;
    }
    if (wilds == 1) {
        if (s1 == s2) {
            const int index = entryOf(s1);
            result.multiple = entry(pays, index ? index : 7);
            result.marks |= s1Mark | s2Mark;
        } else if (PlainFrameRules::isBar(s1) && PlainFrameRules::isBar(s2)) {
            // Two unlike bars beside the wild take the lowest pay in kPayouts, 1, the same entry
            // as three mixed bars.
            result.multiple = entry(pays, 7);
            result.marks |= s1Mark | s2Mark;
        } else if (s1 == kCherry || s2 == kCherry) {
            // The symbols differ, so one cherry is marked and its neighbour is not.
            result.multiple = entry(pays, 3);
            result.marks |= cherries;
        }
        return result;
    }
    const int a = codes[0];
    const bool three = a == codes[1] && a == codes[2];
    // This comes before the range test, which three equal bars would also pass: three 2107 pay 7
    // by kPayouts, not the 1 of a mixed line.
    if (three && (a == 2103 || a == 2107 || a == 2106 || a == 2105)) {
        result.multiple = entry(pays, entryOf(a));
    } else if (PlainFrameRules::allIn(codes, 2105, 2107)) {
        result.multiple = entry(pays, 7);
    } else if (three && a == kCherry) {
        result.multiple = entry(pays, 2);
    } else if (cherryCount == 2) {
        result.multiple = entry(pays, 3);
        // Returning here keeps the mark on the two cherries, since the line below the chain would
        // mark all three reels.
        result.marks = cherries;
        return result;
    }
    if (result.multiple) result.marks = PlainFrameRules::kAllThree;
    return result;
}

int64_t ZXKWildXRules::afterColumns(int64_t linePay, const int* choices, const int* codes,
                                    const std::vector<int>& pays) {
    // Columns multiply only a paying line, so even three top wilds give 0 here.
    if (linePay == 0) return 0;
    bool allTop = true;
    int64_t win = linePay;
    for (int reel = 0; reel < 3; ++reel) {
        allTop = allTop && choices[reel] >= 0 && codes[choices[reel]] == kTopCode;
        // A reel without a wild has choice -1 and adds no factor. With kWildCodes, a line pay of 7
        // and choices {4, -1, 6} give 7 * 5 * 2 = 70.
        if (choices[reel] >= 0) win *= multiplierOf(codes[choices[reel]]);
    }
    // The top pay replaces the product; if the list has no positive first value, the product
    // stands.
    if (allTop && !pays.empty() && pays[0] > 0) return pays[0];
    return win;
}

int32_t ZXKWildXRules::wheelTotal(const int* weights) {
    int64_t sum = 0;
    for (int k = 0; k < kColumn; ++k) sum += weights[k];
    // The sum is taken in 64 bits so that it cannot wrap before this test; a total that does not
    // fit becomes 0.
    return sum >= 0 && sum <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(sum) : 0;
}

ZXKWildXRules::Wheel ZXKWildXRules::takeWheel(const std::vector<int>& numbers, int* codes,
                                              int* weights) {
    // The list holds the column's codes first and then their weights in the same order, 14 numbers
    // for seven entries.
    if (numbers.size() != 2 * kColumn) return Wheel::Refused;
    int64_t sum = 0;
    for (int k = 0; k < kColumn; ++k) {
        const int weight = numbers[size_t(kColumn + k)];
        // Every refusal happens before the first write, so a refused wheel leaves the caller's
        // codes and weights as they were.
        if (weight < 0) return Wheel::Refused;
        sum += weight;
    }
    // The choice has no redraw, so one value is enough; none, or past 32 bits, is not.
    if (sum < 1 || sum > std::numeric_limits<int32_t>::max()) return Wheel::Refused;
    bool same = true;
    for (int k = 0; k < kColumn; ++k) {
        // Each entry is compared before it is overwritten; the other way round every wheel would
        // count as the same.
        same = same && codes[k] == numbers[size_t(k)] && weights[k] == numbers[size_t(kColumn + k)];
        codes[k] = numbers[size_t(k)];
        weights[k] = numbers[size_t(kColumn + k)];
    }
    return same ? Wheel::Same : Wheel::Taken;
}
