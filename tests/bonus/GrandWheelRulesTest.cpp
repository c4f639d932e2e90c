#include <gtest/gtest.h>

#include <cstdint>

#include "bonus/GrandWheelRules.h"

namespace {

using Rules = GrandWheelRules;

// How many residues r in [0, weight sum) land on each segment.
std::vector<int> residuesPerSegment(const int* weights) {
    std::vector<int> hits(Rules::kSegments, 0);
    for (int r = 0; r < Rules::weightSum(weights); ++r)
        ++hits[size_t(Rules::segmentAt(weights, r))];
    return hits;
}

TEST(GrandWheelRules, TheTierIsTheAverageCountedBetStrictlyAboveEachThreshold) {
    struct Case {
        int64_t averageBet;
        int tier;
    } const cases[] = {{200, 0},  {201, 1},  {500, 1},  {501, 2},   {2000, 2},
                       {2001, 3}, {5000, 3}, {5001, 4}, {10000, 4}, {10001, 5}};
    for (const Case& c : cases) {
        // Over a target of 1000 the factor is 1; over 2500 it is 2.5.
        EXPECT_EQ(Rules::statusTier(c.averageBet * 1000, 1000, 1000, 1.0f), c.tier) << c.averageBet;
        EXPECT_EQ(Rules::wheelTier(c.averageBet * 2500, 2.5f), c.tier) << c.averageBet;
        EXPECT_EQ(Rules::statusTier(c.averageBet * 2500, 2500, 2500, 2.5f), c.tier) << c.averageBet;
    }
}

TEST(GrandWheelRules, TheStatusTierWeighsTheSpinsCountedSoFarAndAnEmptyTargetIsTierZero) {
    // 500 spins of 1,000: an average of 1,000 over half the target.
    EXPECT_EQ(Rules::statusTier(500000, 500, 1000, 1.0f), 2);
    EXPECT_EQ(Rules::statusTier(500000, 0, 0, 0.0f), 0);
}

TEST(GrandWheelRules, AtLeastRGivesSegmentZeroOneValueMoreAndTheLastOneFewer) {
    const std::vector<int> tier0 = residuesPerSegment(Rules::weights(0));
    EXPECT_EQ(tier0[0], 26);
    EXPECT_EQ(tier0[14], 1);
    EXPECT_EQ(Rules::kTierCoins[0][14], 10000);
    EXPECT_EQ(Rules::kTierCoins[0][0], 300);
    // A last weight of 1 is never drawn: tiers 1, 3, 5 and the paid wheel.
    for (int tier : {1, 3, 5}) EXPECT_EQ(residuesPerSegment(Rules::weights(tier))[14], 0) << tier;
    EXPECT_EQ(residuesPerSegment(Rules::kPaidWeights)[14], 0);
    EXPECT_EQ(Rules::weightSum(Rules::kPaidWeights), 66);
    EXPECT_EQ(Rules::weightSum(Rules::weights(1)), 135);
    EXPECT_EQ(Rules::weightSum(Rules::weights(5)), 160);
    // A raw draw is taken modulo the sum first.
    EXPECT_EQ(Rules::segmentFor(Rules::weights(0), 140 * 7 + 139), 14);
    EXPECT_EQ(Rules::segmentFor(Rules::weights(0), 2147483647u),
              Rules::segmentAt(Rules::weights(0), 2147483647 % 140));
}

TEST(GrandWheelRules, TheBetTotalHoldsAtTheSignedThirtyTwoBitCeiling) {
    int64_t total = 0;
    for (int spin = 0; spin < 430; ++spin) total = Rules::addBet(total, 5000000);
    EXPECT_EQ(total, 2147483647);
    EXPECT_EQ(Rules::addBet(2147483000, 500), 2147483500);
    EXPECT_EQ(Rules::addBet(2147483000, 5000), 2147483647);
}

TEST(GrandWheelRules, CountUpStepsAndTheLandingTurn) {
    EXPECT_EQ(Rules::countUpStep(Rules::kPaid, 2000000), 13245);
    EXPECT_EQ(Rules::countUpStep(Rules::kInMachine, 10000), 163);
    EXPECT_FLOAT_EQ(Rules::percent(999, 1000), 99.9f);
    EXPECT_FLOAT_EQ(Rules::percent(5, 0), 0.0f);
    // 1440 degrees, the landing and 10 back: 1800 - 24 x segment in all.
    for (int segment = 0; segment < Rules::kSegments; ++segment)
        EXPECT_FLOAT_EQ(1440 + Rules::landingTurn(segment) - 10, 1800.0f - 24 * segment);
}

}  // namespace
