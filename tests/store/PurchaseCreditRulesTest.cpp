/*
 * Checks the pure rules behind a purchase's credit with tables of inputs and results: which pages
 * earn the VIP bonus or credit through the popup, how the budget is clamped, when a buyer gets a
 * boost and how dollars are rounded. The functions take plain values, so no fixture or order of
 * calls is needed.
 */
#include "store/PurchaseCreditRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PurchaseCreditRules, ThePagesThatEarnTheVipBonusAndThePopup) {
    for (int page = 150; page <= 168; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(purchasecredit::earnsVipBonus(page), page >= 151 && page <= 162);
        // Page 162 is in both groups: it earns the VIP bonus but does not credit through the
        // popup. Page 164 is no feature page here, although its neighbours are.
        bool feature = page == 162 || page == 163 || (page >= 165 && page <= 167);
        EXPECT_EQ(purchasecredit::creditsThroughPopup(page), !feature);
    }
}

TEST(PurchaseCreditRules, TheBudgetIsTheStrategyTimesTheCoinsIn64BitsClamped) {
    const struct {
        int64_t strategy;
        uint64_t coins;
        int64_t budget;
        // The raise follows the budget in steps: 3 x 33333 = 99999 gives 0, while 3 x 33334 =
        // 100002 gives 500. Budgets stop at 5000000, so 3 x 2000000 does not reach 6000000, and a
        // negative strategy gives 0.
        int raise;
    } cases[] = {
        {3, 80000, 240000, 500},
        {3, 33333, 99999, 0},
        {3, 33334, 100002, 500},
        {1, 500000, 500000, 1000},
        {3, 400000, 1200000, 5000},
        {5, 500000, 2500000, 10000},
        {3, 2000000, 5000000, 10000},
        // What wrapped in 32 bits, and what would leave 64.
        {1000000, 4000, 5000000, 10000},
        {INT64_MAX, UINT64_MAX, 5000000, 10000},
        {-3, 80000, 0, 0},
        {0, 80000, 0, 0},
        {3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strategy << " x " << c.coins);
        int64_t budget = purchasecredit::purchaseBudget(c.strategy, c.coins);
        EXPECT_EQ(budget, c.budget);
        EXPECT_EQ(purchasecredit::betLowerLimitRaise(budget), c.raise);
    }
}

TEST(PurchaseCreditRules, ABuyersPeriodicBoost) {
    const struct {
        bool buyer;
        int frequency;
        int64_t strategy;
        int count;
        uint64_t chips;
        // The boost falls on counts that the frequency divides: with 2, count 4 has it and 5 does
        // not. A frequency of 0 gives none instead of dividing by zero. Chips must be below
        // 10000000.
        bool boost;
    } cases[] = {
        {true, 2, 3, 4, 1000, true},      {true, 2, 3, 5, 1000, false},
        {true, -1, 3, 7, 1000, true},     {true, 0, 3, 4, 1000, false},
        {true, 1, 0, 4, 1000, false},     {true, 1, 3, 4, 9999999, true},
        {true, 1, 3, 4, 10000000, false}, {false, 1, 3, 1, 1000, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(purchasecredit::periodicBoost(c.buyer, c.frequency, c.strategy, c.count, c.chips),
                  c.boost)
            << c.frequency << " " << c.count << " " << c.chips;
    }
}

TEST(PurchaseCreditRules, DollarsSpentDropTheCentsAndTheMessageCarriesThePrice) {
    // The cents go after the sum and not before: 4 + 4.99 = 8.99 becomes 8.
    EXPECT_EQ(purchasecredit::dollarsSpent(4, 4.99), 8);
    EXPECT_EQ(purchasecredit::dollarsSpent(0, 0.99), 0);
    EXPECT_EQ(purchasecredit::dollarsText(4.99), "4.990000");
    EXPECT_EQ(purchasecredit::dollarsText(4), "4.000000");
}

}  // namespace
