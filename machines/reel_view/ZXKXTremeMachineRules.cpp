/*
 * Values a window of 15 symbol codes, with no scene or state involved. The pay method looks at the
 * middle row first: wildTest settles lines that hold a wild and no blank, and the other lines go
 * through triples, mixed groups and extreme symbols in that order. Extreme symbols beside the line
 * are added last, unless the line won the jackpot. Along the way Pay gathers the multiples and a
 * bit for each position to highlight. The separate excitement method judges only the first two
 * reels.
 */
#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace {

using Rules = ZXKXTremeMachineRules;

int64_t tripleOf(int code) {
    switch (code) {
        case 2102:
            return 35;
        case 2103:
            return 20;
        case 2104:
            return 10;
        case 2142:
            return 4;
        case 2143:
            return 3;
        default:
            // Wild, extreme and blank codes get 0, which callers read as no triple.
            return 0;
    }
}

bool high(int code) {
    return code == 2102 || code == 2103 || code == 2104;
}

bool low(int code) {
    return code == 2142 || code == 2143;
}

uint32_t lineBits(unsigned reels) {
    uint32_t bits = 0;
    for (int r = 0; r < 3; ++r) {
        // Turns reel bits into window bits: reels 0 and 2 (value 5) become positions 2 and 12,
        // which is 4 + 4096 = 4100.
        if (reels & (1u << r)) bits |= 1u << Rules::kLine[r];
    }
    return bits;
}

// The wild test: true when it settles the line.
bool wildTest(const int* line, bool lineHasExtreme, Rules::Pay& pay) {
    int wilds = 0;
    int64_t doubling = 1;
    // Two places are enough: a line with a wild has at most two other symbols, and one without a
    // wild is turned away below.
    int symbols[2] = {0, 0};
    unsigned symbolReels[2] = {0, 0};
    int found = 0;
    unsigned wildReels = 0;
    for (int r = 0; r < 3; ++r) {
        if (line[r] == Rules::kWild) {
            ++wilds;
            doubling *= 2;
            // Wilds do not multiply extreme symbols, so they stay unmarked when the line has one.
            if (!lineHasExtreme) wildReels |= 1u << r;
        } else if (line[r] == ReelViewRules::kBlank) {
            // Nothing has been written to pay yet, so the caller can go on with its own tests.
            return false;
        } else if (found < 2) {
            symbolReels[found] = 1u << r;
            symbols[found++] = line[r];
        }
    }
    if (wilds == 0) return false;
    pay.marks |= lineBits(wildReels);
    if (wilds == 3) {
        pay.linePay = 75;
        return true;
    }
    if (wilds == 2) {
        if (symbols[0] == Rules::kExtreme) {
            pay.lineExtremes = 1;
        } else {
            // Two wilds double twice: with 2103 the line pays 20 * 4 = 80.
            pay.linePay = tripleOf(symbols[0]) * 4;
        }
        pay.marks |= lineBits(symbolReels[0]);
        return true;
    }
    const int a = symbols[0], b = symbols[1];
    const uint32_t both = lineBits(symbolReels[0] | symbolReels[1]);
    if (a == b) {
        if (a == Rules::kExtreme) {
            pay.lineExtremes = 2;
        } else {
            // One wild is left here, so doubling is 2: a pair of 2102 pays 35 * 2 = 70.
            pay.linePay = tripleOf(a) * doubling;
        }
        pay.marks |= both;
    } else if (high(a) && high(b)) {
        // Twice the 5 that a mixed high line pays without a wild; the low mix below likewise pays
        // 4 instead of 2.
        pay.linePay = 10;
        pay.marks |= both;
    } else if (low(a) && low(b)) {
        pay.linePay = 4;
        pay.marks |= both;
    } else if (a == Rules::kExtreme || b == Rules::kExtreme) {
        pay.lineExtremes = 1;
        pay.marks |= lineBits(a == Rules::kExtreme ? symbolReels[0] : symbolReels[1]);
    }
    return true;
}

}  // namespace

ZXKXTremeMachineRules::Pay ZXKXTremeMachineRules::pay(const int* window) {
    Pay pay;
    const int line[3] = {window[kLine[0]], window[kLine[1]], window[kLine[2]]};
    const bool lineHasExtreme = line[0] == kExtreme || line[1] == kExtreme || line[2] == kExtreme;
    const bool blank = line[0] == ReelViewRules::kBlank || line[1] == ReelViewRules::kBlank ||
                       line[2] == ReelViewRules::kBlank;
    // A blank ends the line's chances unless an extreme symbol is there, since those count even
    // next to blanks.
    if (lineHasExtreme || !blank) {
        if (!wildTest(line, lineHasExtreme, pay)) {
            // Three extreme symbols also match here, but tripleOf gives them 0, so they fall
            // through to the jackpot below.
            const int64_t triple = line[0] == line[1] && line[1] == line[2] ? tripleOf(line[0]) : 0;
            const int lows = low(line[0]) + low(line[1]) + low(line[2]);
            const int low2143 = (line[0] == 2143) + (line[1] == 2143) + (line[2] == 2143);
            if (triple) {
                pay.linePay = triple;
                pay.marks |= lineBits(7);
            } else if (high(line[0]) && high(line[1]) && high(line[2])) {
                pay.linePay = 5;
                pay.marks |= lineBits(7);
            } else if (lows == 3 && (low2143 == 1 || low2143 == 2)) {
                pay.linePay = 2;
                pay.marks |= lineBits(7);
            } else {
                unsigned extremeReels = 0;
                for (int r = 0; r < 3; ++r) {
                    if (line[r] == kExtreme) extremeReels |= 1u << r;
                }
                const int count =
                    (extremeReels & 1) + ((extremeReels >> 1) & 1) + ((extremeReels >> 2) & 1);
                pay.marks |= lineBits(extremeReels);
                if (count == 3) {
                    // The pays stay at 0, so multiple() is 0 for a jackpot.
                    pay.jackpot = true;
                } else {
                    pay.lineExtremes = count;
                }
            }
        }
    }
    if (!pay.jackpot) {
        // Line and neighbouring rows share one count: one extreme symbol on the line and two
        // beside it make 3, which pays 200.
        int count = pay.lineExtremes;
        for (int position : kBeside) {
            if (window[position] == kExtreme && !(pay.marks & (1u << position))) {
                ++count;
                pay.marks |= 1u << position;
            }
        }
        pay.extremePay = extremePayOf(count);
    }
    return pay;
}

int ZXKXTremeMachineRules::excitement(const int* window) {
    const int r0 = window[kLine[0]], r1 = window[kLine[1]];
    // A wild beside 2104 is not in the list, in either order.
    if ((r0 == 2102 && (r1 == 2102 || r1 == kWild)) ||
        (r0 == 2103 && (r1 == 2103 || r1 == kWild)) || (r0 == 2104 && r1 == 2104) ||
        (r0 == kWild && (r1 == 2102 || r1 == 2103 || r1 == kWild)) ||
        (r0 == kExtreme && r1 == kExtreme)) {
        return 2;
    }
    int extremes = 0;
    // These are rows 1 to 3 of the first two reels. With two extreme symbols there, a third in
    // those rows of the last reel completes the top extreme pay.
    for (int position : {1, 2, 3, 6, 7, 8}) extremes += window[position] == kExtreme;
    return extremes >= 2 ? 2 : 1;
}
