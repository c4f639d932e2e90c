/*
 * Turns three codes into a pay and the marks of the paying places, and tells whether the first two
 * reels promise a big line. pay goes from blanks to wilds to plain lines, and within plain lines
 * from exact matches to mixed groups, so the earlier and more specific case wins.
 */
#include "machines/classic_slide/ZXKTriplePayRules.h"

namespace {

using Frame = PlainFrameRules;

constexpr Frame::CodeValue kSymbols[] = {{2104, 40}, {2103, 20}, {2102, 15},
                                         {2107, 7},  {2106, 5},  {2105, 2}};

bool high(int code) { return code >= 2102 && code <= 2104; }
bool low(int code) { return code >= 2105 && code <= 2107; }
// The family of 2105-2113 a code pays with, 0 outside them.
int familyOf(int code) { return code >= 2105 && code <= 2113 ? 2105 + (code - 2105) % 3 : 0; }

}  // namespace

Frame::Pay ZXKTriplePayRules::pay(const int* codes) {
    // A blank ends the wild scan, and no line with a blank pays.
    const Frame::Scan line = Frame::scan(codes, multiplierOf, Frame::kBlank);
    // The scan stopped at the blank, so this return comes before its product and symbols are used
    // as those of a whole line.
    if (line.cut) return {0, line.wildMarks};
    const int64_t m = line.product;
    if (line.wilds == 3) {
        // Three 2125 pay a fixed 4000. Other triples pay their product: 2125, 2125, 2122 gives 5 *
        // 5 * 2 = 50.
        const bool top = codes[0] == 2125 && codes[1] == 2125 && codes[2] == 2125;
        return {top ? 4000 : m, Frame::kAllThree};
    }
    // The 1 is the value of a symbol missing from the table, so two wilds pay at least their
    // product. 2122 and 2125 with 2104 give 40 * 10 = 400.
    if (line.wilds == 2) return {Frame::valueOf(kSymbols, line.first, 1) * m, Frame::kAllThree};
    if (line.wilds == 1) {
        const int a = line.first, b = line.last;
        if (a == b) {
            const int64_t value = Frame::valueOf(kSymbols, a);
            return value ? Frame::Pay{value * m, Frame::kAllThree} : Frame::Pay{m, line.wildMarks};
        }
        if (high(a) && high(b)) return {10 * m, Frame::kAllThree};
        if (low(a) && low(b)) return {m, Frame::kAllThree};
        return {0, line.wildMarks};
    }
    const int64_t three = Frame::threeOfAKind(codes, kSymbols);
    if (three && high(codes[0])) return {three, Frame::kAllThree};
    // Codes three apart share a family: 2106, 2109 and 2112 all reduce to 2106 and pay 5 together.
    // Three equal low symbols are paid here too, at the same table value.
    const int family = familyOf(codes[0]);
    if (family && family == familyOf(codes[1]) && family == familyOf(codes[2]))
        return {Frame::valueOf(kSymbols, family), Frame::kAllThree};
    if (Frame::allIn(codes, 2102, 2104)) return {10, Frame::kAllThree};
    if (Frame::allIn(codes, 2105, 2107)) return {1, Frame::kAllThree};
    return {};
}

bool ZXKTriplePayRules::anticipates(int first, int second) {
    const bool wildFirst = multiplierOf(first) != 0, wildSecond = multiplierOf(second) != 0;
    // Beside a wild, 2102 is not enough, although a pair of 2102 without a wild is.
    if (wildFirst) return wildSecond || second == 2103 || second == 2104;
    if (wildSecond) return first == 2103 || first == 2104;
    return first == second && high(first);
}
