/*
 * Exercises the rules class through its static functions first, with literal symbol codes and
 * weight tables, and then the same rules inside a running machine. The scene tests put chosen
 * stops into the machine while its reels turn, so a payout follows from the stops and not from the
 * draw. The bonus test walks one whole sequence: a paid spin, six free ones, the end. Its checks
 * on balance and spin reports depend on values read before and just after the opening tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "machines/classic_slide/ZXKBonusMachine.h"
#include "machines/classic_slide/ZXKBonusMachineRules.h"
#include "tests/classic_slide/FreeSpinSceneTest.h"

namespace {

using Rules = ZXKBonusMachineRules;
constexpr int B = 2148;
constexpr int F = 2121;

TEST(BonusMachinePay, PaysItsLineTable) {
    struct Row {
        std::vector<int> codes;
        int64_t pay;
        // One bit per reel, reel 0 lowest. A paying line marks all three, 1 + 2 + 4 = 7. A line
        // that pays nothing still marks its 2123 symbols: 2123 2123 B gives 1 + 2 = 3, and F 2123
        // F gives 2.
        unsigned marks;
    };
    // 2123 and 2125 stand in for other symbols and multiply the pay. Three 2104 pay 15, and 2104
    // 2125 2104 pays 5 x 15 = 75; 2125 2103 2125 pays 25 x 5 x 5 = 625.
    const Row rows[] = {
        {{2125, 2125, 2125}, 200, 7}, {{2123, 2123, 2123}, 100, 7}, {{2123, 2125, 2123}, 50, 7},
        {{2125, 2123, 2125}, 75, 7},  {{2125, 2103, 2125}, 625, 7}, {{2123, 2123, B}, 0, 3},
        {{2123, 2103, 2104}, 15, 7},  {{2125, 2105, 2107}, 10, 7},  {{2125, 2105, 2105}, 15, 7},
        {{2103, 2104, 2104}, 5, 7},   {{2105, 2106, 2106}, 2, 7},   {{2103, 2105, 2104}, 0, 0},
        {{F, 2104, F}, 0, 0},         {{F, 2123, F}, 0, 2},         {{2123, 2106, 2125}, 75, 7},
        {{2103, 2103, 2103}, 25, 7},  {{2104, 2104, 2104}, 15, 7},  {{2107, 2107, 2107}, 10, 7},
        {{2106, 2106, 2106}, 5, 7},   {{2105, 2105, 2105}, 3, 7},   {{2123, F, 2103}, 0, 1},
        {{2123, B, B}, 0, 1},         {{2104, 2125, 2104}, 75, 7},  {{2123, 2103, 2105}, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        const PlainFrameRules::Pay pay = Rules::pay(row.codes.data());
        EXPECT_EQ(pay.multiple, row.pay);
        EXPECT_EQ(pay.marks, row.marks);
    }
}

TEST(BonusMachinePay, MultipliesFreeSpinsByTheSpinsLeft) {
    // Indexed by the free spins still left, so play reads it from the right: the multiplier rises
    // as the count falls.
    const int64_t expected[] = {3, 3, 3, 2, 2, 1, 1};
    for (int left = 0; left <= 6; ++left)
        EXPECT_EQ(Rules::freeSpinMultiplier(true, left), expected[left]) << left;
    EXPECT_EQ(Rules::freeSpinMultiplier(false, 0), 1);
    EXPECT_TRUE(Rules::anticipates(2103, 2103));
    EXPECT_FALSE(Rules::anticipates(2103, 2123));
    EXPECT_FALSE(Rules::anticipates(F, F));
}

TEST(BonusMachineDraw, NeverShowsTheFreeSpinSymbolOnTheMiddleReelNorInFreeSpins) {
    PlainFrameRules::SharedDraw next31;
    const int32_t* weights = Rules::kWeights[0];
    const int32_t total = PlainFrameRules::total(weights, Rules::kStops);
    // -1 is no stop index, so no reel starts with an earlier stop. The same array goes into each
    // call.
    int32_t last[3] = {-1, -1, -1};
    int stops[3];
    int outer = 0;
    for (int n = 0; n < 20000; ++n) {
        // Odd rounds are free spins, which gives each kind of draw 10000 rounds.
        const bool freeSpins = n % 2 == 1;
        Rules::draw(next31, weights, total, last, Rules::kStrip, freeSpins, stops);
        ASSERT_NE(Rules::kStrip[stops[1]], F);
        if (freeSpins) {
            ASSERT_NE(Rules::kStrip[stops[0]], F);
            ASSERT_NE(Rules::kStrip[stops[2]], F);
        } else {
            // Adds 0, 1 or 2. Without this count the test would also pass if the symbol never came
            // up at all.
            outer += (Rules::kStrip[stops[0]] == F) + (Rules::kStrip[stops[2]] == F);
        }
    }
    EXPECT_GT(outer, 0) << "the outer reels still show it outside free spins";
}

TEST(BonusMachineDraw, RefusesATableThatCanOnlyLandOnTheFreeSpinSymbol) {
    EXPECT_TRUE(Rules::drawEnds(Rules::kWeights[0], Rules::kStrip));
    int32_t strip[36];
    // The strip is copied because one stop changes below, while the rules' own strip must stay as
    // it is.
    std::copy(Rules::kStrip, Rules::kStrip + 36, strip);
    strip[0] = F;  // r = 0 always lands on stop 0
    int32_t weights[36] = {};
    // Stops 7 and 17 hold F, so with stop 0 changed too no stop the table can reach shows anything
    // else.
    weights[7] = 50;
    weights[17] = 50;
    EXPECT_FALSE(Rules::drawEnds(weights, strip));
    // A single weight on another stop is enough: a draw can then end, however rarely.
    weights[9] = 1;
    EXPECT_TRUE(Rules::drawEnds(weights, strip));
}

class BonusMachineScene : public FreeSpinSceneTest {
  protected:
    ZXKBonusMachine* openBonus(int bet = 100) {
        bonus = open<ZXKBonusMachine>(2019, 10000000, bet);
        return bonus;
    }
    ZXKBonusMachine* bonus = nullptr;
};

TEST_F(BonusMachineScene, PaysTheLineTableThroughTheScene) {
    ASSERT_TRUE(openBonus());
    expectLinePays({{{2125, 2103, 2125}, 625},
                    {{2123, 2104, 2104}, 45},
                    {{2103, 2104, 2104}, 5},
                    {{2106, 2105, 2107}, 2},
                    {{2103, B, 2104}, 0}});
}

TEST_F(BonusMachineScene, SixFreeSpinsAtOneTwoTwoThreeThreeThreeWithoutABet) {
    ASSERT_TRUE(openBonus());
    // Read before the tap, so that the report of the paid spin counts too.
    const int reportsBefore = spinReports();
    tap();
    const uint64_t afterBet = bonus->totalScore;
    land({7, 19, 17});  // 2121, 2104, 2121
    EXPECT_EQ(bonus->currentWin, 0u);
    // Six are awarded, and the first is already taken from the count when the reels stand.
    EXPECT_EQ(bonus->freeSpinCount, 5);
    EXPECT_TRUE(bonus->freeSpinMode);
    EXPECT_NE(bonus->getChildByTag(ZXKBonusMachine::kTitleTag), nullptr);
    const double first = waitForSpin();
    EXPECT_NEAR(first, 1.75, 0.05);
    // freeSpinMultiplier for 5, 4, 3, 2, 1 and 0 spins left.
    const int64_t multipliers[6] = {1, 2, 2, 3, 3, 3};
    uint64_t won = 0;
    for (int spin = 0; spin < 6; ++spin) {
        SCOPED_TRACE(spin);
        if (spin > 0) {
            EXPECT_NEAR(waitForSpin(), 2.0, 0.05) << "2.0 s after a win";
        }
        ASSERT_TRUE(bonus->isRolling);
        // Looks at the machine's own draw, so it has to come before land() overwrites the stops.
        for (int reel = 0; reel < 3; ++reel) EXPECT_NE(bonus->strip[bonus->resultStops[reel]], F);
        land({13, 5, 29});  // 2123, 2103, 2103: 75
        // 25 x 3 = 75 for the line, times the bet of 100: 7500 on the first free spin, 15000 on
        // the second, 105000 over all six.
        EXPECT_EQ(bonus->currentWin, 100u * 75 * uint64_t(multipliers[spin]));
        won += bonus->currentWin;
        // The paid spin and its free spins share one report, sent when the last one has landed.
        EXPECT_EQ(spinReports() - reportsBefore, spin == 5 ? 1 : 0);
    }
    settle();
    EXPECT_FALSE(bonus->freeSpinMode);
    EXPECT_EQ(bonus->freeSpinCount, 0);
    EXPECT_EQ(bonus->getChildByTag(ZXKBonusMachine::kBadgeTag), nullptr);
    EXPECT_EQ(bonus->getChildByTag(ZXKBonusMachine::kBarTag), nullptr);
    EXPECT_EQ(bonus->totalScore, afterBet + won + levelUpCoins());
    // Three seconds outlast both waits measured above, so a further spin would have begun by now.
    run(3);
    EXPECT_FALSE(bonus->isRolling) << "no spin follows without auto-spin";
}

}  // namespace
