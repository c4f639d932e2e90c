/*
 * Turns the three codes of a line into a pay multiple and the symbols to mark. The pay counts the
 * multiplier wilds, then branches from three wilds down to none; within a branch the better pays
 * are tested first and the first match returns, so the order of the tests is part of the rules.
 * Nothing here keeps state between calls.
 */
#include "machines/classic_plain/ZXKQuintuple5xRules.h"

#include <initializer_list>

namespace {

// True when both codes occur in the set; equal codes pass too. Callers that need one of each, as
// with 2101 and 2103, must rule out equal codes first.
bool bothIn(int first, int last, std::initializer_list<int> set) {
    bool firstIn = false;
    bool lastIn = false;
    for (int code : set) {
        firstIn = firstIn || code == first;
        lastIn = lastIn || code == last;
    }
    return firstIn && lastIn;
}

bool isSymbol(int code) {
    return code >= 2101 && code <= 2107;
}

constexpr PlainFrameRules::CodeValue kMultipliers[] = {{2122, 2}, {2123, 3}, {2125, 5}, {2127, 10}};

}  // namespace

// The fallback 0 is what tells a plain symbol or a blank from a wild.
int ZXKQuintuple5xRules::multiplierOf(int code) {
    return static_cast<int>(PlainFrameRules::valueOf(kMultipliers, code, 0));
}

int64_t ZXKQuintuple5xRules::valueOf(int code) {
    // Indexed by code - 2101, so 2104 gives 25. Each value equals the pay of three of that symbol
    // without wilds below; change the two together.
    static constexpr int64_t kValues[7] = {12, 15, 20, 25, 5, 7, 10};
    return isSymbol(code) ? kValues[code - 2101] : 0;
}

PlainFrameRules::Pay ZXKQuintuple5xRules::pay(const int* codes) {
    using Frame = PlainFrameRules;
    const Frame::Scan line = Frame::scan(codes, multiplierOf);
    const int64_t p = line.product;
    if (line.wilds == 3) {
        // Fixed pays replace the product: three 2127 pay 2000, not 10 * 10 * 10. Other mixes fall
        // through, so x2, x3 and x5 pay 30.
        if (Frame::countOf(codes, 2127) == 3) return {2000, Frame::kAllThree};
        if (Frame::countOf(codes, 2125) == 3) return {500, Frame::kAllThree};
        if (Frame::countOf(codes, 2122) == 2 && Frame::countOf(codes, 2123) == 1) {
            return {300, Frame::kAllThree};
        }
        return {p, Frame::kAllThree};
    }
    if (line.wilds == 2) {
        // Two x10 wilds with 2104 pay 2,500, more than three of them: kept as tuned.
        if (isSymbol(line.first)) return {valueOf(line.first) * p, Frame::kAllThree};
        // A blank's sprite is marked too.
        return {p, Frame::kAllThree};
    }
    if (line.wilds == 1) {
        const int f = line.first;
        const int l = line.last;
        // Two equal symbols pay as three of a kind times the wild: 2102, x3, 2102 gives 15 * 3 =
        // 45. Equal blanks pay the multiplier alone.
        if (f == l)
            return isSymbol(f) ? Frame::Pay{valueOf(f) * p, Frame::kAllThree}
                               : Frame::Pay{p, line.wildMarks};
        if (bothIn(f, l, {2101, 2103})) return {20 * p, Frame::kAllThree};
        if (f >= 2101 && f <= 2104 && l >= 2101 && l <= 2104) return {5 * p, Frame::kAllThree};
        // Must precede the wider group below, which also holds 2101 and 2105 and would pay 3
        // instead of 5.
        if (bothIn(f, l, {2101, 2105})) return {5 * p, Frame::kAllThree};
        if (bothIn(f, l, {2101, 2105, 2106, 2107})) return {3 * p, Frame::kAllThree};
        return {p, line.wildMarks};
    }
    static constexpr int kOneThree[2] = {2101, 2103};
    static constexpr int kOneFive[2] = {2101, 2105};
    static constexpr int kLowGroup[4] = {2101, 2105, 2106, 2107};
    const bool same = codes[0] == codes[1] && codes[1] == codes[2];
    if (same && codes[0] == 2104) return {25, Frame::kAllThree};
    // Three 2101 also fit this set; the count sends them on to their own pay of 12.
    if (Frame::allOf(codes, kOneThree, 2) && Frame::countOf(codes, 2103) > 0) {
        return {20, Frame::kAllThree};
    }
    if (same && codes[0] == 2102) return {15, Frame::kAllThree};
    if (same && codes[0] == 2101) return {12, Frame::kAllThree};
    if (same && codes[0] == 2107) return {10, Frame::kAllThree};
    if (same && codes[0] == 2106) return {7, Frame::kAllThree};
    if (Frame::allOf(codes, kOneFive, 2)) return {5, Frame::kAllThree};
    if (Frame::allIn(codes, 2101, 2104)) return {5, Frame::kAllThree};
    if (Frame::allOf(codes, kLowGroup, 4)) return {3, Frame::kAllThree};
    return {};
}

// The result points into a static table of three stops, so the caller must not free it. Bets of
// zero or less read the low table.
const int* ZXKQuintuple5xRules::strategyStops(int64_t currentBet, uint32_t draw) {
    if (currentBet > 1000) return nullptr;
    const unsigned row = draw % 3;
    return currentBet <= 100 ? kStrategyLow[row] : kStrategyHigh[row];
}
