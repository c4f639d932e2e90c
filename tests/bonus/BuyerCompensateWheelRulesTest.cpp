/*
 * Checks the wheel's arithmetic without building a wheel: which segment a raw draw lands on, how a
 * counter starts, climbs and falls, and what a result pays. A draw is reduced by the sum of the
 * weights and becomes a segment, and the segment leads either to a fixed value or to one of three
 * counters. A paid spin then multiplies the amount by five.
 */
#include "bonus/BuyerCompensateWheelRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Rules = BuyerCompensateWheelRules;

TEST(BuyerCompensateWheelRules, TheWeightsAddUpToTheirTables) {
    EXPECT_EQ(Rules::weightSum(Rules::kFreeWeights), 820);
    EXPECT_EQ(Rules::weightSum(Rules::kPaidWeights), 230);
}

// Every r of [0, sum): segment 0 takes one value more than its weight, the last weighted
// segment one fewer, every other segment its weight.
TEST(BuyerCompensateWheelRules, APickTakesTheFirstSegmentWhoseRunningSumIsAtLeastR) {
    for (bool paid : {false, true}) {
        const int* weights = Rules::weights(paid);
        const int sum = Rules::weightSum(weights);
        std::vector<int> counts(Rules::kSegments, 0);
        for (int r = 0; r < sum; ++r) ++counts[size_t(Rules::segmentAt(weights, r))];
        for (int i = 0; i < Rules::kSegments; ++i) {
            // The comparisons add 1 at segment 0, which also takes r = 0, and take 1 from the
            // last, so the counts still add up to the sum.
            int expected = weights[i] + (i == 0) - (i == Rules::kSegments - 1);
            EXPECT_EQ(counts[size_t(i)], expected) << (paid ? "paid " : "free ") << i;
        }
    }
    // The raw draw is reduced by the sum first.
    EXPECT_EQ(Rules::segmentFor(Rules::kPaidWeights, 230 * 7 + 6), 3);
    // The largest 31-bit draw: 2,147,483,647 leaves 407 after division by 820.
    EXPECT_EQ(Rules::segmentFor(Rules::kFreeWeights, 2147483647u),
              Rules::segmentAt(Rules::kFreeWeights, 2147483647 % 820));
}

TEST(BuyerCompensateWheelRules, TheFirstPaidSpinLandsOnAJackpotByTheSecondDraw) {
    EXPECT_EQ(Rules::firstPaidSegment(0), 7);
    EXPECT_EQ(Rules::firstPaidSegment(1), 0);
    EXPECT_EQ(Rules::firstPaidSegment(5), 11);
    // Segments 7, 0 and 11 lead to counters 1, 3 and 2. A result of 0 means no counter, so slot 0
    // of a counter array belongs to no jackpot.
    EXPECT_EQ(Rules::counterOf(7), 1);
    EXPECT_EQ(Rules::counterOf(0), 3);
    EXPECT_EQ(Rules::counterOf(11), 2);
    EXPECT_EQ(Rules::counterOf(9), 0);
}

struct CounterCase {
    uint64_t base;
    uint64_t ceiling;
    uint64_t leastStep;
    uint64_t mostStep;
};

// Each counter starts in [b, 1.1 b], climbs by its step to 1.2 b and stops there; then falls
// back to its base.
TEST(BuyerCompensateWheelRules, CountersStartClimbStopAtTheirCeilingAndFall) {
    const CounterCase cases[] = {{11000, 13200, 1, 1},
                                 {40000, 48000, 1, 3},
                                 {150000, 180000, 7, 14},
                                 {30000, 36000, 1, 2},
                                 {250000, 300000, 12, 24}};
    for (const CounterCase& c : cases) {
        const int64_t range = Rules::startRange(c.base);
        EXPECT_EQ(uint64_t(range), c.base / 10) << c.base;
        for (int64_t r : {int64_t(0), range / 2, range}) {
            Rules::Counter counter = Rules::start(c.base, r);
            EXPECT_EQ(counter.value, c.base + uint64_t(r));
            EXPECT_GE(counter.step, c.leastStep) << c.base << " r " << r;
            EXPECT_LE(counter.step, c.mostStep) << c.base << " r " << r;
            int ticks = 0;
            while (Rules::climb(counter)) {
                // The bound turns a counter that does not stop into a failure. A climb may pass
                // the ceiling by at most one step before it is set back.
                ASSERT_LT(++ticks, 5000) << c.base;
                ASSERT_LE(counter.value, c.ceiling + counter.step);
            }
            EXPECT_EQ(counter.value, c.ceiling) << c.base << " r " << r;
            // One tick a step, and one more to come back from passing the ceiling.
            const uint64_t distance = c.ceiling - c.base - uint64_t(r);
            // A distance of 30,000 at a step of 7 rounds up to 4,286 steps; the division leaves 5,
            // so one more tick makes 4,287.
            const uint64_t steps = (distance + counter.step - 1) / counter.step;
            EXPECT_EQ(uint64_t(ticks), steps + (distance % counter.step != 0)) << c.base;
            int frames = 0;
            while (Rules::fall(counter)) ASSERT_LT(++frames, 5000);
            EXPECT_LE(counter.value, c.base);
            // The fall ends on the first value not above the base, less than one fall of
            // kFallSteps steps under it. Adding on the left keeps the unsigned values from
            // wrapping.
            EXPECT_GT(counter.value + Rules::kFallSteps * counter.step, c.base);
        }
    }
}

TEST(BuyerCompensateWheelRules, AResultPaysItsValueOrItsCounterAndFiveTimesWhenPaid) {
    // Indexed by counterOf, so segment 11 reads slot 2: 45,000, and 225,000 when paid. The win
    // stays the single amount and pay carries the factor of five.
    const uint64_t counters[4] = {0, 12000, 45000, 160000};
    struct Case {
        int segment;
        bool paid;
        uint64_t win;
        bool jackpot;
        uint64_t pay;
    };
    const Case cases[] = {{1, false, 500, false, 500},
                          {9, true, 10000, false, 50000},
                          {7, true, 12000, true, 60000},
                          {0, false, 160000, true, 160000},
                          {11, true, 45000, true, 225000}};
    for (const Case& c : cases) {
        Rules::Result result = Rules::resultOf(c.segment, counters, c.paid);
        EXPECT_EQ(result.win, c.win) << c.segment;
        EXPECT_EQ(result.jackpot, c.jackpot) << c.segment;
        EXPECT_EQ(result.pay, c.pay) << c.segment;
    }
}

TEST(BuyerCompensateWheelRules, TheCountUpStepIsATenthMadeOdd) {
    EXPECT_EQ(Rules::countUpStep(500), 51u);
    EXPECT_EQ(Rules::countUpStep(510), 51u);
    EXPECT_EQ(Rules::countUpStep(50000), 5001u);
    // A tenth of 5 is 0 in whole numbers; made odd it is 1, so the count-up still advances.
    EXPECT_EQ(Rules::countUpStep(5), 1u);
}

}  // namespace
