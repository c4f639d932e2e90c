/*
 * Works out a stopped middle line without any scene: what it pays, which reels are marked, whether
 * its wheels must turn first, and how likely the last reel is to make it interesting. The
 * functions hold no state. Each works from line codes in reel order or from one random draw, so a
 * line with 2140 on it can be evaluated once with zero multipliers and again after its wheels have
 * stopped.
 */
#include "machines/reel_view/ZXKMagicMultiplyRules.h"

namespace {

// The pay of three of a kind, also the pay under the win multipliers of the others.
int64_t symbolPay(int code) {
    switch (code) {
        case 2104:
            return 18;
        case 2105:
            return 4;
        case 2106:
            return 6;
        case 2107:
            return 12;
        default:
            return 0;
    }
}

bool lowSymbol(int code) {
    return code >= 2105 && code <= 2107;
}

}  // namespace

ZXKMagicMultiplyRules::Pay ZXKMagicMultiplyRules::pay(const int* codes, const int* multipliers) {
    int wheels = 0;
    // Wheel values multiply each other, so 2 and 5 give 10; a wheel not yet turned is 0 and brings
    // the whole line to 0.
    int64_t product = 1;
    unsigned wheelMarks = 0;
    int others[3] = {};
    unsigned otherMarks[3] = {};
    int otherCount = 0;
    for (int reel = 0; reel < 3; ++reel) {
        if (codes[reel] == kWinMultiplier) {
            ++wheels;
            product *= multipliers[reel];
            wheelMarks |= 1u << reel;
        } else {
            otherMarks[otherCount] = 1u << reel;
            others[otherCount++] = codes[reel];
        }
    }
    Pay result;
    if (wheels == 3) {
        result.multiple = 20 * product;
    } else if (wheels == 2) {
        const int64_t value = symbolPay(others[0]);
        // An odd symbol without a pay of its own counts as 2 and stays unmarked.
        result.multiple = (value ? value : 2) * product;
        if (value) wheelMarks |= otherMarks[0];
    } else if (wheels == 1) {
        const int x = others[0], y = others[1];
        if (x == y && symbolPay(x)) {
            result.multiple = symbolPay(x) * product;
            wheelMarks |= otherMarks[0] | otherMarks[1];
        } else if (x != y && lowSymbol(x) && lowSymbol(y)) {
            // Two different low symbols pay the mixed-low 2: with 2106, 2107 and a wheel at 3 the
            // line pays 6.
            result.multiple = 2 * product;
            wheelMarks |= otherMarks[0] | otherMarks[1];
        } else {
            result.multiple = product;
        }
    } else {
        if (codes[0] == codes[1] && codes[1] == codes[2] && symbolPay(codes[0])) {
            result.multiple = symbolPay(codes[0]);
        } else if (lowSymbol(codes[0]) && lowSymbol(codes[1]) && lowSymbol(codes[2])) {
            result.multiple = 2;
        }
        if (result.multiple) wheelMarks = 7;
    }
    result.marks = wheelMarks;
    return result;
}

bool ZXKMagicMultiplyRules::needsWheels(const int* codes) {
    return codes[0] == kWinMultiplier || codes[1] == kWinMultiplier || codes[2] == kWinMultiplier;
}

bool ZXKMagicMultiplyRules::freeSpinTrigger(const int* codes) {
    return codes[0] == kSpinMultiplier && codes[1] == kSpinMultiplier &&
           codes[2] == kSpinMultiplier;
}

int ZXKMagicMultiplyRules::excitement(int first, int second) {
    auto wild = [](int code) { return code == 2104 || code == kWinMultiplier; };
    if (wild(first) && wild(second)) return 2;
    if (first == 2107 && second == 2107) return 2;
    if (first == kSpinMultiplier && second == kSpinMultiplier) return 2;
    return 1;
}

int ZXKMagicMultiplyRules::wheelSegment(uint32_t draw) {
    // A draw of 50 passes the bounds 17, 32 and 50 and lands in segment 3, the one-in-74 value 6.
    const int r = static_cast<int>(draw % kWheelOdds);
    for (int s = 0; s < kWheelSegments; ++s) {
        if (r < kWheelBounds[s]) return s;
    }
    return kWheelSegments - 1;
}
