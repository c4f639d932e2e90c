/*
 * Tests a three-reel game in which three symbols award free spins, first through its rules and
 * then in a running scene. The scene tests share a pattern: tap for the paid spin, land it on
 * awarding stops, then wait for each free spin to start by itself and land that too. The count
 * drops as soon as a free spin is due, so it can be 0 while one is still to be played, and
 * freeSpinMode is what tells whether the sequence goes on. The last test lets the machine draw its
 * own stops and checks when a near miss may appear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machines/classic_slide/ZXKFreeSpinner.h"
#include "machines/classic_slide/ZXKFreeSpinnerRules.h"
#include "server/ServerData.h"
#include "tests/classic_slide/FreeSpinSceneTest.h"

namespace {

using Rules = ZXKFreeSpinnerRules;
constexpr int B = 2148;

TEST(FreeSpinnerPay, PaysItsLineTable) {
    struct Row {
        std::vector<int> codes;
        int64_t pay;
    };
    // 2102, 2103 and 2104 pay 12 in any mix, as 2105 and 2107 pay 3. A line across both groups,
    // such as 2104 2104 2105, pays nothing.
    const Row rows[] = {
        {{2102, 2102, 2102}, 45}, {{2103, 2103, 2103}, 20}, {{2104, 2104, 2104}, 15},
        {{2102, 2103, 2104}, 12}, {{2107, 2107, 2107}, 10}, {{2106, 2106, 2106}, 7},
        {{2105, 2105, 2105}, 4},  {{2105, 2107, 2107}, 3},  {{2104, 2104, 2105}, 0},
        {{2102, 2102, 2125}, 0},  {{2122, 2122, 2122}, 0},  {{B, B, B}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        const PlainFrameRules::Pay pay = Rules::pay(row.codes.data());
        EXPECT_EQ(pay.multiple, row.pay);
        // A paying line marks all its symbols and a losing one none; there is no partial mark.
        EXPECT_EQ(pay.marks, row.pay ? PlainFrameRules::kAllThree : 0u);
    }
    // Our levels 1 and 2 sum to what the machine's tuning gives.
    EXPECT_EQ(PlainFrameRules::total(Rules::kWeights[1], 36), 853);
    EXPECT_EQ(PlainFrameRules::total(Rules::kWeights[2], 36), 908);
    // Five, three and one free spins: the awards of the three reels add up to 9.
    const int mixed[3] = {2125, 2123, 2122};
    EXPECT_EQ(Rules::freeSpinsOf(mixed), 9);
    // The answer depends on the second argument as well: 2104 flashes for 0 and not for 1.
    EXPECT_TRUE(Rules::flashes(2104, 0));
    EXPECT_FALSE(Rules::flashes(2104, 1));
    EXPECT_TRUE(Rules::flashes(2124, 1));
}

class FreeSpinnerScene : public FreeSpinSceneTest {
  protected:
    ZXKFreeSpinner* openSpinner(int bet = 100) {
        spinner = open<ZXKFreeSpinner>(2014, 10000000, bet);
        return spinner;
    }
    ZXKFreeSpinner* spinner = nullptr;
};

TEST_F(FreeSpinnerScene, PaysTheLineTableThroughTheScene) {
    ASSERT_TRUE(openSpinner());
    expectLinePays({{{2102, 2102, 2102}, 45}, {{2102, 2103, 2104}, 12}, {{2105, 2107, 2107}, 3},
                    {{2104, 2104, 2105}, 0}});
}

TEST_F(FreeSpinnerScene, AwardsFiveThreeAndOneAndPlaysThemWithoutABet) {
    ASSERT_TRUE(openSpinner());
    const int reportsBefore = spinReports();
    tap();
    // The bet is already off here, so the rest of the test can show that no free spin takes
    // another.
    const uint64_t afterBet = spinner->totalScore;
    land({21, 9, 1});  // 2125, 2123, 2122: nine free spins
    EXPECT_EQ(spinner->currentWin, 0u);
    EXPECT_EQ(spinner->freeSpinCount, 8) << "the first is taken from the count at once";
    // Each of the three reels landed on an awarding symbol, so all three spin.
    EXPECT_EQ(spinner->spinningSymbols.size(), 3u);
    const double first = waitForSpin();
    EXPECT_NEAR(first, 0.5, 0.05) << "after the symbols' flip";
    uint64_t won = 0;
    for (int spin = 0; spin < 9; ++spin) {
        SCOPED_TRACE(spin);
        if (spin > 0) {
            EXPECT_GE(waitForSpin(), 0);
        }
        ASSERT_TRUE(spinner->isRolling);
        // Compared before this spin lands, so won holds the earlier free spins only.
        EXPECT_EQ(spinner->totalScore, afterBet + won + levelUpCoins()) << "no bet";
        // Runs from 8 down to 0: the ninth free spin is played with nothing left in the count.
        EXPECT_EQ(spinner->freeSpinCount, 8 - spin);
        land({3, 5, 7});  // 2102, 2103, 2104: 12
        EXPECT_EQ(spinner->currentWin, 1200u);
        won += spinner->currentWin;
        // Only the ninth free spin brings the report, one for the whole sequence.
        EXPECT_EQ(spinReports() - reportsBefore, spin == 8 ? 1 : 0);
    }
    settle();
    EXPECT_FALSE(spinner->freeSpinMode);
    EXPECT_EQ(spinner->totalScore, afterBet + won + levelUpCoins());
    run(3);
    EXPECT_FALSE(spinner->isRolling);
}

TEST_F(FreeSpinnerScene, AFreeSpinsSymbolsAddToTheCount) {
    ASSERT_TRUE(openSpinner());
    tap();
    land({1, 19, 7});  // 2122, 2104, 2104: one free spin, the count straight back to 0
    // 1 awarded, 1 taken for the coming spin. The count alone looks like the end, so the mode is
    // checked beside it.
    EXPECT_EQ(spinner->freeSpinCount, 0);
    EXPECT_TRUE(spinner->freeSpinMode);
    ASSERT_GE(waitForSpin(), 0);
    land({33, 0, 0});  // 2122 again: one more
    // 0 + 1 - 1: the new award is added and taken again in one landing, and the mode must outlast
    // it.
    EXPECT_EQ(spinner->freeSpinCount, 0);
    EXPECT_TRUE(spinner->freeSpinMode);
    ASSERT_GE(waitForSpin(), 0);
    // Three blanks award nothing, and with the count at 0 this landing ends the mode.
    land({0, 0, 0});
    EXPECT_FALSE(spinner->freeSpinMode);
    EXPECT_EQ(spinner->freeSpinCount, 0);
}

}  // namespace

namespace {

// Two reels on the same stop of the near miss's exact list: what its rewrite leaves.
bool nearMissShape(const int* stops) {
    // Goes through the pairs 0-1, 0-2 and 1-2. Stops 19, 4, 19 match, while 5, 5, 0 do not, since
    // only stops 19 and 29 count.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            if (stops[a] == stops[b] && (stops[a] == 19 || stops[a] == 29)) return true;
        }
    }
    return false;
}

TEST_F(FreeSpinnerScene, OnlyTheLastFreeSpinMayGetANearMiss) {
    ASSERT_TRUE(openSpinner());
    ServerData::getInstance()->setserver_false_win(-1);  // every draw asks for one
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        tap();
        land({1, 33, 0});  // 2122, 2122, blank: two free spins
        // From here the stops are the machine's own draw, and they are examined before land()
        // replaces them.
        ASSERT_GE(waitForSpin(), 0);
        EXPECT_EQ(spinner->freeSpinCount, 1);
        EXPECT_FALSE(nearMissShape(spinner->resultStops)) << "one more to come: no near miss";
        land({0, 0, 0});
        ASSERT_GE(waitForSpin(), 0);
        EXPECT_EQ(spinner->freeSpinCount, 0);
        int codes[4] = {};
        spinner->lineCodes(0, codes);
        // A draw that pays is exempt: the near miss is only expected on a losing line.
        const bool losing = ZXKFreeSpinnerRules::pay(codes).multiple == 0;
        EXPECT_TRUE(!losing || nearMissShape(spinner->resultStops)) << "the last one has one";
        land({0, 0, 0});
        settle();
    }
    // ServerData is one shared instance, so the setting would otherwise carry over into later
    // tests.
    ServerData::getInstance()->setserver_false_win(0);
}

}  // namespace
