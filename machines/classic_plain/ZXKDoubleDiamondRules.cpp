/*
 * Prices a line in two stages: lines with wilds and no blank are settled first, and the others
 * fall through to the plain rows, where wilds add nothing to the pay.
 */
#include "machines/classic_plain/ZXKDoubleDiamondRules.h"

namespace {

constexpr PlainFrameRules::CodeValue kTriples[] = {
    {2104, 75}, {2107, 40}, {2106, 20}, {2105, 10}, {ZXKDoubleDiamondRules::kCherry, 10}};

int tripling(int code) {
    return code == ZXKDoubleDiamondRules::kWild ? 3 : 0;
}

}  // namespace

PlainFrameRules::Pay ZXKDoubleDiamondRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    const Frame::Scan line = Frame::scan(codes, tripling, Frame::kBlank);
    if (line.wilds > 0 && !line.cut) {
        if (line.wilds == 3) return {100, Frame::kAllThree};
        // Two wilds multiply by 9, so 2104 beside them pays 75 * 9 = 675; a code missing from the
        // table pays 0.
        const int64_t value = Frame::valueOf(kTriples, line.first);
        if (line.wilds == 2)
            return {value * line.product, value ? Frame::kAllThree : line.wildMarks};
        if (line.first == line.last && value) return {value * line.product, Frame::kAllThree};
        if (line.first != line.last && Frame::isBar(line.first) && Frame::isBar(line.last)) {
            return {3 * line.product, Frame::kAllThree};
        }
        // At most one side is a cherry here, since a cherry pair has already paid 10 * 3 = 30. The
        // single cherry pays 2 * 3 = 6.
        if (line.first == kCherry || line.last == kCherry) {
            const unsigned cherry = line.first == kCherry ? line.firstMark : line.lastMark;
            return {2 * line.product, line.wildMarks | cherry};
        }
        return {0, line.wildMarks};
    }
    // Without wilds, or cut by a blank: the wilds count for nothing, but the ones the scan
    // passed keep their marks.
    const unsigned passed = line.wildMarks;
    if (const int64_t triple = Frame::threeOfAKind(codes, kTriples)) {
        return {triple, Frame::kAllThree};
    }
    if (Frame::allIn(codes, 2105, 2107)) return {3, Frame::kAllThree};
    const unsigned cherries = Frame::marksOf(codes, kCherry);
    // Three cherries never reach this count, as the triple table pays them 10.
    switch (Frame::countOf(codes, kCherry)) {
        case 2:
            return {2, passed | cherries};
        case 1:
            return {1, passed | cherries};
        default:
            return {0, passed};
    }
}
