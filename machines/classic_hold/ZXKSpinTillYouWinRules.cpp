/*
 * Turns three line codes into a pay multiple and a mask of the reels to mark. The scan separates
 * wilds from other symbols, and pay then goes through blank, two or more wilds, one wild and none,
 * where the first case that fits decides. The remaining functions judge the first two reels or
 * choose scripted stops, and no state is kept between calls.
 */
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"

#include "machines/classic_hold/SpinSeriesRules.h"

namespace {

using Frame = PlainFrameRules;

constexpr Frame::CodeValue kValues[] = {{2104, 20}, {2103, 12}, {2102, 15},
                                        {2107, 10}, {2106, 5},  {2105, 3}};

// The spin symbol is left out although multiplierOf gives it x1, so it raises no anticipation.
bool isWild(int code) {
    return code == 2122 || code == 2123;
}

}  // namespace

int ZXKSpinTillYouWinRules::multiplierOf(int code) {
    if (code == 2122) return 2;
    if (code == 2123) return 3;
    return code == SpinSeriesRules::kSpinSymbol ? 1 : 0;
}

bool ZXKSpinTillYouWinRules::anticipates(int first, int second) {
    const bool high = first >= 2102 && first <= 2104;
    if (high) return second == first || isWild(second);
    return isWild(first) && ((second >= 2102 && second <= 2104) || isWild(second));
}

Frame::Pay ZXKSpinTillYouWinRules::pay(const int* codes) {
    const Frame::Scan line = Frame::scan(codes, multiplierOf, Frame::kBlank);
    const int64_t m = line.product;
    if (line.cut) {
        // The spin symbol past the blank is still marked.
        return {0, line.wildMarks | Frame::marksOf(codes, SpinSeriesRules::kSpinSymbol)};
    }
    // A symbol without a table value leaves the wilds' product as the pay: 2122, 2123 and 2101
    // give 6, while 2104 in place of 2101 gives 20 * 6 = 120.
    if (line.wilds >= 2) {
        const int64_t value = Frame::valueOf(kValues, line.first, 0);
        return {value ? value * m : m, line.wildMarks | line.firstMark};
    }
    if (line.wilds == 1) {
        const int s1 = line.first;
        const int s2 = line.last;
        int64_t multiple = 0;
        if (s1 == s2) {
            multiple = Frame::valueOf(kValues, s1, 0) * m;
        } else if (s1 >= 2101 && s1 <= 2104 && s2 >= 2101 && s2 <= 2104) {
            // Unequal symbols of this group still pay: 2102, 2122, 2103 gives 20.
            multiple = 10 * m;
        } else if (Frame::isBar(s1) && Frame::isBar(s2)) {
            multiple = 2 * m;
        }
        return {multiple, line.wildMarks | (multiple ? line.firstMark | line.lastMark : 0u)};
    }
    if (const int64_t three = Frame::threeOfAKind(codes, kValues)) return {three, Frame::kAllThree};
    if (Frame::allIn(codes, 2102, 2104)) return {10, Frame::kAllThree};
    if (Frame::allIn(codes, 2105, 2107)) return {2, Frame::kAllThree};
    return {};
}

const int* ZXKSpinTillYouWinRules::strategyStops(int64_t currentBet, uint32_t draw) {
    if (currentBet > 1000) return nullptr;
    if (currentBet <= 100) return kStrategyLow;
    return draw % 2 == 0 ? kStrategyEven : kStrategyOdd;
}
