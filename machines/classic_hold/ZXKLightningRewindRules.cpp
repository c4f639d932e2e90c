/*
 * Prices a three-reel line given as codes and tells which first two codes start the anticipation.
 * A line with a blank is settled first, then one with wilds, then the plain combinations, so each
 * later stage can count on the earlier cases being gone.
 */
#include "machines/classic_hold/ZXKLightningRewindRules.h"

namespace {

using Frame = PlainFrameRules;

// Read for lines with a wild; the plain lines in pay() repeat these figures as literals, so a
// changed value must be changed in both places.
constexpr Frame::CodeValue kValues[] = {{2102, 30}, {2117, 15}, {2101, 12},
                                        {2107, 10}, {2106, 7},  {2105, 5}};

bool isBar(int code) {
    return code == 2101 || Frame::isBar(code);
}

}  // namespace

bool ZXKLightningRewindRules::anticipates(int first, int second) {
    return Frame::inPairs(kPairs, 11, first, second);
}

Frame::Pay ZXKLightningRewindRules::pay(const int* codes) {
    if (Frame::countOf(codes, Frame::kBlank) > 0) {
        const int cherries = Frame::countOf(codes, kCherry);
        const int wilds = Frame::countOf(codes, kWild);
        // Flat pay: the wild's doubling is not applied beside a blank.
        if (cherries >= 1 && wilds >= 1)
            return {2, Frame::marksOf(codes, kCherry) | Frame::marksOf(codes, kWild)};
        if (cherries == 2 && wilds == 0) return {1, Frame::marksOf(codes, kCherry)};
        return {};
    }
    const Frame::Scan line = Frame::scan(codes, multiplierOf);
    const int64_t d = line.product;
    if (line.wilds >= 1) {
        Frame::Pay wildPay;
        if (wildLinePay(line, kValues, wildPay)) return wildPay;
        const int s1 = line.first;
        const int s2 = line.last;
        // One wild is left here, so d is 2 and two different bars pay 10.
        if (isBar(s1) && isBar(s2)) return {5 * d, Frame::kAllThree};
        if (s1 == kCherry || s2 == kCherry) {
            return {d, line.wildMarks | (s1 == kCherry ? line.firstMark : 0u) |
                           (s2 == kCherry ? line.lastMark : 0u)};
        }
        return {0, line.wildMarks};
    }
    const bool same = codes[0] == codes[1] && codes[1] == codes[2];
    if (same && codes[0] == 2102) return {30, Frame::kAllThree};
    if (same && codes[0] == kCherry) return {15, Frame::kAllThree};
    if (Frame::countOf(codes, kCherry) == 2) return {1, Frame::marksOf(codes, kCherry)};
    if (same && codes[0] == 2101) return {12, Frame::kAllThree};
    if (same && codes[0] == 2107) return {10, Frame::kAllThree};
    if (same && codes[0] == 2106) return {7, Frame::kAllThree};
    static constexpr int kOneFive[2] = {2101, 2105};
    // Three 2105 have no test of their own and get their 5 here.
    if (Frame::allOf(codes, kOneFive, 2)) return {5, Frame::kAllThree};
    if (isBar(codes[0]) && isBar(codes[1]) && isBar(codes[2])) return {5, Frame::kAllThree};
    return {};
}
