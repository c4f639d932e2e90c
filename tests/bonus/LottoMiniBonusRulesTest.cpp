/*
 * Checks the lotto's weighted tables and the plays worked out from them, without any scene or
 * clock. A raw draw is reduced modulo the weight sum, the running sums turn it into an index, and
 * two such indices give a base value and a multiplier whose product is the win. The tests walk
 * whole ranges instead of sampling, so a changed weight or value shows up as an exact mismatch.
 */
#include "bonus/LottoMiniBonusRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "app/QMCAppHelper.h"

namespace {

using Rules = LottoMiniBonusRules;

TEST(LottoMiniBonusRules, TheTablesHoldSixteenEntriesAndTheirSums) {
    for (const std::vector<int>* table : {&Rules::values(), &Rules::multipliers(),
                                          &Rules::firstWeights(), &Rules::paidSecondWeights()})
        EXPECT_EQ(table->size(), size_t(Rules::kEntries));
    EXPECT_EQ(QMCAppHelper::sumOfProbabilities(Rules::firstWeights()), 2310);
    EXPECT_EQ(QMCAppHelper::sumOfProbabilities(Rules::paidSecondWeights()), 1670);
    // Compares addresses: a free play draws its second ball from the very table used for the
    // first.
    EXPECT_EQ(&Rules::secondWeights(false), &Rules::firstWeights());
}

// Every n of [0, sum): an index takes exactly its weight, the first sum above n.
TEST(LottoMiniBonusRules, ADrawTakesTheFirstIndexWhoseRunningSumExceedsN) {
    for (const std::vector<int>* weights : {&Rules::firstWeights(), &Rules::paidSecondWeights()}) {
        const int sum = int(QMCAppHelper::sumOfProbabilities(*weights));
        std::vector<int> counts(Rules::kEntries, 0);
        for (int n = 0; n < sum; ++n) ++counts[size_t(Rules::indexFor(*weights, uint32_t(n)))];
        for (int i = 0; i < Rules::kEntries; ++i)
            EXPECT_EQ(counts[size_t(i)], (*weights)[size_t(i)]);
    }
    // Landing on index 2 at n = 0 shows that indices 0 and 1 have weight 0. Index 2 then holds 0
    // to 299, and 300 moves on to index 3.
    EXPECT_EQ(Rules::indexFor(Rules::firstWeights(), 0), 2);
    EXPECT_EQ(Rules::indexFor(Rules::firstWeights(), 300), 3);
    // 2,609 wraps to 299, the last value of index 2.
    EXPECT_EQ(Rules::indexFor(Rules::firstWeights(), 2310 + 299), 2);
}

// Over every pair a play can draw: free wins 250-120,000, paid 25,000-6,000,000, and the paid
// second ball never shows 400.
TEST(LottoMiniBonusRules, WinsStayInTheirRanges) {
    struct Case {
        bool paid;
        int32_t least;
        int32_t most;
    };
    for (const Case& c : {Case{false, 250, 120000}, Case{true, 25000, 6000000}}) {
        // The starting values are the opposite extremes, so the first win replaces both.
        int32_t least = INT32_MAX;
        int32_t most = 0;
        for (int i = 0; i < Rules::kEntries; ++i) {
            // A zero weight can never be drawn, so its value must not widen the range.
            if (Rules::firstWeights()[size_t(i)] == 0) continue;
            for (int j = 0; j < Rules::kEntries; ++j) {
                if (Rules::secondWeights(c.paid)[size_t(j)] == 0) continue;
                Rules::Play play = Rules::playAt(c.paid, i, j);
                EXPECT_EQ(play.win, play.baseValue * play.multiplier);
                if (c.paid) {
                    EXPECT_NE(play.multiplier, 400);
                }
                least = std::min(least, play.win);
                most = std::max(most, play.win);
            }
        }
        EXPECT_EQ(least, c.least) << c.paid;
        EXPECT_EQ(most, c.most) << c.paid;
    }
    // 6,679 wraps to 1,669, the last n of the paid table. It lands on index 14, so the sixteenth
    // entry has no weight. 2,500 times 100 gives the win of 250,000.
    Rules::Play paid = Rules::playOf(true, 0, 1670 * 3 + 1669);
    EXPECT_EQ(paid.baseValue, 2500);
    EXPECT_EQ(paid.second, 14);
    EXPECT_EQ(paid.win, 250000);
}

}  // namespace
