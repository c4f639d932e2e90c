/*
 * Checks the four jackpot tiers that climb towards a final value set by the bet. A panel starts
 * its tiers for a bet, each tick adds an increment, and the state goes to the settings under a key
 * for each bet and tier, from which a later start goes on. Ticks come from the test clock at a
 * tenth of a second. The records and the grand flag live in the shared YQUtils, so panels and bets
 * can affect one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/JackpotView.h"
#include "tests/support/EngineTest.h"

namespace {

// Fixture with a running scene, since a panel has to be part of one for the clock to drive its
// ticks.
class TierJackpotsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        frame();
    }
    void TearDown() override {
        YQUtils::destroyInstance();
        EngineTest::TearDown();
    }
    JackpotHandler* panel() {
        JackpotHandler* handler = JackpotHandler::create();
        handler->constructUI({}, 0, "fonts/arial.ttf");
        scene->addChild(handler);
        return handler;
    }
    static uint64_t stored(const std::string& key) {
        return YQUtils::getInstance()->getUnSignedLongLong(key.c_str());
    }
    // One advance of 0.1 seconds matches the 0.1 interval given to startJackpot, so the count is
    // the number of ticks.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) advance(0.1);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(TierJackpotsTest, TiersSeedBetweenEightyAndNinetyPercentOfTheirFinalValue) {
    std::set<uint64_t> seen;
    for (int i = 0; i < 300; ++i) {
        JackpotHandler* handler = panel();
        // Without the reset, a round would go on from the record of the one before instead of
        // seeding anew.
        handler->resetAllJackpot();
        handler->startJackpot(900, 2028, 3600, false, 0.1f);
        JackpotView* grand = handler->views[0];
        EXPECT_DOUBLE_EQ(grand->finalValue, 450000);
        bool matched = false;
        for (int p = 80; p <= 90; ++p) {
            // The percentage is divided in single precision and widened afterwards, so the product
            // has to be rebuilt the same way to compare equal.
            const double start = 450000 * static_cast<double>(static_cast<float>(p) / 100.0f);
            matched = matched || (grand->startValue == start &&
                                  grand->currentValue == static_cast<uint64_t>(start));
        }
        EXPECT_TRUE(matched) << grand->startValue;
        seen.insert(grand->currentValue);
        handler->removeFromParent();
    }
    // At 90 % single precision gives one below the exact product.
    EXPECT_TRUE(seen.count(404999));
    EXPECT_FALSE(seen.count(405000));
    // At 80 % the single-precision factor is slightly above 0.8, so cutting off the fraction still
    // leaves 360000.
    EXPECT_TRUE(seen.count(360000));
}

TEST_F(TierJackpotsTest, TheIncrementSpreadsTheRestOverTheDurationAndTheKeysRecordIt) {
    JackpotHandler* handler = panel();
    handler->startJackpot(900, 2028, 3600, false, 0.1f);
    JackpotView* mini = handler->views[3];
    // The mini runs 310 seconds shorter than the 3600 asked for, which at ten ticks a second makes
    // 32900 steps.
    EXPECT_FLOAT_EQ(mini->getDuration(), 3290);
    const float steps = 3290 / 0.1f;
    EXPECT_FLOAT_EQ(mini->increment,
                    static_cast<float>((mini->finalValue - mini->startValue) / steps));
    const double before = mini->startValue;
    ticks(1);
    EXPECT_DOUBLE_EQ(mini->startValue, before + static_cast<double>(mini->increment));
    // The key names the machine, the bet and the tier, so bets and tiers do not overwrite one
    // another's records.
    EXPECT_EQ(mini->keyFor(JackpotView::kInitialKey),
              "jackpot_initial_value_ZXKPowerRespin_900_JackpotKindMINI");
    EXPECT_EQ(handler->views[0]->keyFor(JackpotView::kInitialKey),
              "jackpot_initial_value_ZXKPowerRespin_900_JackpotKindGRAND");
    EXPECT_EQ(stored(mini->keyFor(JackpotView::kInitialKey)),
              static_cast<uint64_t>(mini->startValue));
    EXPECT_EQ(stored(mini->keyFor(JackpotView::kFinalKey)), 18000u);
    // Records hold whole numbers: at most 3600 spread over 32900 steps is about 0.11 a tick, which
    // is stored as 0.
    EXPECT_EQ(stored(mini->keyFor(JackpotView::kIncrementKey)),
              static_cast<uint64_t>(mini->increment));
}

TEST_F(TierJackpotsTest, ATierCapsAtItsFinalValueAndRaisesItsFlagForEveryBet) {
    JackpotHandler* handler = panel();
    handler->startJackpot(900, 2028, 30, false, 0.1f);
    JackpotView* grand = handler->views[0];
    ASSERT_FLOAT_EQ(grand->getDuration(), 20);
    // The grand's duration is 20 seconds, or 200 ticks; ten more show that it stays at the cap.
    ticks(210);
    EXPECT_EQ(grand->currentValue, 450000u);
    EXPECT_TRUE(YQUtils::getInstance()->getGrandKind());
    // Another bet shows its final value from its first tick while the flag stays.
    handler->startJackpot(4500, 2028, 3600, false, 0.1f);
    ticks(1);
    // The final value grows with the bet: 500 x 4500 = 2250000.
    EXPECT_EQ(handler->views[0]->currentValue, 2250000u);
}

TEST_F(TierJackpotsTest, AStartFindsItsBetsRecordAndAnotherBetItsOwn) {
    JackpotHandler* handler = panel();
    handler->startJackpot(900, 2028, 3600, false, 0.1f);
    ticks(10);
    JackpotView* major = handler->views[1];
    const double running = major->startValue;
    const float increment = major->increment;
    handler->startJackpot(900, 2028, 3600, false, 0.1f);
    // The start resumes from the stored whole number, so the fraction of the running value is
    // lost.
    EXPECT_DOUBLE_EQ(major->startValue, std::floor(running));
    // Ten ticks have already brought the tier closer to its final value, so less is left to spread
    // over the same duration.
    EXPECT_LT(major->increment, increment);
    handler->startJackpot(1800, 2028, 3600, false, 0.1f);
    EXPECT_DOUBLE_EQ(major->finalValue, 180000);
    ticks(3);
    const uint64_t other = major->currentValue;
    handler->startJackpot(900, 2028, 3600, false, 0.1f);
    EXPECT_DOUBLE_EQ(major->finalValue, 90000);
    EXPECT_NE(major->currentValue, other);
}

TEST_F(TierJackpotsTest, PauseResumeAndTheMinisFreshRestart) {
    JackpotHandler* handler = panel();
    handler->startJackpot(900, 2028, 3600, false, 0.1f);
    JackpotView* mini = handler->views[3];
    handler->stopJackpot();
    const double paused = mini->startValue;
    ticks(5);
    // A pause keeps both value and increment, so the two ticks after the resume add exactly two
    // steps.
    EXPECT_DOUBLE_EQ(mini->startValue, paused);
    handler->resumeJackpot();
    ticks(2);
    EXPECT_DOUBLE_EQ(mini->startValue, paused + 2 * static_cast<double>(mini->increment));
    // The 3 picks the tier by its place in views, the mini. It seeds anew between 80 and 90 % and
    // ignores its record.
    handler->resetAndStartFreshJackpot(900, 3, 3600, false, 0.1f);
    EXPECT_FLOAT_EQ(mini->getDuration(), 3590);
    EXPECT_GE(mini->startValue, 0.8 * 18000 - 1);
    EXPECT_LE(mini->startValue, 0.9 * 18000);
}

TEST_F(TierJackpotsTest, TheRecordsAreWipedOncePerProcess) {
    const std::string key = "jackpot_initial_value_ZXKPowerRespin_900_JackpotKindGRAND";
    YQUtils::getInstance()->setUnSignedLongLong(key.c_str(), 123);
    panel();
    EXPECT_EQ(stored(key), 0u);
    // The second panel must leave this value alone, or opening a panel again would throw away
    // running jackpots.
    YQUtils::getInstance()->setUnSignedLongLong(key.c_str(), 456);
    panel();
    EXPECT_EQ(stored(key), 456u);
}

TEST_F(TierJackpotsTest, TheSettingsFileIsWrittenAtMostOnceASecond) {
    JackpotHandler* handler = panel();
    handler->startJackpot(900, 2028, 3600, false, 0.1f);
    frame();
    // Writes still under way from the start are finished first, so that they do not count towards
    // the minute.
    engine::UserDefault::waitForWriterForTest();
    const int before = engine::UserDefault::writeCountForTest();
    // A minute at 60 frames a second: 600 ticks of four tiers, four keys each.
    for (int i = 0; i < 3600; ++i) advance(1.0 / 60);
    engine::UserDefault::waitForWriterForTest();
    const int writes = engine::UserDefault::writeCountForTest() - before;
    // Sixty seconds allow sixty writes, and one more for where the minute begins.
    EXPECT_LE(writes, 61);
    EXPECT_GE(writes, 1);
    // The last tick's record is what the file holds.
    const std::string key = "jackpot_current_value_ZXKPowerRespin_900_JackpotKindGRAND";
    const uint64_t shown = stored(key);
    // Dropping the instance discards the values in memory, so the next read has to come from the
    // file.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(stored(key), shown);
}

}  // namespace
