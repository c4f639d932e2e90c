/*
 * Keeps the grand wheel's prize and weight tables and does the arithmetic on them, with no state
 * of its own. A bet total goes through tierFor to a tier, the tier selects a row of coins and a
 * row of weights, and segmentFor reduces a raw draw to an index that reads both rows. The two
 * kinds of row have to stay in the same segment order.
 */
#include "bonus/GrandWheelRules.h"

#include <algorithm>

#include "machines/classic_plain/StopTable.h"

const int GrandWheelRules::kTierCoins[kTiers][kSegments] = {
    {300, 500, 750, 1000, 300, 1200, 1500, 300, 3000, 500, 5000, 300, 7000, 500, 10000},
    {1500, 2500, 3500, 5000, 1500, 6000, 7500, 1500, 15000, 2500, 25000, 1500, 30000, 2500, 40000},
    {3000, 5000, 7500, 10000, 3000, 12000, 15000, 3000, 30000, 5000, 50000, 3000, 70000, 5000,
     100000},
    {15000, 25000, 35000, 50000, 15000, 60000, 75000, 15000, 150000, 25000, 250000, 15000, 300000,
     25000, 400000},
    {30000, 50000, 75000, 100000, 30000, 120000, 150000, 30000, 300000, 50000, 500000, 30000,
     700000, 50000, 1000000},
    {50000, 75000, 100000, 150000, 50000, 150000, 200000, 350000, 450000, 700000, 500000, 350000,
     1000000, 70000, 2000000},
};

const int GrandWheelRules::kTierWeights[kTiers][kSegments] = {
    {25, 10, 10, 10, 10, 8, 6, 10, 4, 10, 5, 12, 3, 15, 2},
    {25, 10, 10, 5, 10, 8, 6, 15, 4, 10, 2, 12, 2, 15, 1},
    {25, 10, 10, 10, 10, 8, 6, 10, 4, 10, 5, 12, 3, 15, 2},
    {25, 10, 10, 5, 10, 8, 6, 15, 4, 10, 2, 12, 2, 15, 1},
    {25, 10, 10, 10, 10, 8, 6, 10, 4, 10, 5, 12, 3, 15, 2},
    {30, 10, 10, 10, 25, 10, 10, 10, 4, 5, 5, 12, 3, 15, 1},
};

const int GrandWheelRules::kPaidCoins[kSegments] = {
    50000,  750000, 100000, 350000, 150000,  100000, 250000,  50000,
    500000, 100000, 750000, 150000, 1000000, 50000,  2000000,
};

const int GrandWheelRules::kPaidWeights[kSegments] = {15, 1, 4, 2, 4, 3, 5, 15,
                                                      2,  3, 2, 3, 1, 5, 1};

namespace {

// A tier outside the tables takes the nearest row: -1 reads row 0 and 9 reads row 5.
int clampedTier(int tier) {
    return std::min(std::max(tier, 0), GrandWheelRules::kTiers - 1);
}

}  // namespace

const int* GrandWheelRules::weights(int tier) {
    return kTierWeights[clampedTier(tier)];
}

const int* GrandWheelRules::coins(int tier) {
    return kTierCoins[clampedTier(tier)];
}

int GrandWheelRules::weightSum(const int* weights) {
    int sum = 0;
    for (int i = 0; i < kSegments; ++i) sum += weights[i];
    return sum;
}

// The paid weights add up to 66, so a draw of 81 gives r = 15, still segment 0, and a draw of 82
// gives 16, segment 1.
int GrandWheelRules::segmentFor(const int* weights, uint32_t draw) {
    return segmentAt(weights, int64_t(draw) % weightSum(weights));
}

int GrandWheelRules::segmentAt(const int* weights, int64_t r) {
    return StopTable::walk(weights, kSegments, int32_t(r), StopTable::Pick::AtLeast);
}

int GrandWheelRules::tierFor(double betTotal, double ratio, double factor) {
    const double thresholds[] = {10000000.0, 5000000.0, 2000000.0, 500000.0, 200000.0};
    // The highest threshold is tried first, so the first hit is the best tier. With a scale of 2 a
    // total of 1,000,000 only equals the scaled 500,000, passes 400,000 and gets tier 1.
    for (int i = 0; i < 5; ++i)
        if (thresholds[i] * ratio * factor < betTotal) return 5 - i;
    return 0;
}

int GrandWheelRules::wheelTier(int64_t betTotal, float factor) {
    return tierFor(double(betTotal), double(factor), 1.0);
}

int GrandWheelRules::statusTier(int64_t betTotal, int count, int target, float factor) {
    // 0 / 0 is not a number and no threshold lies below it.
    if (target == 0) return 0;
    return tierFor(double(betTotal), double(float(count) / float(target)), double(factor));
}

int64_t GrandWheelRules::addBet(int64_t total, int64_t bet) {
    // A negative bet counts as 0, so the total never falls.
    return std::min(total + std::max<int64_t>(bet, 0), kMaxBetTotal);
}

float GrandWheelRules::percent(int count, int target) {
    return target > 0 ? float(count) / float(target) * 100.0f : 0.0f;
}

int GrandWheelRules::countUpStep(int kind, int win) {
    // Integer division drops the rest: a paid 50,000 steps by 331, and 151 steps reach 49,981.
    return win / (kind == kPaid ? 151 : 61);
}

float GrandWheelRules::landingTurn(int segment) {
    // Segment 0 turns 370 degrees and segment 14 turns 34.
    return float((kSegments - segment) * 24 + 10);
}
