/*
 * Follows a nine-line game from its pay rules to whole free-spin sequences. The rules tests cover
 * single lines, a full 3 x 3 grid, the pause after a win and the intake of weight tables. In the
 * scene, three scatters start the free spins, a wild can hold its reel as a mirage for several of
 * them, and their wins gather in a separate total. The balance receives the trigger's win and that
 * total only once the sequence is over, so the tests compare it with the value read just after the
 * bet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "machines/classic_slide/ZXKFreeSpins.h"
#include "machines/classic_slide/ZXKFreeSpinsRules.h"
#include "slot/SlotScreen.h"
#include "tests/classic_slide/FreeSpinSceneTest.h"

namespace {

using Rules = ZXKFreeSpinsRules;
constexpr int B = 2148;
// Stands in for a paying symbol without raising the pay: W W 2102 pays 20, the same as three 2102.
// It does not stand in for B or S, so W B 2102 and W S 2102 pay nothing.
constexpr int W = 2119;
constexpr int S = 2118;

// Takes the codes by value so that a braced list can be passed. The flag comes back through the
// pointer only when a caller asks for it.
int64_t payOf(std::vector<int> codes, bool* threeWilds = nullptr) {
    bool three = false;
    const int64_t pay = Rules::linePay(codes.data(), three);
    if (threeWilds) *threeWilds = three;
    return pay;
}

TEST(FreeSpinsPay, PaysEachLineByItsTable) {
    struct Row {
        std::vector<int> codes;
        int64_t pay;
    };
    const Row rows[] = {
        {{2102, 2102, 2102}, 20}, {{2103, 2103, 2103}, 10}, {{2104, 2104, 2104}, 8},
        {{2107, 2107, 2107}, 5},  {{2103, 2104, 2102}, 5},  {{2106, 2106, 2106}, 4},
        {{2104, 2107, 2107}, 2},  {{2103, 2106, 2103}, 2},  {{2102, 2105, 2105}, 2},
        {{2105, 2105, 2105}, 3},  {{2105, 2106, 2106}, 1},  {{S, S, S}, 0},
        {{2104, B, 2104}, 0},     {{W, W, 2102}, 20},       {{W, 2103, 2106}, 2},
        {{W, 2105, 2107}, 1},     {{W, 2102, 2104}, 5},     {{W, B, 2102}, 0},
        {{2102, W, 2102}, 20},    {{W, S, 2102}, 0},        {{2107, 2107, 2104}, 2},
        {{2106, 2106, 2103}, 2},  {{W, 2104, 2106}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        EXPECT_EQ(payOf(row.codes), row.pay);
    }
    bool three = false;
    // Kept out of the table above because this line also has to raise the flag.
    EXPECT_EQ(payOf({W, W, W}, &three), 800);
    EXPECT_TRUE(three);
}

TEST(FreeSpinsPay, SumsTheNineLinesAndStopsAfterThreeWilds) {
    // Rows bottom to top per reel: 2102 on the middle row, 2103 on the bottom, 2104 on top.
    const Rules::Grid lines = {{2103, 2102, 2104}, {2103, 2102, 2104}, {2103, 2102, 2104}};
    const Rules::Lines paid = Rules::evaluate(lines);
    // The bottom, middle and top rows pay 10, 20 and 8. The other six lines cross rows and mix the
    // three symbols for 5 each, 68 in all.
    EXPECT_EQ(paid.pay, 10 + 20 + 8 + 5 + 5 + 5 + 5 + 5 + 5);
    EXPECT_EQ(paid.winning.size(), 9u);
    // The same three symbols on the rising diagonal pay as on the middle row.
    const Rules::Grid diagonal = {{2102, B, B}, {B, 2102, B}, {B, B, 2102}};
    EXPECT_EQ(Rules::evaluate(diagonal).pay, 20);
    // Lines are reported by index: 0, 1 and 2 are the bottom, middle and top rows, and 3 is this
    // diagonal.
    EXPECT_EQ(Rules::evaluate(diagonal).winning, std::vector<int>{3});
    // Three mirage columns: line 0 pays 800 and no other line is paid.
    const Rules::Grid wilds = {{W, W, W}, {W, W, W}, {W, W, W}};
    const Rules::Lines all = Rules::evaluate(wilds);
    // Each of the nine lines would show three wilds here, 7200 in all, if the evaluation did not
    // stop at the first.
    EXPECT_EQ(all.pay, 800);
    EXPECT_EQ(all.winning, std::vector<int>{0});
    EXPECT_TRUE(all.threeWilds);
    // Stop 35 shows 34, 35, 0 from bottom to top; stop 0 shows 35, 0, 1.
    const int stops[3] = {35, 0, 1};
    Rules::Grid grid;
    // The strip is a ring, so the rows below stop 0 and above stop 35 wrap around.
    Rules::gridOf(Rules::kStrip, stops, grid);
    EXPECT_EQ(grid[0][0], Rules::kStrip[34]);
    EXPECT_EQ(grid[0][2], Rules::kStrip[0]);
    EXPECT_EQ(grid[1][0], Rules::kStrip[35]);
    // Scatters count on any row: one is on the middle row of reel 0, the other on the bottom row
    // of reel 1.
    EXPECT_EQ(Rules::scatters(grid), 2);  // stops 35 and 35 again
}

TEST(FreeSpinsPay, PausesTwoSecondsAWinningLineAndTwoMore) {
    EXPECT_FLOAT_EQ(ZXKFreeSpins::pauseAfter(0), 1.0f);
    // 2 s for the line and 2 s more. With no winning line the formula does not apply and the pause
    // is 1 s.
    EXPECT_FLOAT_EQ(ZXKFreeSpins::pauseAfter(1), 4.0f);
    EXPECT_FLOAT_EQ(ZXKFreeSpins::pauseAfter(3), 8.0f);
}

TEST(FreeSpinsWildTables, TakesExactly180NumbersOfSoundTables) {
    int32_t tables[5][36];
    // Restores the built-in weights, since a list that is taken overwrites the tables in place.
    auto reset = [&tables] {
        for (int level = 0; level < 5; ++level)
            std::copy(Rules::kWildWeights[level], Rules::kWildWeights[level] + 36, tables[level]);
    };
    // The five tables end to end: stop s of level l is number 36 x l + s.
    std::vector<int> same;
    for (int level = 0; level < 5; ++level)
        same.insert(same.end(), Rules::kWildWeights[level], Rules::kWildWeights[level] + 36);
    using T = Rules::Tables;
    reset();
    EXPECT_EQ(Rules::takeWildTables(same, tables), T::Same);
    // 179 and 181 numbers, one short of the exact length and one past it.
    std::vector<int> shorter(same.begin(), same.end() - 1), longer = same;
    longer.push_back(5);
    EXPECT_EQ(Rules::takeWildTables(shorter, tables), T::Refused);
    EXPECT_EQ(Rules::takeWildTables(longer, tables), T::Refused);
    std::vector<int> changed = same;
    // Number 13 is stop 13 of level 0, which is where the next check looks for it.
    changed[13] = 999;
    EXPECT_EQ(Rules::takeWildTables(changed, tables), T::Taken);
    EXPECT_EQ(tables[0][13], 999);
    // One table no draw can use keeps all five: a negative weight, or a total below 2.
    reset();
    // Built from the changed list, so its first table differs and could be used. The last check
    // then shows that no part of a refused list was copied.
    std::vector<int> negative = changed;
    negative[36 * 4 + 2] = -1;
    EXPECT_EQ(Rules::takeWildTables(negative, tables), T::Refused);
    std::vector<int> single = changed;
    // Numbers 72 to 107 are the third table. Emptied and given a single 1, its total is 1, just
    // below the minimum.
    std::fill(single.begin() + 72, single.begin() + 108, 0);
    single[80] = 1;
    EXPECT_EQ(Rules::takeWildTables(single, tables), T::Refused);
    EXPECT_EQ(tables[0][13], Rules::kWildWeights[0][13]);
}

class FreeSpinsScene : public FreeSpinSceneTest {
  protected:
    ZXKFreeSpins* openFreeSpins(int bet = 100) {
        spins = open<ZXKFreeSpins>(2012, 100000000, bet);
        return spins;
    }
    // Gives an empty string when the bar or the label is absent. Label 1 shows the free spins
    // left, label 2 the total won.
    std::string barLabel(int tag) const {
        engine::Node* bar = spins->getChildByTag(ZXKFreeSpins::kBarTag);
        auto* label = bar ? dynamic_cast<engine::Label*>(bar->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "";
    }
    // Runs a free spin: waits for it, lands it on the stops of the reels that are not held,
    // and waits for its payment and pause to begin.
    void freeSpin(const std::vector<int>& stops) {
        // A failed ASSERT here leaves only this helper, and the calling test carries on. The limit
        // of 15 s leaves room for the pauses that grow with the winning lines.
        ASSERT_GE(waitForSpin(15), 0);
        for (int reel = 0; reel < 3; ++reel) {
            // A held reel must keep the stop it already has; writing over it would hide whether
            // the machine kept it.
            if (!spins->isReelHeld(reel)) spins->resultStops[reel] = stops[size_t(reel)];
        }
        // An empty list replaces no stop and just runs the clock until the reels stand.
        land({});
    }
    ZXKFreeSpins* spins = nullptr;
};

TEST_F(FreeSpinsScene, PaysItsNineLinesThroughTheScene) {
    ASSERT_TRUE(openFreeSpins());
    // Reels on 2102 (stop 3): rows 2148, 2102, 2148 each; the middle row pays 20.
    spinOn({3, 3, 3});
    // 20 x 100. The other eight lines each cross a 2148 and pay nothing.
    EXPECT_EQ(spins->currentWin, 2000u);
    EXPECT_EQ(spins->winningLines, std::vector<int>{1});
}

TEST_F(FreeSpinsScene, ThreeScattersBringFiveFreeSpinsCreditedAtTheEnd) {
    ASSERT_TRUE(openFreeSpins());
    const int reportsBefore = spinReports();
    tap();
    const uint64_t afterBet = spins->totalScore;
    land({19, 19, 19});  // a scatter on each middle row, 2104 on the bottom row: 8 x bet
    EXPECT_TRUE(spins->freeSpinMode);
    // One more than the five spins the bar shows at this point.
    EXPECT_EQ(spins->freeSpinCount, 6);
    EXPECT_TRUE(spins->triggerStored);
    EXPECT_EQ(spins->triggerWin, 800u);
    EXPECT_EQ(spins->totalScore, afterBet) << "the trigger's win waits for the end";
    EXPECT_EQ(barLabel(1), "Free Spins  5");

    // A wild on reel 1's middle row: the mirage counter goes 2, 1, 0 and the reel is held.
    freeSpin({0, 13, 0});
    // The mirage's counter starts at 2 and drops by one with each further free spin.
    EXPECT_EQ(spins->mirageCounter[1], 2);
    EXPECT_EQ(barLabel(1), "Free Spins  4");
    run(0.8);  // the mirage grows and pays
    // Read only after the 0.8 s, because the payment waits for the mirage to grow.
    const uint64_t firstWin = spins->currentWin;
    EXPECT_GT(firstWin, 0u);
    EXPECT_EQ(spins->freeSpinTotal, firstWin);
    EXPECT_EQ(spins->totalScore, afterBet) << "not credited during the free spins";

    // The strip has no stop 99. The value stands for the held reel, where freeSpin() must not use
    // it.
    freeSpin({2, 99, 2});
    EXPECT_EQ(spins->mirageCounter[1], 1);
    EXPECT_EQ(spins->resultStops[1], 13) << "the held reel keeps its stop";
    EXPECT_TRUE(spins->isReelHeld(1));
    const uint64_t secondWin = spins->currentWin;

    freeSpin({2, 2, 2});
    EXPECT_EQ(spins->mirageCounter[1], 0);
    EXPECT_FALSE(spins->isReelHeld(1));
    // The test adds up the five wins itself, to compare them with the machine's own total below.
    uint64_t total = firstWin + secondWin + spins->currentWin;
    freeSpin({2, 2, 2});
    total += spins->currentWin;
    freeSpin({2, 2, 2});
    total += spins->currentWin;
    EXPECT_EQ(barLabel(1), "Free Spins  0");
    EXPECT_EQ(spins->freeSpinTotal, total);
    // All free spins have landed, yet the report waits for the end of the whole sequence.
    EXPECT_EQ(spinReports(), reportsBefore);

    run(12);  // the pause, the end panel for 3 s
    EXPECT_FALSE(spins->freeSpinMode);
    EXPECT_EQ(spins->freeSpinCount, 0);
    // At the end the win shown is the whole sequence: the trigger's 800 and the free spins' total.
    EXPECT_EQ(spins->currentWin, 800 + total);
    settle();
    EXPECT_EQ(spins->totalScore, afterBet + 800 + total + levelUpCoins());
    EXPECT_EQ(spinReports(), reportsBefore + 1) << "one report for the trigger and its spins";
    EXPECT_FALSE(spins->getChildByTag(ZXKFreeSpins::kBarTag)->isVisible());
    EXPECT_EQ(spins->winningLines, std::vector<int>{0}) << "the trigger grid's line again";
}

TEST_F(FreeSpinsScene, ThreeWildColumnsPay800AndEndEveryMirage) {
    // At the top bet one such line is past 32 bits; the total and its label keep it whole.
    ASSERT_TRUE(openFreeSpins(5000000));
    tap();
    land({13, 19, 27});  // three scatters, no line
    // The flag is needed because a stored win of 0 looks the same as none stored.
    EXPECT_TRUE(spins->triggerStored) << "a trigger that won nothing stores its 0";
    EXPECT_EQ(spins->triggerWin, 0u);
    freeSpin({13, 13, 13});
    run(0.8);
    // 800 x 5000000, more than a signed 32-bit number can hold.
    EXPECT_EQ(spins->currentWin, 4000000000u);
    EXPECT_EQ(spins->freeSpinTotal, 4000000000u) << "the first free spin's win goes to the total";
    EXPECT_EQ(barLabel(2), "4000000000");
    EXPECT_EQ(spins->winningLines, std::vector<int>{0});
    EXPECT_TRUE(spins->threeWild);
    ASSERT_GE(waitForSpin(15), 0);
    // Checked once the next spin has begun: the mirages end at once instead of counting down from
    // 2.
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(spins->mirageCounter[reel], 0) << reel;
    land({});
}

TEST_F(FreeSpinsScene, AutoSpinWaitsAfterAWinByItsWinningLines) {
    ASSERT_TRUE(openFreeSpins());
    tap();
    spins->isAutoSpinning = true;
    land({2, 8, 14});  // no line, one scatter
    EXPECT_TRUE(spins->winningLines.empty());
    // pauseAfter(0): with no winning line the next spin comes after 1 s.
    EXPECT_NEAR(waitForSpin(5), 1.0, 0.05);
    land({3, 3, 3});
    EXPECT_EQ(spins->winningLines.size(), 1u);
    EXPECT_NEAR(waitForSpin(10), 4.0, 0.1) << "2 x 1 line + 2 s";
    // Switched off before the landing, so no further spin starts while the scene settles.
    spins->isAutoSpinning = false;
    land({2, 8, 14});
    settle();
}

TEST_F(FreeSpinsScene, TheServersWildTablesAreTakenOnlyWhole) {
    ASSERT_TRUE(openFreeSpins());
    std::vector<int> numbers;
    for (int level = 0; level < 5; ++level)
        numbers.insert(numbers.end(), Rules::kWildWeights[level], Rules::kWildWeights[level] + 36);
    engine::ValueMap record;
    // The tables arrive as one text of joined numbers, not as a list.
    record["bonus_wheel_array"] = engine::Value(joined(numbers));
    spins->parsetMachineRelatedData(record);
    EXPECT_FALSE(hasMarker());
    // 179 numbers: the last weight of the last table is gone.
    numbers.pop_back();
    record["bonus_wheel_array"] = engine::Value(joined(numbers));
    spins->parsetMachineRelatedData(record);
    EXPECT_TRUE(hasMarker());
    // Exactly the entry the short list lacks; it still has its earlier value.
    EXPECT_EQ(spins->wildWeights[4][35], Rules::kWildWeights[4][35]);
}

}  // namespace
