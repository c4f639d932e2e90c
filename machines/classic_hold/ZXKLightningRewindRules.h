#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2002's reel math without its scene: the wild 2122 doubles the pay for each one on
// the line, cherries 2117 pay beside a blank when a wild is there, and a paying result may be
// rewound (RewindRules, one in twelve of the rolls' residues).
struct ZXKLightningRewindRules {
    static constexpr int kCode = 2002;
    static constexpr int kWild = 2122;
    static constexpr int kCherry = 2117;
    static constexpr int kRewindDivisor = 12;

    static PlainFrameRules::Pay pay(const int* codes);
    static int multiplierOf(int code) { return code == kWild ? 2 : 0; }
    // The doubling wilds' pay both rewind machines share: three wilds 500, two by the other
    // symbol's value times 4 (4 alone for a symbol without one), one between two equal
    // symbols by their value times 2. False for one wild between two different symbols,
    // whose mixes each machine pays its own way.
    template <int N>
    static bool wildLinePay(const PlainFrameRules::Scan& line,
                            const PlainFrameRules::CodeValue (&values)[N],
                            PlainFrameRules::Pay& pay) {
        const int64_t d = line.product;
        if (line.wilds == 3) {
            pay = {500, PlainFrameRules::kAllThree};
            return true;
        }
        const int64_t value = PlainFrameRules::valueOf(values, line.first, 0);
        if (line.wilds == 2) {
            pay = {value ? value * d : d, line.wildMarks | (value ? line.firstMark : 0u)};
            return true;
        }
        if (line.first != line.last) return false;
        pay = value ? PlainFrameRules::Pay{value * d, PlainFrameRules::kAllThree}
                    : PlainFrameRules::Pay{0, line.wildMarks};
        return true;
    }
    // Whether the line codes of the first two reels start the anticipation (and keep the
    // result out of the rewind).
    static bool anticipates(int first, int second);

    static constexpr int32_t kStrip[36] = {2148, 2101, 2148, 2102, 2148, 2117, 2148, 2107, 2148,
                                           2106, 2148, 2105, 2148, 2122, 2148, 2101, 2148, 2105,
                                           2148, 2102, 2148, 2117, 2148, 2106, 2148, 2107, 2148,
                                           2102, 2148, 2117, 2148, 2101, 2148, 2105, 2148, 2106};
    // Levels 1 and 2 are level 0 moved toward level 4 until they return about 92 and 97 %.
    static constexpr int32_t kWeights[5][36] = {
        {30, 90, 30, 85, 10, 100, 30, 90,  30, 100, 25, 90, 100, 7,  10, 30, 10, 50,
         10, 50, 5,  50, 10, 70,  10, 115, 10, 50,  10, 50, 10,  40, 60, 10, 10, 60},
        {30, 90, 30, 88, 10, 101, 30, 93,  30, 102, 25, 90, 100, 8,  10, 31, 10, 50,
         10, 50, 5,  52, 10, 71,  10, 114, 10, 50,  10, 50, 10,  41, 58, 13, 10, 62},
        {29, 91, 29, 93, 11, 102, 29, 97,  29, 106, 24, 91, 100, 10, 10, 32, 10, 50,
         10, 50, 6,  56, 10, 73,  10, 113, 10, 51,  10, 49, 10,  43, 54, 17, 10, 65},
        {20, 100, 20, 150, 15, 120, 20, 150, 20, 150, 15, 100, 100, 30, 10, 50, 10, 50,
         10, 50,  10, 100, 10, 100, 10, 100, 10, 55,  10, 40,  10,  70, 10, 70, 10, 100},
        {20, 100, 20, 150, 15, 120, 20, 150, 20, 150, 15, 100, 100, 30, 10, 50, 10, 50,
         10, 50,  10, 100, 10, 100, 10, 100, 10, 55,  10, 40,  10,  70, 10, 70, 10, 100}};
    static constexpr int kNearExact[3] = {13, 1, 3};
    static constexpr int kNearList[3] = {13, 1, 3};
    static constexpr PlainFrameRules::CodePair kPairs[11] = {
        {2103, 2103}, {2103, 2122}, {2122, 2103}, {2117, 2122}, {2122, 2122}, {2122, 2117},
        {2122, 2101}, {2122, 2102}, {2101, 2122}, {2102, 2122}, {2102, 2102}};
};
