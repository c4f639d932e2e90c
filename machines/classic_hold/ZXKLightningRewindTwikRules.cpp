/*
 * Prices a three-reel line whose symbols fall into a high and a low family, and tells which first
 * two codes start the anticipation. Lines with wilds go first through the pay shared with the
 * other rewind machine, then through the mixed families; lines without wilds take the plain tests.
 */
#include "machines/classic_hold/ZXKLightningRewindTwikRules.h"

#include "machines/classic_hold/ZXKLightningRewindRules.h"

namespace {

using Frame = PlainFrameRules;

constexpr Frame::CodeValue kValues[] = {{2102, 20}, {2103, 15}, {2104, 12},
                                        {2107, 10}, {2106, 5},  {2105, 3}};

bool isHigh(int code) {
    return code >= 2102 && code <= 2104;
}

}  // namespace

bool ZXKLightningRewindTwikRules::anticipates(int first, int second) {
    return Frame::inPairs(kPairs, 12, first, second);
}

Frame::Pay ZXKLightningRewindTwikRules::pay(const int* codes) {
    // A blank sends the line straight to the plain tests, which it can never meet.
    if (Frame::countOf(codes, Frame::kBlank) == 0) {
        const Frame::Scan line = Frame::scan(codes, multiplierOf);
        const int64_t d = line.product;
        if (line.wilds >= 1) {
            Frame::Pay wildPay;
            if (ZXKLightningRewindRules::wildLinePay(line, kValues, wildPay)) return wildPay;
            const int s1 = line.first;
            const int s2 = line.last;
            // With the single wild left here d is 2, so a low mix pays 4 and a high one 20.
            if (Frame::isBar(s1) && Frame::isBar(s2)) return {2 * d, Frame::kAllThree};
            if (isHigh(s1) && isHigh(s2)) return {10 * d, Frame::kAllThree};
            return {0, line.wildMarks};
        }
    }
    // Goes before the family tests, or three 2102 would pay the mix's 10 instead of 20.
    if (const int64_t three = Frame::threeOfAKind(codes, kValues)) return {three, Frame::kAllThree};
    if (Frame::allIn(codes, 2105, 2107)) return {2, Frame::kAllThree};
    if (Frame::allIn(codes, 2102, 2104)) return {10, Frame::kAllThree};
    return {};
}
