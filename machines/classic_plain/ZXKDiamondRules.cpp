#include "machines/classic_plain/ZXKDiamondRules.h"

namespace {

int64_t tripleValue(int code) {
    switch (code) {
        case 2103:
            return 40;
        case 2107:
            return 25;
        case 2106:
            return 15;
        case 2105:
            return 10;
        default:
            return 0;
    }
}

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
        const int64_t value = tripleValue(line.first);
        return {(value ? value : 1) * line.product, Frame::kAllThree};
    }
    if (line.wilds == 1) {
        const int64_t value = tripleValue(line.first);
        if (line.first == line.last && value) return {value * line.product, Frame::kAllThree};
        if (line.first != line.last && Frame::isBar(line.first) && Frame::isBar(line.last)) {
            return {3 * line.product, Frame::kAllThree};
        }
        return {line.product, line.wildMarks};
    }
    if (codes[0] == codes[1] && codes[1] == codes[2] && tripleValue(codes[0])) {
        return {tripleValue(codes[0]), Frame::kAllThree};
    }
    if (Frame::allIn(codes, 2105, 2107)) return {3, Frame::kAllThree};
    return {};
}

bool ZXKDiamondRules::anticipates(int first, int second) {
    return PlainFrameRules::inPairs(kAnticipation, 9, first, second);
}
