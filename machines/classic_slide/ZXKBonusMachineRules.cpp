/*
 * Holds the strip, the weights and the pay of the line. pay sorts the three codes in one pass into
 * wilds and other symbols, then takes one branch by the number of wilds. It keeps no state and
 * knows neither the bet nor the free spins; the machine applies both to the multiple it returns.
 */
#include "machines/classic_slide/ZXKBonusMachineRules.h"

namespace {

using Pay = PlainFrameRules::Pay;

constexpr int B = PlainFrameRules::kBlank;
constexpr int F = ZXKBonusMachineRules::kFreeSpinSymbol;

// A symbol's value three of a kind, and beside wilds.
const PlainFrameRules::CodeValue kThree[] = {
    {2103, 25}, {2104, 15}, {2107, 10}, {2106, 5}, {2105, 3}};

bool isHigh(int code) { return code == 2103 || code == 2104; }

}  // namespace

// Blanks stand on the even stops and symbols on the odd ones. Each row of kWeights follows this
// order stop by stop, so the two must change together: stop 13 is 2123 and weighs 5 at level 0, 15
// at level 3.
const int32_t ZXKBonusMachineRules::kStrip[kStops] = {
    B, 2104, B, 2106, B, 2103, B, F,    B, 2105, B, 2107, B, 2123, B, 2125, B, F,
    B, 2104, B, 2105, B, 2106, B, F,    B, 2107, B, 2103, B, 2106, B, 2104, B, 2105};

// Levels 1 and 2 are ours: level 0 with the high symbols and the wilds a little more often.
const int32_t ZXKBonusMachineRules::kWeights[kLevels][kStops] = {
    {5, 100, 5, 100, 5, 80, 5, 60, 5, 130, 5, 130, 35, 5, 55, 4, 5, 75,
     5, 50, 5, 60, 5, 50, 5, 75, 5, 60, 5, 50, 5, 40, 5, 50, 5, 40},
    {5, 105, 5, 105, 5, 88, 5, 62, 5, 130, 5, 130, 34, 6, 54, 5, 5, 75,
     5, 50, 5, 60, 5, 50, 5, 75, 5, 60, 5, 50, 5, 40, 5, 50, 5, 42},
    {5, 110, 5, 110, 5, 95, 5, 64, 5, 130, 5, 130, 33, 7, 52, 5, 5, 75,
     5, 50, 5, 60, 5, 50, 5, 75, 5, 60, 5, 50, 5, 40, 5, 50, 5, 44},
    {5, 120, 5, 120, 5, 125, 5, 75, 5, 130, 5, 130, 27, 15, 35, 10, 5, 75,
     5, 50, 5, 60, 5, 50, 5, 75, 5, 60, 5, 50, 5, 40, 5, 50, 5, 50},
    {5, 120, 5, 120, 5, 125, 5, 75, 5, 130, 5, 130, 27, 15, 35, 10, 5, 75,
     5, 50, 5, 60, 5, 50, 5, 75, 5, 60, 5, 50, 5, 40, 5, 50, 5, 50},
};

// These are stops of kStrip, not codes: 19 holds 2104, 29 holds 2103, and the list below adds 13
// and 15, the wilds 2123 and 2125. Moving symbols on the strip means changing them too.
const int ZXKBonusMachineRules::kNearExact[2] = {19, 29};
const int ZXKBonusMachineRules::kNearList[4] = {19, 29, 13, 15};

// Reads the first three codes. m is the product of the wilds' multipliers; s1 and s2 are the other
// symbols from left to right, blanks included.
Pay ZXKBonusMachineRules::pay(const int* codes) {
    int wilds = 0, fives = 0;
    int64_t m = 1;
    int s1 = 0, s2 = 0;
    unsigned wildMarks = 0, s1Mark = 0, s2Mark = 0;
    for (int i = 0; i < 3; ++i) {
        const int code = codes[i];
        if (const int multiplier = multiplierOf(code)) {
            ++wilds;
            fives += multiplier == 5;
            m *= multiplier;
            wildMarks |= 1u << i;
        } else if (code == F) {
            // 2121 fills neither s1 nor s2, so beside a wild it leaves the line without a pair to
            // pay.
            continue;
        } else if (!s1Mark) {
            s1 = code;
            s1Mark = 1u << i;
        } else {
            s2 = code;
            s2Mark = 1u << i;
        }
    }
    Pay pay;
    pay.marks = wildMarks;
    // Three wilds pay from this table and m is left out: three 2123 pay 100, one 2125 among them
    // 50, two 75, three 200.
    if (wilds == 3) {
        const int64_t threeWilds[4] = {100, 50, 75, 200};  // by the number of 2125
        pay.multiple = threeWilds[fives];
        return pay;
    }
    // Two wilds complete any symbol listed in kThree: 2123, 2125 and 2104 pay 15 x 15 = 225.
    // Otherwise only the wilds stay marked.
    if (wilds == 2) {
        const int64_t value = PlainFrameRules::valueOf(kThree, s1);
        if (value) {
            pay.multiple = value * m;
            pay.marks |= s1Mark;
        }
        return pay;
    }
    // One wild needs a matching or related pair: 2125 with 2103 and 2104 pays 5 x 5 = 25, 2123
    // with two 2105 pays 3 x 3 = 9.
    if (wilds == 1) {
        int64_t value = 0;
        if (s1Mark && s2Mark) {
            if (s1 == s2) {
                value = PlainFrameRules::valueOf(kThree, s1);
            } else if (isHigh(s1) && isHigh(s2)) {
                value = 5;
            } else if (PlainFrameRules::isBar(s1) && PlainFrameRules::isBar(s2)) {
                value = 2;
            }
        }
        if (value) {
            pay.multiple = value * m;
            pay.marks |= s1Mark | s2Mark;
        }
        return pay;
    }
    // The exact three must be tried first: three 2103 also pass the mixed test and would get 5
    // instead of 25.
    int64_t value = PlainFrameRules::threeOfAKind(codes, kThree);
    if (!value && PlainFrameRules::allIn(codes, 2103, 2104)) value = 5;
    if (!value && PlainFrameRules::allIn(codes, 2105, 2107)) value = 2;
    if (value) pay.marks = PlainFrameRules::kAllThree;
    pay.multiple = value;
    return pay;
}
