/*
 * Checks the arithmetic of the lobby's bonuses without a lobby or any chance: the tests pass the
 * drawn number r in themselves. The hourly part covers the weighted draw, the doubling for buyers
 * and the steps of the counting box. The daily part goes from the draw of a wheel segment to the
 * full win, with its day and VIP parts, the free game and the angle at which the wheel stops. The
 * two draws treat their edges differently, so both are checked over their full range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lobby/LobbyBonusRules.h"

namespace R = LobbyBonusRules;

// Every r from 0 to 69 against the table's running weights, "greater than r".
TEST(LobbyBonusRules, TheHourlyDrawTakesTheFirstRowPastR) {
    // Holds the amount for each r as its index. The rows fill 12 + 12 + 15 + 12 + 5 + 2 = 58
    // places and the amounts from 900 to 2000 one each, 70 in all. So r 11 still gives 300 and r
    // 12 gives 400.
    std::vector<uint64_t> expected;
    const std::pair<uint64_t, int> rows[] = {{300, 12}, {400, 12}, {500, 15},
                                             {600, 12}, {700, 5},  {800, 2}};
    for (const auto& row : rows)
        for (int i = 0; i < row.second; ++i) expected.push_back(row.first);
    for (uint64_t amount = 900; amount <= 2000; amount += 100) expected.push_back(amount);
    ASSERT_EQ(expected.size(), 70u);
    for (uint32_t r = 0; r < 70; ++r) {
        EXPECT_EQ(R::hourlyAmountFor(r), expected[r]) << r;
        // The raw draw is taken mod 70.
        EXPECT_EQ(R::hourlyAmountFor(r + 70 * 1000), expected[r]) << r;
    }
    EXPECT_EQ(R::forBuyer(300, true), 600u);
    EXPECT_EQ(R::forBuyer(2000, true), 4000u);
    EXPECT_EQ(R::forBuyer(300, false), 300u);
}

TEST(LobbyBonusRules, TheBoxCountsUpInNinthsAndEndsOnTheAmount) {
    std::vector<uint64_t> three;
    // The step is 300 / 9 = 33 in whole numbers. Nine steps reach 297, and the exact amount is
    // added as the last value.
    for (uint64_t v = 33; v <= 297; v += 33) three.push_back(v);
    three.push_back(300);
    EXPECT_EQ(R::boxCountUp(300), three);
    // 5 / 9 would be a step of 0, so the count goes up by 1 instead. With 9 the ninth step lands
    // on the amount, which is not repeated.
    EXPECT_EQ(R::boxCountUp(5), (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(R::boxCountUp(9), (std::vector<uint64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(R::boxCountUp(0), (std::vector<uint64_t>{0}));
}

// Both columns with "at least r": segment 0 takes one value more, segment 15 one fewer.
TEST(LobbyBonusRules, TheDailyDrawReachesRInBothColumns) {
    for (bool buyer : {false, true}) {
        int total = R::dailyWeightTotal(buyer);
        EXPECT_EQ(total, buyer ? 503 : 1078);
        std::vector<int> counts(R::kDailySegments, 0);
        for (int r = 0; r < total; ++r) ++counts[R::dailySegmentFor(uint32_t(r), buyer)];
        for (int i = 0; i < R::kDailySegments; ++i) {
            int weight = R::dailyWeight(i, buyer);
            // With a first weight of 200, r from 0 to 200 all fall in segment 0, which is 201
            // values. The largest r is one below the total, so the last segment loses one.
            int want = i == 0 ? weight + 1 : i == 15 ? weight - 1 : weight;
            EXPECT_EQ(counts[i], want) << buyer << " " << i;
        }
    }
    EXPECT_EQ(R::dailySegmentFor(0, false), 0);
    EXPECT_EQ(R::dailySegmentFor(200, false), 0);
    EXPECT_EQ(R::dailySegmentFor(201, false), 1);
    EXPECT_EQ(R::dailySegmentFor(1077, false), 15);
    // 1078 is the total itself and wraps round to 0. Without the wrap it would land in segment 15.
    EXPECT_EQ(R::dailySegmentFor(1078, false), 0);
}

TEST(LobbyBonusRules, TheVipPartFollowsThePointsAtTheEdges) {
    const std::pair<int64_t, int> cases[] = {
        {0, 0},        {1999, 0},     {2000, 10},     {5999, 10},   {6000, 30},
        {14999, 30},   {15000, 50},   {99999, 50},    {100000, 75}, {499999, 75},
        {500000, 100}, {999999, 100}, {1000000, 150},
    };
    for (const auto& c : cases) EXPECT_EQ(R::vipPercent(c.first), c.second) << c.first;
}

// r values picking a segment: 201 is segment 1 for a non-buyer.
TEST(LobbyBonusRules, ADailyWinAddsSegmentCappedDaysAndVipPart) {
    struct Case {
        uint32_t r;
        R::DailyState state;
        int index, wheel, days, vip;
    };
    R::DailyState plain;
    plain.dailyBonusCoins = 1000;
    plain.maxConsecutiveDays = 5;
    R::DailyState vip50 = plain;
    vip50.vipPoints = 20000;
    R::DailyState vip10 = plain;
    vip10.vipPoints = 2000;
    R::DailyState capped = plain;
    capped.consecutiveDays = 9;
    // The VIP part is taken from the wheel value alone: half of 14000 is 7000, and a tenth of 1000
    // is 100. The day part is the new day count, at most 5, times 1000, so nine days before still
    // give 5000.
    const Case cases[] = {
        {201, plain, 1, 25000, 1000, 0},
        // 200 + 5 + 200 + 10 = 415 reaches segment 3 (14000).
        {415, vip50, 3, 14000, 1000, 7000},
        {0, vip10, 0, 1000, 1000, 100},
        {201, capped, 1, 25000, 5000, 0},
    };
    for (const Case& c : cases) {
        R::DailyWin win = R::dailyWin(c.r, c.state);
        EXPECT_EQ(win.index, c.index) << c.r;
        EXPECT_EQ(win.wheelValue, c.wheel);
        EXPECT_EQ(win.daysBonus, c.days);
        EXPECT_EQ(win.vipBonus, c.vip);
        EXPECT_EQ(win.total(), c.wheel + c.days + c.vip);
        // Only the money is capped. The count itself goes on, from 9 to 10.
        EXPECT_EQ(win.consecutiveDays, c.state.consecutiveDays + 1);
    }
    EXPECT_EQ(R::expectedDaysBonus(0, 5, 1000), 1000);
    EXPECT_EQ(R::expectedDaysBonus(9, 5, 1000), 5000);
}

// The free game unlocks on the spin that makes exactly three days, once.
TEST(LobbyBonusRules, TheFreeGameUnlocksAtExactlyThreeDays) {
    const struct {
        int daysBefore;
        bool active;
        bool unlocks;
    } cases[] = {{1, false, false}, {2, false, true}, {3, false, false}, {2, true, false}};
    // Two days before makes three and unlocks. Three before makes four and does not, nor does a
    // game that is already active.
    for (const auto& c : cases) {
        R::DailyState state;
        state.dealNoDealDays = c.daysBefore;
        state.freeGameActive = c.active;
        R::DailyWin win = R::dailyWin(0, state);
        EXPECT_EQ(win.dealNoDealDays, c.daysBefore + 1);
        EXPECT_EQ(win.freeGameUnlocked, c.unlocks) << c.daysBefore << c.active;
    }
}

TEST(LobbyBonusRules, TheWheelStopsWithTheSegmentUnderTheStopper) {
    // Two full turns come first. A segment spans 360 / 16 = 22.5 degrees, so segment 0 ends a
    // whole turn further on and segment 15 just one segment's width.
    EXPECT_FLOAT_EQ(R::dailyStopRotation(0), 720 + 360);
    EXPECT_FLOAT_EQ(R::dailyStopRotation(15), 720 + 22.5f);
}
