/*
 * Works out the pay of a line and takes over server data for the multiplier reel. The three symbol
 * codes go through an ordered list of pay rows, and the result is multiplied by the value of the
 * fourth code. Nothing is kept between calls: the codes and weights belong to the caller.
 */
#include "machines/classic_plain/ZXKBLVStarRules.h"

#include <vector>

#include "app/GameManager.h"

namespace {

constexpr PlainFrameRules::CodeValue kMultipliers[] = {{2122, 2},  {2123, 3},  {2125, 5},
                                                       {2127, 10}, {2130, 20}, {2132, 40}};

// The line pay of the three symbol codes; the first matching row wins.
PlainFrameRules::Pay linePay(const int* codes) {
    using Frame = PlainFrameRules;
    static constexpr int kHigh[4] = {2101, 2102, 2103, 2126};
    static constexpr int kOneFive[2] = {2101, 2105};
    static constexpr int kLow[4] = {2101, 2105, 2106, 2107};
    static constexpr int kTwoSeven[2] = {2102, 2107};
    static constexpr int kSixStar[2] = {2106, 2126};
    const int c = codes[0];
    const bool same = c == codes[1] && c == codes[2];
    if (same && c == 2126) return {20, Frame::kAllThree};
    if (same && c == 2102) return {10, Frame::kAllThree};
    const int cherries = Frame::countOf(codes, 2117);
    if (cherries == 3) return {5, Frame::kAllThree};
    if (cherries == 2) return {2, Frame::marksOf(codes, 2117)};
    // Must stand before the mixed rows: three 2101 also fit kHigh, kOneFive and kLow, and would
    // otherwise pay 2 instead of 4.
    if (same && c == 2101) return {4, Frame::kAllThree};
    if (same && c == 2107) return {3, Frame::kAllThree};
    // Three 2103 have no row of their own and are paid here, like a mix such as 2101, 2102, 2126.
    if (Frame::allOf(codes, kHigh, 4)) return {2, Frame::kAllThree};
    if (same && c == 2106) return {2, Frame::kAllThree};
    if (same && c == 2105) return {1, Frame::kAllThree};
    if (Frame::allOf(codes, kOneFive, 2) || Frame::allOf(codes, kLow, 4) ||
        Frame::allOf(codes, kTwoSeven, 2) || Frame::allOf(codes, kSixStar, 2)) {
        return {1, Frame::kAllThree};
    }
    return {};
}

}  // namespace

int ZXKBLVStarRules::multiplierOf(int code) {
    return static_cast<int>(PlainFrameRules::valueOf(kMultipliers, code, 1));
}

PlainFrameRules::Pay ZXKBLVStarRules::pay(const int* codes) {
    PlainFrameRules::Pay line = linePay(codes);
    const int multiplier = multiplierOf(codes[3]);
    if (multiplier > 1) line.marks |= 1u << 3;
    // Three 2102 with 2125 on the multiplier reel pay 10 * 5 = 50.
    line.multiple *= multiplier;
    return line;
}

bool ZXKBLVStarRules::takeBonusWheel(const std::string& text, int32_t* codes, int32_t* weights) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const std::vector<int> values = GameManager::getIntVectorFromString(buffer.data(), ",|");
    if (values.size() != 2 * kMultiplierStops) return true;
    bool differs = false;
    int32_t newWeights[kMultiplierStops];
    for (int k = 0; k < kMultiplierStops; ++k) {
        // Compared before takeTable is handed the held weights to replace; afterwards a change of
        // weights could no longer be seen.
        differs = differs || values[size_t(k)] != codes[k] ||
                  values[size_t(k + kMultiplierStops)] != weights[k];
        newWeights[k] = values[size_t(k + kMultiplierStops)];
    }
    if (!PlainFrameRules::takeTable(weights, newWeights, kMultiplierStops, "bonus_wheel_array")) {
        return true;
    }
    // Codes are replaced only once the weights have passed, so a refused table never leaves new
    // codes beside old weights.
    for (int k = 0; k < kMultiplierStops; ++k) codes[k] = values[size_t(k)];
    return differs;
}
