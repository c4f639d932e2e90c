/*
 * Prices a line by its number of wilds, from three down to none, and lists the opening pairs that
 * anticipate.
 */
#include "machines/classic_plain/ZXKDiamondRules.h"

namespace {

constexpr PlainFrameRules::CodeValue kTriples[] = {{2103, 40}, {2107, 25}, {2106, 15}, {2105, 10}};

int doubling(int code) {
    return code == ZXKDiamondRules::kWild ? 2 : 0;
}

}  // namespace

PlainFrameRules::Pay ZXKDiamondRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    // A blank does not stop the scan: it is an ordinary code here, worth 1 under wilds.
    const Frame::Scan line = Frame::scan(codes, doubling);
    if (line.wilds == 3) return {1200, Frame::kAllThree};
    if (line.wilds == 2) {
        // A 2103 beside two wilds pays 40 * 4 = 160; a blank there pays 1 * 4 = 4.
        const int64_t value = Frame::valueOf(kTriples, line.first);
        return {(value ? value : 1) * line.product, Frame::kAllThree};
    }
    if (line.wilds == 1) {
        const int64_t value = Frame::valueOf(kTriples, line.first);
        // The value test keeps a pair of blanks out, which then pays 2 for the wild alone.
        if (line.first == line.last && value) return {value * line.product, Frame::kAllThree};
        if (line.first != line.last && Frame::isBar(line.first) && Frame::isBar(line.last)) {
            return {3 * line.product, Frame::kAllThree};
        }
        return {line.product, line.wildMarks};
    }
    if (const int64_t triple = Frame::threeOfAKind(codes, kTriples)) {
        return {triple, Frame::kAllThree};
    }
    // Must follow the triple test: three 2106 also fit this range and would pay 3 instead of 15.
    if (Frame::allIn(codes, 2105, 2107)) return {3, Frame::kAllThree};
    return {};
}

bool ZXKDiamondRules::anticipates(int first, int second) {
    return PlainFrameRules::inPairs(kAnticipation, 9, first, second);
}
