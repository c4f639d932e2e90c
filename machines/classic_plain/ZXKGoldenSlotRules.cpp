#include "machines/classic_plain/ZXKGoldenSlotRules.h"

namespace {

int64_t tripleValue(int code) {
    switch (code) {
        case 2104:
            return 75;
        case 2103:
            return 50;
        case 2102:
            return 25;
        case 2107:
            return 20;
        case 2106:
            return 15;
        case 2105:
            return 10;
        default:
            return 0;
    }
}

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
        if (tripleValue(f)) return {2 * tripleValue(f), Frame::kAllThree};
        return {2, line.wildMarks};
    }
    if (line.wilds == 1) {
        if (f == l) {
            if (tripleValue(f)) return {tripleValue(f), Frame::kAllThree};
            return {1, line.wildMarks};
        }
        // 2101 counts here, though the no-wild mix starts at 2102: kept as tuned.
        if (f >= 2101 && f <= 2104 && l >= 2101 && l <= 2104) return {10, Frame::kAllThree};
        if (Frame::isBar(f) && Frame::isBar(l)) return {5, Frame::kAllThree};
        return {1, line.wildMarks};
    }
    if (codes[0] == codes[1] && codes[1] == codes[2] && tripleValue(codes[0])) {
        return {tripleValue(codes[0]), Frame::kAllThree};
    }
    if (Frame::allIn(codes, 2102, 2104)) return {10, Frame::kAllThree};
    if (Frame::allIn(codes, 2105, 2107)) return {5, Frame::kAllThree};
    return {};
}
