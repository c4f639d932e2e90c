/*
 * Prices a line from the product of its wilds and a symbol value, or from fixed rows when no wild
 * counts. A line with wilds and no blank always returns before the rows.
 */
#include "machines/classic_plain/ZXKNeonSlotRules.h"

namespace {

// Only codes of {a, b}, with at least one a.
bool onlyPairWith(const int* codes, int a, int b) {
    const int pair[2] = {a, b};
    return PlainFrameRules::allOf(codes, pair, 2) && PlainFrameRules::countOf(codes, a) > 0;
}

// True when both symbols beside a single wild belong to one group. The groups match the mixes that
// pay without a wild: 2102 and 2105 share one, 2102 and 2106 do not.
bool inOneGroup(int f, int l) {
    static constexpr int kGroups[5][4] = {{2101, 2102, 2103, 2104},
                                          {2101, 2105, 2106, 2107},
                                          {2104, 2106, 0, 0},
                                          {2102, 2105, 0, 0},
                                          {2103, 2107, 0, 0}};
    for (const auto& group : kGroups) {
        bool hasF = false;
        bool hasL = false;
        for (int code : group) {
            // Zero only pads the short groups, so it must not match.
            hasF = hasF || (code && code == f);
            hasL = hasL || (code && code == l);
        }
        if (hasF && hasL) return true;
    }
    return false;
}

}  // namespace

// These values equal the three-of-a-kind pays of the rows in pay, so the two must change together.
int64_t ZXKNeonSlotRules::baseOf(int code) {
    static constexpr int64_t kBases[7] = {7, 5, 10, 15, 2, 3, 4};
    return code >= 2101 && code <= 2107 ? kBases[code - 2101] : 1;
}

PlainFrameRules::Pay ZXKNeonSlotRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    const Frame::Scan line = Frame::scan(codes, multiplierOf, Frame::kBlank);
    const int64_t d = line.product;
    if (!line.cut && line.wilds == 3) return {d, Frame::kAllThree};
    // 2122, 2123 and 2104 pay 15 * 2 * 3 = 90.
    if (!line.cut && line.wilds == 2) return {baseOf(line.first) * d, Frame::kAllThree};
    if (!line.cut && line.wilds == 1) {
        if (line.first == line.last) return {baseOf(line.first) * d, Frame::kAllThree};
        if (inOneGroup(line.first, line.last)) return {d, Frame::kAllThree};
        return {0, line.wildMarks};
    }
    // No wild, or a blank met: the rows, none of which pays beside a blank or a wild. Wilds
    // passed before the blank keep their marks.
    static constexpr int kOneFive[2] = {2101, 2105};
    static constexpr int kLow[4] = {2101, 2105, 2106, 2107};
    const bool same = codes[0] == codes[1] && codes[1] == codes[2];
    // The pair rows need their first code present: three 2104 pay 15 and a mix with 2106 pays 1,
    // while three 2106 pass on to the row paying 3.
    if (onlyPairWith(codes, 2104, 2106)) return {same ? 15 : 1, Frame::kAllThree};
    if (onlyPairWith(codes, 2103, 2107)) return {same ? 10 : 1, Frame::kAllThree};
    if (onlyPairWith(codes, 2102, 2105)) return {same ? 5 : 1, Frame::kAllThree};
    if (same && codes[0] == 2101) return {7, Frame::kAllThree};
    if (same && codes[0] == 2107) return {4, Frame::kAllThree};
    if (same && codes[0] == 2106) return {3, Frame::kAllThree};
    // Three 2105 or a mix with 2101 pay 2; three 2101 have already paid 7.
    if (Frame::allOf(codes, kOneFive, 2)) return {2, Frame::kAllThree};
    if (Frame::allIn(codes, 2101, 2104) || Frame::allOf(codes, kLow, 4)) {
        return {1, Frame::kAllThree};
    }
    return {0, line.wildMarks};
}
