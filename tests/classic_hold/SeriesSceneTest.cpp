// The series machines 2013 and 2015 played through their scenes on the test clock.

#include "machines/classic_hold/SpinTillYouWinMachine.h"
#include "tests/classic_hold/FeatureSceneTest.h"

namespace {

class SeriesSceneTest : public FeatureSceneTest {
  protected:
    // Waits for the next free respin to start and lands its side reels on these stops.
    void respinOn(SpinTillYouWinMachine* m, int a, int c) {
        runUntil([m] { return m->isRolling; });
        m->resultStops[0] = a;
        m->resultStops[2] = c;
    }
    size_t reports() const { return sentTo("game_user/spin").size(); }
};

TEST_F(SeriesSceneTest, FreeRespinsUntilAWinWithOneReport) {
    struct Case {
        int code;
        int losing[2];   // side stops of a line that pays nothing beside the spin symbol
        int winning[2];  // and of one that pays
        int64_t pays;
    };
    // 2013: 2104 and 2106 lose, 2104 twice pays 20. 2015: 2102 and 2105 lose, 2101 and 2105
    // pay 5.
    const Case cases[] = {{2013, {1, 11}, {1, 1}, 20}, {2015, {3, 9}, {1, 9}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto* m = open<SpinTillYouWinMachine>(c.code);
        ASSERT_NE(m, nullptr);
        const uint64_t before = m->totalScore;
        const size_t reportsBefore = reports();
        tap();
        m->resultStops[0] = c.losing[0];
        m->resultStops[1] = 7;
        m->resultStops[2] = c.losing[1];
        runUntil([m] { return !m->isRolling; });
        EXPECT_EQ(m->getSpinTillYouWinActive(), 1);
        EXPECT_TRUE(m->freeSpinMode);
        EXPECT_TRUE(m->isReelHeld(1));
        EXPECT_EQ(reports(), reportsBefore);
        engine::Sprite* held = m->slotScreens[0]->getResultReel()[1][1];
        const engine::Vec2 heldAt = held->getPosition();
        // A losing respin, ended by a quick stop, then a winning one.
        respinOn(m, c.losing[0], c.losing[1]);
        EXPECT_EQ(m->spinButton->getNormalImage(), "GameButtons/BottomButtons/auto_spin.png");
        for (int reel = 0; reel < 3 && m->activeScreens > 0; ++reel) m->reelStopper(-1);
        runUntil([m] { return !m->isRolling; });
        EXPECT_EQ(held->getPosition(), heldAt);
        EXPECT_EQ(m->currentWin, 0u);
        EXPECT_EQ(m->getSpinTillYouWinActive(), 1);
        respinOn(m, c.winning[0], c.winning[1]);
        runUntil([m] { return !m->isRolling; });
        EXPECT_EQ(held->getPosition(), heldAt);
        EXPECT_EQ(m->currentWin, uint64_t(100 * c.pays));
        EXPECT_EQ(m->getSpinTillYouWinActive(), 0);
        EXPECT_FALSE(m->freeSpinMode);
        EXPECT_EQ(m->getFreeRespins(), 2);
        EXPECT_EQ(reports(), reportsBefore + 1);
        EXPECT_EQ(m->spinButton->getNormalImage(), "GameButtons/BottomButtons/spin.png");
        // One bet for the series.
        settle();
        EXPECT_EQ(m->totalScore, before - 100 + uint64_t(100 * c.pays) + levelUpCoins());
        m->removeFromParent();
        frame();
    }
}

TEST_F(SeriesSceneTest, ALandingSpinThatWinsIsPaidAndStillStartsTheSeries) {
    auto* m = open<SpinTillYouWinMachine>(2013);
    ASSERT_NE(m, nullptr);
    tap();
    // 2104, 2138, 2104 pays 20 x bet and starts the series.
    m->resultStops[0] = 1;
    m->resultStops[1] = 7;
    m->resultStops[2] = 1;
    runUntil([m] { return !m->isRolling; });
    EXPECT_EQ(m->currentWin, 2000u);
    EXPECT_EQ(m->getSpinTillYouWinActive(), 1);
    // The symbol turns twice in 1 s, then the first free respin starts by itself.
    EXPECT_NEAR(runUntil([m] { return m->isRolling; }), 1.0, 0.05);
    m->resultStops[0] = 1;
    m->resultStops[2] = 1;
    runUntil([m] { return !m->isRolling; });
    EXPECT_EQ(m->getSpinTillYouWinActive(), 0);
    EXPECT_EQ(m->roundWin(), 4000u);
}

// A server strip with which the side reels could draw only the spin symbol would redraw for
// ever: it is refused and the draw keeps ending.
TEST_F(SeriesSceneTest, AStripLeavingTheSideReelsOnlyTheSpinSymbolIsRefused) {
    auto* m = open<SpinTillYouWinMachine>(2013);
    ASSERT_NE(m, nullptr);
    answerRecord(recordJson(2013, {{"physical_reel", joined(std::vector<int>(36, 2138))}}));
    EXPECT_EQ(m->strip[0], 2148);
    EXPECT_EQ(m->strip[7], 2138);
    tap();
    runUntil([m] { return !m->isRolling; });
    EXPECT_NE(m->strip[m->resultStops[0]], 2138);
}

// A pending scripted win gives 2013 its low-bet stops, unless the spin symbol lands on the
// middle reel, when it waits; 2015 never scripts.
TEST_F(SeriesSceneTest, TheScriptedFirstWinWaitsForASpinWithoutTheSpinSymbol) {
    for (int code : {2013, 2015}) {
        SCOPED_TRACE(code);
        auto* m = open<SpinTillYouWinMachine>(code);
        ASSERT_NE(m, nullptr);
        m->strategyWin = true;
        tap();
        const bool landed = m->strip[m->resultStops[1]] == 2138;
        const bool scripted =
            m->resultStops[0] == 1 && m->resultStops[1] == 19 && m->resultStops[2] == 25;
        EXPECT_EQ(scripted, code == 2013 && !landed);
        EXPECT_EQ(m->strategyWin, code == 2015 || landed);
        runUntil([m] { return !m->isRolling && !m->roundRunning(); }, 60);
        m->removeFromParent();
        frame();
    }
}

}  // namespace
