/*
 * Pays a three-code line by cases: first lines with a blank, then three, two, one and no wilds.
 * The order matters, since each case relies on the earlier ones having returned.
 */
#include "machines/classic_plain/ZXKCrazyCherryRules.h"

namespace {

constexpr PlainFrameRules::CodeValue kTriples[] = {
    {2103, 75}, {2107, 35}, {2106, 25}, {2105, 15}, {ZXKCrazyCherryRules::kCherry, 6}};

int doubling(int code) {
    return code == ZXKCrazyCherryRules::kWild ? 2 : 0;
}

}  // namespace

PlainFrameRules::Pay ZXKCrazyCherryRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    const unsigned cherries = Frame::marksOf(codes, kCherry);
    const Frame::Scan line = Frame::scan(codes, doubling);
    if (Frame::countOf(codes, Frame::kBlank) > 0) {
        const int cherryCount = Frame::countOf(codes, kCherry);
        const unsigned marks = cherries | line.wildMarks;
        if (cherryCount == 0) return {0, marks};
        // With a blank, a cherry and a wild all present there is exactly one of each, so 8 is the
        // cherry pair's 4 doubled once.
        if (line.wilds > 0) return {8, marks};
        return {cherryCount == 2 ? 4 : 2, marks};
    }
    if (line.wilds == 3) return {500, Frame::kAllThree};
    if (line.wilds == 2) {
        // Both wilds double the remaining code's triple: 2103 gives 75 * 4 = 300.
        const int64_t value = Frame::valueOf(kTriples, line.first);
        return {value * line.product, value ? Frame::kAllThree : line.wildMarks};
    }
    if (line.wilds == 1) {
        const int64_t value = Frame::valueOf(kTriples, line.first);
        // One wild completes a pair: two 2107 give 35 * 2 = 70, while different bars give 5 * 2 =
        // 10.
        if (line.first == line.last && value) return {value * line.product, Frame::kAllThree};
        if (line.first != line.last && Frame::isBar(line.first) && Frame::isBar(line.last)) {
            return {5 * line.product, Frame::kAllThree};
        }
        // A cherry beside a wild counts as two cherries.
        if (line.first == kCherry || line.last == kCherry) {
            return {4 * line.product, line.wildMarks | cherries};
        }
        return {0, line.wildMarks};
    }
    if (const int64_t triple = Frame::threeOfAKind(codes, kTriples)) {
        return {triple, Frame::kAllThree};
    }
    // Equal codes were already paid as a triple above, so only mixed ones get here.
    if (Frame::allIn(codes, 2105, 2107)) return {5, Frame::kAllThree};
    switch (Frame::countOf(codes, kCherry)) {
        case 2:
            return {4, cherries};
        case 1:
            return {2, cherries};
        default:
            return {};
    }
}

bool ZXKCrazyCherryRules::anticipates(int first, int second) {
    return PlainFrameRules::inPairs(kAnticipation, 9, first, second);
}
