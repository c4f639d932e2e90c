// Machine 2010 played through its scene on the test clock: the respin after a respin wild.

#include "machines/classic_hold/ZXKRespin.h"
#include "server/ServerData.h"
#include "tests/classic_hold/FeatureSceneTest.h"

namespace {

class RespinSceneTest : public FeatureSceneTest {
  protected:
    ZXKRespin* openRespin() { return open<ZXKRespin>(2010); }
    // The spin by the button with its reels on these stops.
    void spinWith(ZXKRespin* m, int a, int b, int c) {
        tap();
        m->resultStops[0] = a;
        m->resultStops[1] = b;
        m->resultStops[2] = c;
    }
    // The respin's side reels land on these stops.
    void respinLandsOn(ZXKRespin* m, int a, int c) {
        runUntil([m] { return m->isRespinRunning(); });
        m->resultStops[0] = a;
        m->resultStops[2] = c;
    }
    // The positions of the paid line whose sprites carry the win mark.
    unsigned paidMarks(ZXKRespin* m) const {
        unsigned marks = 0;
        if (m->lineSprites.empty()) return marks;
        for (size_t i = 0; i < m->lineSprites[0].size(); ++i) {
            auto* element = dynamic_cast<QMElemnt*>(m->lineSprites[0][i]);
            if (element && element->getACode() == 2406) marks |= 1u << i;
        }
        return marks;
    }
};

TEST_F(RespinSceneTest, ARespinWildWigglesThenBothTheSpinAndTheRespinPay) {
    ZXKRespin* m = openRespin();
    ASSERT_NE(m, nullptr);
    const uint64_t before = m->totalScore;
    // 2106, 2136 (x4 respin wild), blank: 4 x bet.
    spinWith(m, 0, 1, 9);
    m->isAutoSpinning = true;
    runUntil([m] { return m->getWildAnimating(); });
    ASSERT_NE(m->respinWild, nullptr);
    const float lineY = m->respinWild->getPositionY();
    EXPECT_TRUE(m->isRolling);
    EXPECT_EQ(m->slotScreens[0]->getResultReel().size(), 2u);  // the last reel keeps rolling
    const double wiggle = runUntil([m] { return !m->getChildByTag(ZXKRespin::kGlowTag); });
    EXPECT_NEAR(wiggle, 2.4, 0.05);
    EXPECT_EQ(effectCount("xxWild"), 1);
    ASSERT_NE(m->dummyWild, nullptr);
    EXPECT_EQ(m->dummyWild->getECode(), 2124);
    EXPECT_NEAR(m->dummyWild->getPositionY(), lineY, 0.01);
    // The last reel stops 1 s later and the spin is paid.
    const double paid = runUntil([m] { return m->currentWin != 0; });
    EXPECT_NEAR(paid, 1.0, 0.05);
    EXPECT_EQ(m->currentWin, 400u);
    // 2104, held 2136, 2104: 45 x 4.
    respinLandsOn(m, 4, 4);
    EXPECT_EQ(m->slotScreens[0]->getResultReel().size(), 0u);
    runUntil([m] { return !m->isRespinRunning(); });
    EXPECT_EQ(m->currentWin, 18000u);
    EXPECT_EQ(m->roundWin(), 18400u);
    EXPECT_FALSE(m->getWildAnimating());
    EXPECT_FALSE(m->isRolling);
    EXPECT_EQ(paidMarks(m), 7u);
    // One bet for both pays, and the next automatic spin only after the respin.
    EXPECT_EQ(m->totalScore, before - 100 + 18400 + levelUpCoins());
    const double next = runUntil([m] { return m->isRolling; }, 5);
    EXPECT_GE(next, 1.45);
    m->isAutoSpinning = false;
    settle();
}

TEST_F(RespinSceneTest, AQuickStopSkipsTheWiggleAndTheRespinStillFollows) {
    ZXKRespin* m = openRespin();
    ASSERT_NE(m, nullptr);
    // 2101, 2135 (x3), 2101: 75 x bet.
    spinWith(m, 2, 7, 20);
    advance(0.3);  // a stop is taken a quarter second into the spin
    tap();         // the quick stop
    runUntil([m] { return m->currentWin != 0; }, 2);
    EXPECT_EQ(m->currentWin, 7500u);
    EXPECT_EQ(effectCount("xxWild"), 0);
    EXPECT_FALSE(m->getChildByTag(ZXKRespin::kGlowTag));
    ASSERT_NE(m->dummyWild, nullptr);
    EXPECT_EQ(m->dummyWild->getECode(), 2123);
    EXPECT_FLOAT_EQ(m->dummyWild->getPositionY(), 0.999725f);
    // The announcement, then the respin: 2101, held 2135, 2105 pays 15 x bet.
    respinLandsOn(m, 2, 22);
    runUntil([m] { return !m->isRespinRunning(); });
    EXPECT_EQ(m->currentWin, 1500u);
    EXPECT_FALSE(m->isRolling);
}

// A forecast pass in the spin (as win control makes before it redraws onto a respin wild)
// must not make the spin's own payment look like the respin's.
TEST_F(RespinSceneTest, AForecastBeforeTheCreditLeavesTheRespinToRun) {
    ZXKRespin* m = openRespin();
    ASSERT_NE(m, nullptr);
    spinWith(m, 0, 1, 9);
    m->calculatePayment(false);
    EXPECT_EQ(m->paymentPassCount, 1);
    runUntil([m] { return m->currentWin != 0; });
    EXPECT_EQ(m->currentWin, 400u);
    EXPECT_EQ(m->lineSprites[0].size(), 3u);
    EXPECT_TRUE(m->getWildAnimating());
    respinLandsOn(m, 4, 4);
    runUntil([m] { return !m->isRespinRunning(); });
    EXPECT_EQ(m->roundWin(), 18400u);
    EXPECT_FALSE(m->getWildAnimating());
    EXPECT_FALSE(m->isRolling);
    EXPECT_FALSE(m->isScheduled(schedule_selector(GameScene::rollUpdator)));
}

}  // namespace
