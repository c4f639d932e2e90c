/*
 * Checks the autoplay's side of the reel view machines: the text line printed for a spin, the
 * machine codes ReelViewSpin handles, and the helpers that press or tap what would otherwise hold
 * a round up. The later tests open a real machine, force its symbols and let frames run until it
 * waits for the player. They then call the helper and check that the round moves on.
 */
#include <gtest/gtest.h>

#include "host/Autoplay.h"
#include "host/ReelViewSpin.h"

namespace {

using host::Autoplay;

TEST(ReelViewSpin, ALineNamesTheSpinsFeature) {
    Autoplay::Spin spin;
    spin.number = 7;
    spin.stops = {3, 11, 27};
    spin.codes = {2140, 2104, 2104};
    spin.bet = 100;
    spin.win = 1800;
    spin.chips = 5000;
    spin.steps = "wheel x6";
    // The feature text goes between the line and the bet, exactly as stored.
    EXPECT_EQ(Autoplay::spinText(spin),
              "spin 7: stops 3 11 27, line 2140 2104 2104, wheel x6, bet 100, win 1800, "
              "chips 5000");
    EXPECT_TRUE(host::ReelViewSpin::handles(2026));
    EXPECT_TRUE(host::ReelViewSpin::handles(2027));
    EXPECT_TRUE(host::ReelViewSpin::handles(2028));
    EXPECT_FALSE(host::ReelViewSpin::handles(2007));
}

}  // namespace

#include "machines/reel_view/ZXKXTremeMachine.h"
#include "tests/reel_view/ReelViewSceneTest.h"

namespace {

// The jackpot view of 2027 waits for its collect button; the autoplay presses it.
TEST_F(ReelViewSceneTest, TheAutoplayCollectsTheJackpotWithItsButton) {
    ZXKXTremeMachine* m = open<ZXKXTremeMachine>(2027);
    ASSERT_NE(m, nullptr);
    // With no jackpot showing there is nothing to press, and the helper answers 0.
    EXPECT_EQ(host::ReelViewSpin::collectJackpot(m), 0);
    std::vector<int> jackpot(15, 2148);
    for (int position : {2, 7, 12}) jackpot[static_cast<size_t>(position)] = 2141;
    spinShowing(jackpot);
    settle();
    ASSERT_TRUE(m->freeSpinMode);
    // The win is not credited while the view waits, so the amount has to come from the collect
    // call below.
    EXPECT_EQ(host::ReelViewSpin::credited(m), 0);
    EXPECT_EQ(host::ReelViewSpin::features(m, false), "jackpot");
    const int64_t collected = host::ReelViewSpin::collectJackpot(m);
    EXPECT_GT(collected, 0);
    EXPECT_FALSE(m->freeSpinMode);
    EXPECT_EQ(m->getChildByTag(2354), nullptr);
}

}  // namespace

#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/ZXKPowerRespin.h"

namespace {

// The end of 2028's round waits for a big win's celebration to go; the autoplay taps it away
// once, as a player would (a tap each frame would put its removal off for good).
TEST_F(ReelViewSceneTest, TheAutoplayTapsAwayACelebrationThatHoldsTheRound) {
    ZXKPowerRespin* m = open<ZXKPowerRespin>(2028);
    ASSERT_NE(m, nullptr);
    std::vector<int> trigger(15, 2148);
    trigger[1] = trigger[6] = trigger[11] = 2116;
    tap();
    m->matrix->fillMatrixWithElements(trigger);
    m->reLayoutSlotViewElements();
    // Runs frames until the machine schedules its check for the end of the round, giving up after
    // 60 seconds of game time.
    for (double t = 0; t < 60 && !m->isScheduled(schedule_selector(
                                      ZXKPowerRespin::checkAndStartFreeSpinOnFinish));
         t += kFrame) {
        advance(kFrame);
        // The trigger symbols are left in place until the count drops below 3; from then on each
        // frame blanks the matrix so the respins run out.
        if (m->powerRespinActive && m->respinsLeft < 3) {
            // Respins add nothing.
            std::vector<int> empty(15, 2148);
            m->matrix->fillMatrixWithElements(empty);
        }
    }
    ASSERT_TRUE(m->powerRespinActive);
    m->removeChildByTag(ZXKPowerRespin::kBigWinLabelTag);
    // A plain node carries the celebration's tag. Nothing removes it by itself, so the round is
    // still active after five seconds and only the helper can end it.
    m->addChild(engine::Node::create(), 76, ZXKPowerRespin::kBigWinLabelTag);
    run(5);
    EXPECT_TRUE(m->powerRespinActive);
    // The helper is called each frame, as autoplay would, and the time limit turns a round that
    // never ends into a failure instead of a hang.
    for (double t = 0; t < 5 && m->powerRespinActive; t += kFrame) {
        host::ReelViewSpin::collectTier(m);
        advance(kFrame);
    }
    EXPECT_FALSE(m->powerRespinActive);
    EXPECT_FALSE(host::ReelViewSpin::busy(m));
}

}  // namespace
