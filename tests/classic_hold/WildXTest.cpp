/*
 * Checks the wild multiplier machine on two levels: its pay, multiplier and wheel rules as plain
 * functions over literal rows, and the running scene opened as machine 2009. The scene tests share
 * a fixture that starts a spin, overwrites the stops and the wild reels' column choices, then
 * steps frames while noting which column rolls. Those overwrites belong after the spin's start and
 * before its frames are stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machines/classic_hold/ZXKWildX.h"
#include "machines/classic_hold/ZXKWildXRules.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

constexpr int B = 2148;
constexpr int X = 2121;

TEST(WildXPay, PaysItsLineTable) {
    struct Row {
        std::vector<int> codes;
        int64_t pay;
        // One bit per reel, the lowest for the first: 2117, X, 2103 pays 2 on the first two reels,
        // so 1 + 2 = 3. Where a line pays nothing, the reels showing X are still marked, as 2103,
        // X, 2105 gives 0 with mark 2.
        unsigned marks;
    };
    const Row rows[] = {
        {{2103, X, 2103}, 30, 7},  {{X, X, X}, 1, 7},         {{X, 2105, 2107}, 1, 7},
        {{2117, X, 2103}, 2, 3},   {{2103, X, 2105}, 0, 2},   {{2117, B, X}, 2, 5},
        {{2117, 2117, B}, 2, 3},   {{X, X, B}, 0, 3},         {{2105, 2106, 2107}, 1, 7},
        {{2117, 2117, 2117}, 10, 7}, {{2117, 2117, 2103}, 2, 3}, {{2117, B, 2103}, 0, 0},
        {{2103, 2103, 2103}, 30, 7}, {{2107, 2107, 2107}, 7, 7}, {{2106, 2106, 2106}, 5, 7},
        {{2105, 2105, 2105}, 3, 7},  {{X, 2117, X}, 10, 7},     {{X, X, 2106}, 5, 7},
        {{2105, X, 2105}, 3, 7},     {{2117, 2103, 2103}, 0, 0}, {{X, B, B}, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        const PlainFrameRules::Pay pay = ZXKWildXRules::pay(row.codes.data());
        EXPECT_EQ(pay.multiple, row.pay);
        EXPECT_EQ(pay.marks, row.marks);
    }
}

TEST(WildXPay, MultipliesByEachColumnAndPaysThreeTopWildsTheAward) {
    const std::vector<int>& pays = ZXKWildXRules::kPayouts;
    const int* codes = ZXKWildXRules::kWildCodes;
    struct Row {
        int64_t line;
        // The slot chosen on each reel, -1 where the reel has no wild and so adds no factor.
        int choices[3];
        int64_t win;
    };
    const Row rows[] = {
        {30, {-1, 3, -1}, 300},   // x10
        {1, {6, 5, 4}, 30},       // x2, x3, x5
        {1, {0, 0, 0}, 5000},     // three x25: the award, less than 25^3
        {1, {0, 0, -1}, 625},     // a reel without a wild never counts as x25
        {0, {0, 0, 0}, 0},        // an unpaid wild rolls nothing
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZXKWildXRules::afterColumns(row.line, row.choices, codes, pays), row.win);
}

TEST(WildXPay, ChoosesMultipliersByTheFramesRule) {
    // Two of the 123 values land on x25 (0 and 1), 59 on x2.
    int counts[7] = {};
    // The built-in weights 1, 5, 7, 10, 15, 25 and 60 sum to 123. A draw equal to a running total
    // still belongs to that slot: 0 and 1 both give slot 0, and slot 6 starts at 64, after the
    // total of 63, which leaves it 59 draws.
    for (int r = 0; r < 123; ++r) ++counts[ZXKWildXRules::choiceFor(ZXKWildXRules::kWildWeights, r)];
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[6], 59);
}

TEST(WildXPay, TakesTheWheelOnlyAsFourteenUsableNumbers) {
    struct Row {
        std::vector<int> numbers;
        ZXKWildXRules::Wheel result;
    };
    using W = ZXKWildXRules::Wheel;
    // Seven codes come first, then their seven weights. A short list, weights of all zero, a
    // negative weight and a sum beyond int (2147483647 + 1) are refused; repeated codes are
    // accepted.
    const Row rows[] = {
        {{2131, 2130, 2129, 2127, 2125, 2123, 2122, 1, 5, 7, 10, 15, 25, 60}, W::Same},
        {{2131, 2130, 2129, 2127, 2125, 2123, 2122, 1, 5, 7, 10, 15, 25}, W::Refused},
        {{2131, 2130, 2129, 2127, 2125, 2123, 2122, 0, 0, 0, 0, 0, 0, 0}, W::Refused},
        {{2131, 2130, 2129, 2127, 2125, 2123, 2122, -1, 5, 7, 10, 15, 25, 60}, W::Refused},
        {{2131, 2130, 2129, 2127, 2125, 2123, 2122, 2147483647, 1, 0, 0, 0, 0, 0}, W::Refused},
        {{2122, 2122, 2122, 2122, 2122, 2122, 2122, 1, 1, 1, 1, 1, 1, 1}, W::Taken},
    };
    for (const Row& row : rows) {
        int codes[7];
        int weights[7];
        // takeWheel writes into the arrays it is given, so each row gets fresh copies and an
        // accepted wheel cannot leak into the next comparison.
        std::copy(ZXKWildXRules::kWildCodes, ZXKWildXRules::kWildCodes + 7, codes);
        std::copy(ZXKWildXRules::kWildWeights, ZXKWildXRules::kWildWeights + 7, weights);
        EXPECT_EQ(ZXKWildXRules::takeWheel(row.numbers, codes, weights), row.result);
        if (row.result == W::Refused) {
            EXPECT_EQ(weights[6], 60) << "a refused wheel keeps the tables";
            EXPECT_EQ(codes[0], 2131);
        }
    }
}

class WildXScene : public PlainSceneTest {
  protected:
    ZXKWildX* openWildX() {
        wildx = open<ZXKWildX>(2009);
        return wildx;
    }
    // One spin landing on the stops, each wild reel with its scripted column choice.
    void spinWith(const std::vector<int>& stops, const std::vector<int>& choices) {
        // The spin starts first, so that the scripted stops and choices replace whatever its start
        // left in these fields.
        tap();
        for (int reel = 0; reel < 3; ++reel) {
            wildx->resultStops[reel] = stops[size_t(reel)];
            wildx->wildChoice[reel] = choices[size_t(reel)];
            wildx->wildElement[reel] = nullptr;
            // A negative choice leaves the reel with no element to land on and does not ask for a
            // roll.
            if (choices[size_t(reel)] < 0) continue;
            wildx->wildRollActive = true;
            wildx->wildElement[reel] = dynamic_cast<QMElemnt*>(
                grid()->getWildReel()[size_t(reel)]->getElementsVec()[size_t(choices[size_t(reel)])]);
        }
        columns.clear();
        // The limit of 30 simulated seconds keeps a spin that never ends from hanging the test.
        for (double t = 0; t < 30 && wildx->isRolling; t += 1.0 / 60) {
            advance(1.0 / 60);
            const int column = wildx->getCurrentWildIndx();
            // A column rolls for many frames, so repeats in a row are dropped and the list keeps
            // just the order of the columns. A negative index means none is rolling.
            if (column >= 0 && (columns.empty() || columns.back() != column)) columns.push_back(column);
        }
        settle();
    }
    SlotScreen* grid() const { return wildx->slotScreens[0]; }

    // Null until openWildX() has succeeded; spinWith() and grid() use it unchecked, hence the
    // assertion at the head of each scene test.
    ZXKWildX* wildx = nullptr;
    std::vector<int> columns;
};

TEST_F(WildXScene, RollsTheColumnsLeftToRightAndMultipliesTheWin) {
    ASSERT_TRUE(openWildX());
    // Wild, 2103, wild: two wilds with 2103 pay 30, then x10 and x2.
    spinWith({1, 9, 21}, {3, -1, 6});
    EXPECT_EQ(columns, (std::vector<int>{0, 2}));
    // The win is 100 per multiple: 30 x 10 x 2 = 600, so 60000.
    EXPECT_EQ(wildx->currentWin, 100u * 30 * 10 * 2);
    EXPECT_FALSE(wildx->wildRollActive);
    EXPECT_EQ(wildx->wildElement[2]->getACode(), 2406);
}

TEST_F(WildXScene, ThreeTopWildsPayTheAward) {
    ASSERT_TRUE(openWildX());
    spinWith({1, 21, 25}, {0, 0, 0});
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(wildx->currentWin, 100u * 5000);
}

TEST_F(WildXScene, AnUnpaidWildRollsNothing) {
    ASSERT_TRUE(openWildX());
    spinWith({1, 9, 7}, {3, -1, -1});  // wild, 2103, 2105: nothing
    EXPECT_TRUE(columns.empty());
    EXPECT_EQ(wildx->currentWin, 0u);
    EXPECT_FALSE(wildx->isRolling);
}

TEST_F(WildXScene, TheServerWheelReachesTheColumnsAtTheNextSpin) {
    ASSERT_TRUE(openWildX());
    engine::ValueMap record;
    record["bonus_wheel_array"] =
        engine::Value("2131,2130,2129,2127,2125,2123,2122|1,5,7,10,15,25,60");
    // This wheel equals the built-in one, so no marker appears. The next record lacks its last
    // weight: it raises the marker and leaves the old weights standing.
    wildx->parsetMachineRelatedData(record);
    EXPECT_FALSE(hasMarker());
    record["bonus_wheel_array"] = engine::Value("2131,2130,2129,2127,2125,2123,2122|1,5,7,10,15,25");
    wildx->parsetMachineRelatedData(record);
    EXPECT_TRUE(hasMarker());
    EXPECT_EQ(wildx->wildWeights[6], 60);

    record["bonus_wheel_array"] = engine::Value("2123,2123,2123,2123,2123,2123,2123|1,1,1,1,1,1,1");
    wildx->parsetMachineRelatedData(record);
    wildx->changeTotalProbabilities();
    EXPECT_EQ(wildx->wildWeightTotal, 7);
    // The new codes are looked for on the column's elements after a spin has started, since that
    // is when they are put there.
    tap();
    auto* first = dynamic_cast<QMElemnt*>(grid()->getWildReel()[0]->getElementsVec()[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getECode(), 2123);
    settle();
}

}  // namespace
