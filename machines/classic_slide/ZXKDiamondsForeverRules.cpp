#include "machines/classic_slide/ZXKDiamondsForeverRules.h"

namespace {

using Frame = PlainFrameRules;

// The value of a pair or triple of one kind: 2103 and the three families.
int64_t kindValue(int code) {
    if (code == 2103) return 40;
    switch (ZXKDiamondsForeverRules::familyOf(code)) {
        case 2107: return 30;
        case 2106: return 20;
        case 2105: return 10;
        default: return 0;
    }
}

// True when both codes pay as one kind: both 2103 or both of one family.
bool sameKind(int a, int b) {
    if (a == 2103 || b == 2103) return a == b;
    const int family = ZXKDiamondsForeverRules::familyOf(a);
    return family != 0 && family == ZXKDiamondsForeverRules::familyOf(b);
}

}  // namespace

int ZXKDiamondsForeverRules::familyOf(int code) {
    if (code < 2105 || code > 2113) return 0;
    return 2105 + (code - 2105) % 3;
}

Frame::Pay ZXKDiamondsForeverRules::pay(const int* codes) {
    const Frame::Scan line = Frame::scan(codes, multiplierOf);
    const int64_t m = line.product;
    if (line.wilds == 3) {
        if (codes[0] == 2120 && codes[1] == 2120 && codes[2] == 2120) return {1500, Frame::kAllThree};
        if (codes[0] == 2115 && codes[1] == 2115 && codes[2] == 2115) return {300, Frame::kAllThree};
        return {m, Frame::kAllThree};
    }
    if (line.wilds == 2) {
        const int64_t value = kindValue(line.first);
        return {(value ? value : 1) * m, Frame::kAllThree};
    }
    if (line.wilds == 1) {
        if (sameKind(line.first, line.last)) return {kindValue(line.first) * m, Frame::kAllThree};
        // A mixed pair pays the wild's multiple; only symbols of the families are marked.
        const bool families = familyOf(line.first) && familyOf(line.last);
        return {m, families ? Frame::kAllThree : line.wildMarks};
    }
    if (sameKind(codes[0], codes[1]) && sameKind(codes[1], codes[2]))
        return {kindValue(codes[0]), Frame::kAllThree};
    if (familyOf(codes[0]) && familyOf(codes[1]) && familyOf(codes[2])) return {1, Frame::kAllThree};
    return {};
}

bool ZXKDiamondsForeverRules::anticipates(int first, int second) {
    const bool wildFirst = multiplierOf(first) != 0, wildSecond = multiplierOf(second) != 0;
    return (wildFirst && (wildSecond || second == 2103)) || (first == 2103 && wildSecond);
}
