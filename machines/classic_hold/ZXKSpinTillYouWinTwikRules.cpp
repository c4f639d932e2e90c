/*
 * Prices a line for machine 2015 and judges whether its first two reels raise anticipation. Wild
 * factors come from the rules of 2013, so a change there changes the pays here too. A line cut by
 * a blank goes to a separate count in which cherries can still pay, and the others are sorted by
 * their number of wilds.
 */
#include "machines/classic_hold/ZXKSpinTillYouWinTwikRules.h"

#include "machines/classic_hold/SpinSeriesRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"

namespace {

using Frame = PlainFrameRules;

constexpr int kCherry = 2117;
// Used for lines with wilds; the tests at the end of pay repeat these values as literals, so a
// changed pay has to be changed in both places.
constexpr Frame::CodeValue kValues[] = {{2102, 45}, {kCherry, 20}, {2101, 12},
                                        {2107, 10}, {2106, 7},     {2105, 5}};

bool isWild(int code) {
    return code == 2122 || code == 2123;
}

bool isBar(int code) {
    return code == 2101 || Frame::isBar(code);
}

bool oneOrFive(int code) {
    return code == 2101 || code == 2105;
}

// A line with a blank, counted again whole: cherries with a spin symbol, two cherries, a
// cherry beside a 2122 or a 2123.
Frame::Pay blankLine(const int* codes) {
    // Gathered from all three reels, so wilds, cherries and spin symbols are marked even when the
    // line pays 0.
    const unsigned marks = Frame::marksOf(codes, kCherry) | Frame::marksOf(codes, 2122) |
                           Frame::marksOf(codes, 2123) |
                           Frame::marksOf(codes, SpinSeriesRules::kSpinSymbol);
    const int cherries = Frame::countOf(codes, kCherry);
    if (cherries == 0) return {0, marks};
    const int x2 = Frame::countOf(codes, 2122);
    const int x3 = Frame::countOf(codes, 2123);
    // The blank leaves two reels at most, so these cases exclude one another. A cherry beside 2123
    // pays 6, the 2 of a cherry pair times the wild's 3.
    if (SpinSeriesRules::showsSpinSymbol(codes)) return {2, marks};
    if (cherries == 2 && x2 == 0 && x3 == 0) return {2, marks};
    if (x2 > 0) return {4, marks};
    if (x3 > 0) return {6, marks};
    return {0, marks};
}

}  // namespace

bool ZXKSpinTillYouWinTwikRules::anticipates(int first, int second) {
    if (first == kCherry || first == 2102) return second == first || isWild(second);
    return isWild(first) && (second == 2102 || second == kCherry || isWild(second));
}

Frame::Pay ZXKSpinTillYouWinTwikRules::pay(const int* codes) {
    const Frame::Scan line =
        Frame::scan(codes, ZXKSpinTillYouWinRules::multiplierOf, Frame::kBlank);
    const int64_t m = line.product;
    if (line.cut) return blankLine(codes);
    if (line.wilds >= 2) {
        const int64_t value = Frame::valueOf(kValues, line.first, 0);
        return {value ? value * m : m, line.wildMarks | line.firstMark};
    }
    if (line.wilds == 1) {
        const int s1 = line.first;
        const int s2 = line.last;
        if (s1 == s2) {
            const int64_t value = Frame::valueOf(kValues, s1, 0);
            return value ? Frame::Pay{value * m, Frame::kAllThree} : Frame::Pay{0, line.wildMarks};
        }
        // Tested ahead of the wider bar rule, so 2101, 2123, 2105 pays 5 * 3 = 15.
        if (oneOrFive(s1) && oneOrFive(s2)) return {5 * m, Frame::kAllThree};
        if (isBar(s1) && isBar(s2)) return {3 * m, Frame::kAllThree};
        // The two symbols differ here, so just one is a cherry, and the third reel stays unmarked:
        // 2117, 2122, 2106 pays 4.
        if (s1 == kCherry || s2 == kCherry) {
            return {2 * m, line.wildMarks | (s1 == kCherry ? line.firstMark : 0u) |
                               (s2 == kCherry ? line.lastMark : 0u)};
        }
        return {0, line.wildMarks};
    }
    const bool same = codes[0] == codes[1] && codes[1] == codes[2];
    if (same && codes[0] == 2102) return {45, Frame::kAllThree};
    if (same && codes[0] == kCherry) return {20, Frame::kAllThree};
    if (Frame::countOf(codes, kCherry) == 2) return {2, Frame::marksOf(codes, kCherry)};
    if (same && codes[0] == 2101) return {12, Frame::kAllThree};
    if (same && codes[0] == 2107) return {10, Frame::kAllThree};
    if (same && codes[0] == 2106) return {7, Frame::kAllThree};
    // Three 2101 have already returned 12, which leaves three 2105 or a mix of the two codes for
    // this pay.
    static constexpr int kOneFive[2] = {2101, 2105};
    if (Frame::allOf(codes, kOneFive, 2)) return {5, Frame::kAllThree};
    if (isBar(codes[0]) && isBar(codes[1]) && isBar(codes[2])) return {3, Frame::kAllThree};
    return {};
}
