/*
 * Prices a line by its number of wilds and then by symbol. The wild completes a line but its
 * factor of 1 leaves the scan's product unchanged, so the two-wild doubling is written out in pay.
 */
#include "machines/classic_plain/ZXKGoldenSlotRules.h"

namespace {

constexpr PlainFrameRules::CodeValue kTriples[] = {{2104, 75}, {2103, 50}, {2102, 25},
                                                   {2107, 20}, {2106, 15}, {2105, 10}};

int standIn(int code) {
    return code == ZXKGoldenSlotRules::kWild ? 1 : 0;
}

}  // namespace

PlainFrameRules::Pay ZXKGoldenSlotRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    const Frame::Scan line = Frame::scan(codes, standIn);
    const int f = line.first;
    const int l = line.last;
    if (line.wilds == 3) return {1000, Frame::kAllThree};
    if (line.wilds == 2) {
        // Two wilds with 2104 pay 2 * 75 = 150; with a blank they pay 2 and only the wilds are
        // marked.
        if (Frame::valueOf(kTriples, f)) return {2 * Frame::valueOf(kTriples, f), Frame::kAllThree};
        return {2, line.wildMarks};
    }
    if (line.wilds == 1) {
        // Equal codes are settled before the mixes, so a wild with two 2105 pays 10 and not the
        // bar mix's 5.
        if (f == l) {
            if (Frame::valueOf(kTriples, f)) return {Frame::valueOf(kTriples, f), Frame::kAllThree};
            return {1, line.wildMarks};
        }
        // 2101 counts here, though the no-wild mix starts at 2102: kept as tuned.
        if (f >= 2101 && f <= 2104 && l >= 2101 && l <= 2104) return {10, Frame::kAllThree};
        if (Frame::isBar(f) && Frame::isBar(l)) return {5, Frame::kAllThree};
        return {1, line.wildMarks};
    }
    if (const int64_t triple = Frame::threeOfAKind(codes, kTriples)) {
        return {triple, Frame::kAllThree};
    }
    if (Frame::allIn(codes, 2102, 2104)) return {10, Frame::kAllThree};
    if (Frame::allIn(codes, 2105, 2107)) return {5, Frame::kAllThree};
    return {};
}
