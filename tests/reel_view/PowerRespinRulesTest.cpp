/*
 * Checks the pure arithmetic of the power respin machine without building a scene: line pays,
 * weighted awards, near misses, anticipation, the respin round and its prizes. Windows are flat
 * arrays of 15 codes, five per reel, so a cell sits at reel * 5 + row, and rows 1 to 3 form the
 * visible grid. The small helpers build such windows on a background of 2148, and the tests feed
 * them to the static rule functions or step by step to a Round. The coin value test also touches
 * shared state, the YQUtils singleton and the engine's random generator, and drops the singleton
 * when it is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/YQUtils.h"
#include "engine/Random.h"
#include "machines/reel_view/ZXKPowerRespinRules.h"

namespace {

using Rules = ZXKPowerRespinRules;

// One payline from left to right and the pay it should give, counted in line bets rather than
// chips.
struct LineCase {
    int codes[3];
    int64_t multiple;
};

class PowerRespinLine : public testing::TestWithParam<LineCase> {};

TEST_P(PowerRespinLine, PaysItsMultipleOfTheLineBet) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Rules::lineMultiple(c.codes[0], c.codes[1], c.codes[2]), c.multiple);
}

// 2121 and 2122 both stand in for ordinary symbols, and each 2122 also doubles: 2102, 2122, 2102
// gives 45 * 2 = 90, and three 2122 give 45 * 2 * 2 * 2 = 360. The rows with 2116, 2118 and 2145
// to 2148 pin that wilds do not complete a line through those codes, and the last row that a code
// of -1 pays 0.
INSTANTIATE_TEST_SUITE_P(
    NineLinePays, PowerRespinLine,
    testing::Values(LineCase{{2121, 2121, 2121}, 45}, LineCase{{2122, 2122, 2122}, 360},
                    LineCase{{2121, 2122, 2121}, 90}, LineCase{{2122, 2121, 2122}, 180},
                    LineCase{{2102, 2121, 2102}, 45}, LineCase{{2102, 2122, 2102}, 90},
                    LineCase{{2122, 2122, 2105}, 40}, LineCase{{2121, 2121, 2107}, 20},
                    LineCase{{2102, 2121, 2104}, 10}, LineCase{{2102, 2122, 2104}, 20},
                    LineCase{{2105, 2121, 2107}, 3}, LineCase{{2102, 2121, 2105}, 0},
                    LineCase{{2102, 2104, 2104}, 10}, LineCase{{2105, 2106, 2106}, 3},
                    LineCase{{2102, 2105, 2106}, 0}, LineCase{{2102, 2102, 2102}, 45},
                    LineCase{{2104, 2104, 2104}, 35}, LineCase{{2107, 2107, 2107}, 20},
                    LineCase{{2106, 2106, 2106}, 15}, LineCase{{2105, 2105, 2105}, 10},
                    LineCase{{2116, 2121, 2121}, 0}, LineCase{{2121, 2118, 2121}, 0},
                    LineCase{{2121, 2121, 2145}, 0}, LineCase{{2146, 2122, 2122}, 0},
                    LineCase{{2122, 2147, 2122}, 0}, LineCase{{2121, 2148, 2121}, 0},
                    LineCase{{-1, 2121, 2121}, 0}));

// Takes the grid row by row while the window is stored reel by reel, so the loop transposes. Rows
// 0 and 4 of each reel keep 2148.
std::vector<int> grid(const int top[3], const int middle[3], const int bottom[3]) {
    std::vector<int> w(15, 2148);
    for (int r = 0; r < 3; ++r) {
        w[r * 5 + 1] = top[r];
        w[r * 5 + 2] = middle[r];
        w[r * 5 + 3] = bottom[r];
    }
    return w;
}

TEST(PowerRespinRules, NineLinesPayAsOneTableOverTheGrid) {
    // The initial window: its top row is 2107, 2106, 2105 (3), the bottom 2147, 2121, 2122.
    const Rules::LinePay initial = Rules::pay(Rules::kInitialWindow);
    EXPECT_EQ(initial.multiple, 3);
    EXPECT_EQ(initial.lines[0], 3);
    EXPECT_EQ(initial.paying, 1);
    // Three 2102 on the middle line at a line bet of 100: 4,500, five total bets of 900.
    const int blank[3] = {2148, 2148, 2148}, high[3] = {2102, 2102, 2102};
    const std::vector<int> w = grid(blank, high, blank);
    EXPECT_EQ(100 * Rules::pay(w.data()).multiple, 4500);
    const int wilds[3] = {2122, 2122, 2122};
    const std::vector<int> x = grid(blank, wilds, blank);
    EXPECT_EQ(100 * Rules::pay(x.data()).multiple, 36000);
    // A full grid of 2102: every line pays 45.
    const std::vector<int> all = grid(high, high, high);
    // The three rows alone would give 135; 405 is reached when the six other lines count as well.
    EXPECT_EQ(Rules::pay(all.data()).multiple, 9 * 45);
    EXPECT_EQ(Rules::pay(all.data()).paying, 9);
}

TEST(PowerRespinRules, AwardsFollowTheAtLeastRuleOnR220) {
    int counts[7] = {};
    // Walks through the 220 residues once, so the counts are the exact weights: 101 + 60 + 40 + 10
    // + 5 + 3 + 1 = 220.
    for (uint32_t r = 0; r < 220; ++r) ++counts[Rules::awardIndex(r)];
    const int expected[7] = {101, 60, 40, 10, 5, 3, 1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(counts[i], expected[i]) << i;
    EXPECT_EQ(Rules::coinValue(0, 100), 900);
    EXPECT_EQ(Rules::coinValue(219, 100), 45000);
    // A draw above the range is reduced modulo 220: 321 becomes 101, the first residue after the
    // 101 of the lowest award, which gives two total bets of 900 instead of one.
    EXPECT_EQ(Rules::coinValue(220 + 101, 100), 1800);
    EXPECT_EQ(Rules::freeSpinAward(0), 5);
    EXPECT_EQ(Rules::freeSpinAward(219), 50);
    // The coin value is the same draw as the shared bonus pick over the total bet.
    YQUtils::getInstance()->bonusBaseAmount = 900;
    for (uint32_t seed : {1u, 7u, 99u}) {
        // Both sides start from the same seed and so consume the same number. Without the second
        // seeding the generator would have moved on and the values could differ.
        engine::Random::seed(seed);
        const int64_t shared = YQUtils::getInstance()->getBonusNos();
        engine::Random::seed(seed);
        EXPECT_EQ(Rules::coinValue(engine::Random::next31(), 100), shared);
    }
    // Drops the singleton so that the base amount of 900 does not leak into later tests.
    YQUtils::destroyInstance();
}

TEST(PowerRespinRules, NearMissShowsNoPayAndNoPowerElement) {
    uint32_t state = 12345;
    auto next31 = [&state] {
        // The unsigned state wraps at 32 bits, which is well defined, and the shift leaves a
        // 31-bit value. The fixed start makes the 200 windows the same on each run.
        state = state * 1103515245u + 12345u;
        return state >> 1;
    };
    for (int i = 0; i < 200; ++i) {
        int w[15];
        Rules::nearMiss(next31, w);
        EXPECT_EQ(Rules::pay(w).multiple, 0);
        EXPECT_EQ(Rules::visiblePower(w), 0);
        // The near reel shows the doubling wild in its bottom row.
        EXPECT_TRUE(w[3] == 2122 || w[13] == 2122);
    }
}

TEST(PowerRespinRules, AnticipationNeedsBothFirstReels) {
    std::vector<int> w(15, 2148);
    // Index 2 is reel 0, row 2, and index 7 below is reel 1, row 2. One reel alone is not enough
    // for the third to wait.
    w[2] = 2121;
    EXPECT_FALSE(Rules::anticipation(w.data()));
    w[7] = 2102;
    EXPECT_TRUE(Rules::anticipation(w.data()));
    w[7] = 2148;
    w[5] = 2102;  // row 0 is outside the grid
    EXPECT_FALSE(Rules::anticipation(w.data()));
}

std::vector<int> window(std::initializer_list<std::pair<int, int>> places, int code = 2116) {
    std::vector<int> w(15, 2148);
    for (const auto& p : places) w[static_cast<size_t>(p.first * 5 + p.second)] = code;
    return w;
}

TEST(PowerRespinRules, TheRoundCountsNewIconsAndEndsAtZeroRespinsOrNine) {
    // The caller's order is respinDrawn() at the draw, then step() with the window that stopped.
    // step() returns whether the round goes on, so two icons return false and three return true.
    Rules::Round round;
    EXPECT_FALSE(round.step(window({{0, 1}, {1, 2}}).data(), nullptr));
    EXPECT_FALSE(round.active);
    EXPECT_TRUE(round.step(window({{0, 1}, {1, 2}, {2, 3}}).data(), nullptr));
    EXPECT_EQ(round.respinsLeft, 3);
    EXPECT_EQ(round.stickyCount(), 3);
    // Three respins without anything new: 2, 1, 0, the round ends at the third stop.
    const std::vector<int> same = window({{0, 1}, {1, 2}, {2, 3}});
    for (int left : {2, 1}) {
        round.respinDrawn();
        EXPECT_TRUE(round.step(same.data(), nullptr));
        EXPECT_EQ(round.respinsLeft, left);
    }
    // A new icon on the third respin gives three back; two new ones count as one.
    round.respinDrawn();
    EXPECT_TRUE(round.step(window({{0, 1}, {0, 2}, {0, 3}}).data(), nullptr));
    EXPECT_EQ(round.respinsLeft, 3);
    EXPECT_TRUE(round.columnFull(0));
    // Cell (0, 1) was already held, so the three icons of that window add two: 3 + 2 = 5.
    EXPECT_EQ(round.stickyCount(), 5);
    for (int i = 0; i < 3; ++i) round.respinDrawn();
    EXPECT_FALSE(round.step(same.data(), nullptr));
    EXPECT_EQ(round.respinsLeft, 0);
    EXPECT_FALSE(round.grandWon());
    // Filling the grid ends it with respins left.
    Rules::Round full;
    // Six icons start the round and one respin is used, so two are left when the last three cells
    // fill. The full grid ends the round regardless of that count.
    full.step(window({{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}}).data(), nullptr);
    full.respinDrawn();
    EXPECT_FALSE(full.step(window({{2, 1}, {2, 2}, {2, 3}}).data(), nullptr));
    EXPECT_TRUE(full.grandWon());
}

TEST(PowerRespinRules, PrizesArePaidReelByReelTopDown) {
    Rules::Round round;
    round.active = true;
    // Codes and values are indexed by reel and then by visible row from 0, unlike the windows,
    // where the visible rows start at 1.
    round.codes[1][0] = 2116;
    round.values[1][0] = 900;
    round.codes[0][2] = 2145;  // reel 1 row 3 before reel 2 row 1
    round.codes[0][0] = 2118;
    round.codes[2][1] = 2145;
    round.codes[2][2] = 2146;
    // Indexed by tier from the grand down to the mini: 2145 takes 90,000 and 2146 takes 18,000.
    // The last argument below supplies the free spins of the single 2118.
    const int64_t tiers[4] = {450000, 90000, 45000, 18000};
    const Rules::RoundPrizes out = Rules::prizesOf(round, tiers, 100, {10});
    ASSERT_EQ(out.prizes.size(), 5u);
    EXPECT_EQ(out.prizes[0].code, 2118);
    EXPECT_EQ(out.prizes[0].freeSpins, 10);
    EXPECT_EQ(out.prizes[1].code, 2145);
    EXPECT_EQ(out.prizes[2].code, 2116);
    // Two majors pay twice; the grand alone would not count.
    EXPECT_EQ(out.roundWin, 900 + 2 * 90000 + 18000);
    EXPECT_TRUE(out.wonTier[Rules::kMajorTier]);
    EXPECT_TRUE(out.wonTier[Rules::kMiniTier]);
    EXPECT_FALSE(out.wonTier[Rules::kMinorTier]);
    EXPECT_TRUE(out.countsJackpotWin);
    EXPECT_FALSE(out.bigWin);
    // Exactly 400 total bets is a big win; one coin less is not.
    Rules::Round coins;
    coins.codes[0][0] = 2116;
    // 400 * 900 = 360,000 is the inclusive limit, with the total bet being nine line bets of 100.
    coins.values[0][0] = 400 * 900;
    EXPECT_TRUE(Rules::prizesOf(coins, tiers, 100, {}).bigWin);
    coins.values[0][0] = 400 * 900 - 1;
    EXPECT_FALSE(Rules::prizesOf(coins, tiers, 100, {}).bigWin);
    // A full grid: the grand first, and only the grand does not count a jackpot win.
    Rules::Round grand;
    for (auto& column : grand.codes)
        for (int& code : column) code = 2116;
    const Rules::RoundPrizes g = Rules::prizesOf(grand, tiers, 100, {});
    EXPECT_EQ(g.prizes.front().amount, 450000);
    // Nine coins plus the grand itself make ten entries.
    EXPECT_EQ(g.prizes.size(), 10u);
    EXPECT_FALSE(g.countsJackpotWin);
}

}  // namespace
