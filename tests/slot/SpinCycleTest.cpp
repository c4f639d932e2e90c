/*
 * Drives a slot machine with touches and timed steps, and checks when a spin starts, what it costs
 * and what holds it back. A typical test opens a machine, queues reel stops ahead of the spin that
 * will use them, presses, advances time, then reads the machine's fields and its call log. Delays
 * are pinned by stepping just short of the limit and then just past it. Once runUntilSettled
 * returns, a win may still be counting up, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/AudioEngine.h"
#include "engine/ui/Button.h"
#include "tests/support/MachineTest.h"

namespace {

using Phase = engine::ui::Widget::TouchEventType;

const int kLosingStops[] = {0, 1, 2};

class SpinCycle : public testing_support::MachineTest {
  protected:
    // Counts over the whole log, so expectations within a test are running totals, not spins since
    // the last check.
    int spins() const {
        return int(std::count(machine->calls.begin(), machine->calls.end(), "spin"));
    }
    // Appends to the queue, so losses can be stacked for several spins. Queue them before the spin
    // starts, because the stops are taken when it draws.
    void scriptLoss() {
        for (int stop : kLosingStops) machine->scriptedStops.push_back(stop);
    }
    // Auto-spin begins while the finger is still down, so its first spin has already drawn and
    // taken its bet when this returns. Stops queued afterwards feed the second spin.
    void holdForAutoSpin() {
        touch(Phase::BEGAN);
        advance(1.0);
        touch(Phase::ENDED);
    }
};

TEST_F(SpinCycle, ATapSpinsOnceAndHoldingASecondStartsAutoSpin) {
    openMachine(2001, 10000);
    machine->currentBet = 100;
    scriptLoss();
    tap();
    EXPECT_EQ(spins(), 1);
    // The bet is taken at the tap, before the reels stand: 10000 - 100 = 9900, in the machine and
    // in the shared chips alike.
    EXPECT_EQ(machine->totalScore, 9900u);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 9900u);
    EXPECT_DOUBLE_EQ(QMUserDefault::getInstance()->getDoubleForKey("totalplayed"), 1);
    runUntilSettled();
    // Longer than the one-second pause between automatic spins, so a tap that had wrongly left
    // auto-spin on would show here as a second spin.
    advance(1.5);
    EXPECT_EQ(spins(), 1);
    EXPECT_FALSE(machine->isAutoSpinning);

    scriptLoss();
    touch(Phase::BEGAN);
    advance(0.95);
    EXPECT_EQ(spins(), 1);
    advance(0.1);
    EXPECT_EQ(spins(), 2);
    EXPECT_TRUE(machine->isAutoSpinning);
    EXPECT_EQ(machine->spinButton->getNormalImage(), "GameButtons/BottomButtons/auto_spin.png");
    // Letting go after the hold must neither spin again nor count as a tap.
    touch(Phase::ENDED);
    EXPECT_EQ(spins(), 2);
    EXPECT_EQ(machine->getChildByTag(2321), nullptr);
    // The first automatic spin is not counted as played.
    EXPECT_DOUBLE_EQ(QMUserDefault::getInstance()->getDoubleForKey("totalplayed"), 1);
}

TEST_F(SpinCycle, ACancelledPressStartsNoAutoSpin) {
    openMachine();
    touch(Phase::BEGAN);
    touch(Phase::CANCELED);
    // Runs past the one-second hold point, where a hold timer that outlived the cancel would fire.
    advance(1.2);
    EXPECT_FALSE(machine->isAutoSpinning);
    EXPECT_EQ(spins(), 0);
}

TEST_F(SpinCycle, AQuickStopWorksOnlyAfterAQuarterSecond) {
    openMachine();
    scriptLoss();
    tap();
    advance(0.1);
    tap();
    EXPECT_TRUE(machine->quickStopRequested);
    // At 0.1 s the second tap is only remembered as a request; the reel set is still running.
    EXPECT_EQ(machine->activeScreens, 1);
    runUntilSettled();

    scriptLoss();
    tap();
    advance(0.3);
    tap();
    EXPECT_EQ(machine->activeScreens, 0);
    EXPECT_NE(std::find(machine->calls.begin(), machine->calls.end(), "quickResetAndUpdateUI"),
              machine->calls.end());
}

// A stopper that never finishes a reel set.
class StuckStopper : public testing_support::ProbeMachine {
  public:
    using ProbeMachine::ProbeMachine;
    // Counts the calls made with a dt of -1 and leaves activeScreens alone, so a caller waiting
    // for that count to drop must stop by its own bound.
    void reelStopper(float dt) override {
        if (dt == -1) ++quickCalls;
    }
    int quickCalls = 0;
};

TEST_F(SpinCycle, AQuickStopCallsTheStopperAtMostOncePerReel) {
    openMachine();
    auto* stuck = new StuckStopper(2001);
    stuck->autorelease();
    app->setChangingScene(false);
    // Sets up a roll in progress by hand, with one reel set outstanding, so the release is taken
    // as a quick stop and not as a new spin.
    stuck->canStopSpin = true;
    stuck->isRolling = true;
    stuck->activeScreens = 1;
    stuck->touchEvent(nullptr, Phase::ENDED);
    EXPECT_EQ(stuck->quickCalls, 3);
    EXPECT_TRUE(stuck->quickStopRequested);
}

TEST_F(SpinCycle, TheCoinsNeededCoverEveryReelSet) {
    // At a bet of 100, four reel sets need 4 x 100 = 400 chips, while machine 2028 needs 900 with
    // a single set, so the cost is not always bet times sets.
    struct Case {
        int machineCode;
        int reelSets;
        uint64_t chips;
        bool covered;
    } const cases[] = {
        {2001, 1, 100, true},  {2001, 1, 99, false}, {2028, 1, 900, true},
        {2028, 1, 899, false}, {2003, 4, 400, true}, {2003, 4, 399, false},
    };
    openMachine();
    for (const Case& c : cases) {
        machine->machineCode = c.machineCode;
        machine->totalSlots = c.reelSets;
        machine->currentBet = 100;
        machine->totalScore = c.chips;
        EXPECT_EQ(machine->coinsCoverSpin(), c.covered) << c.machineCode << " " << c.chips;
    }
}

TEST_F(SpinCycle, ShortCoinsRefuseTheSpinAndNeverWrap) {
    openMachine(2001, 99);
    machine->currentBet = 100;
    tap();
    EXPECT_EQ(spins(), 0);
    EXPECT_EQ(machine->totalScore, 99u);
    // A machine's own path that skips the check still cannot wrap the chips.
    machine->deductBet(100);
    // The amounts are unsigned, so 99 - 100 would become a huge balance; the deduction stops at 0
    // instead.
    EXPECT_EQ(machine->totalScore, 0u);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 0u);
}

TEST_F(SpinCycle, AutoSpinEndsWhenTheCoinsRunOut) {
    // Exactly one bet: the first automatic spin leaves 0 chips, and the next one, due a second
    // after the reels stand, must be refused and end auto-spin.
    openMachine(2001, 100);
    machine->currentBet = 100;
    scriptLoss();
    holdForAutoSpin();
    EXPECT_EQ(spins(), 1);
    runUntilSettled();
    advance(1.05);
    EXPECT_EQ(spins(), 1);
    EXPECT_FALSE(machine->isAutoSpinning);
    EXPECT_EQ(machine->spinButton->getNormalImage(), "GameButtons/BottomButtons/spin.png");
}

TEST_F(SpinCycle, AutoSpinFollowsAfterASecondOrASecondAndAHalfAfterAWin) {
    openMachine();
    machine->currentBet = 100;
    scriptLoss();
    holdForAutoSpin();
    scriptLine(4);  // the next draw pays twice the bet
    runUntilSettled();
    advance(0.95);
    EXPECT_EQ(spins(), 1);
    advance(0.1);
    EXPECT_EQ(spins(), 2);
    scriptLoss();
    runUntilSettled();
    // Without a win on the second spin, the longer pause below would not be exercised.
    ASSERT_GT(machine->currentWin, 0u);
    // 1.4 s is past the ordinary one-second pause but short of 1.5; the next 0.15 s crosses it.
    advance(1.4);
    EXPECT_EQ(spins(), 2);
    advance(0.15);
    EXPECT_EQ(spins(), 3);
}

// Auto-spin's first spin pays ten times the bet (61 ticks of 0.05 s); its next is due while
// the win still counts.
class CountUpWait : public SpinCycle, public ::testing::WithParamInterface<int> {
  protected:
    void autoSpinIntoTheCountUp() {
        openMachine();
        machine->currentBet = 100;
        scriptLine(3);
        holdForAutoSpin();
        scriptLoss();
        runUntilSettled();
        // Passes the 1.5 s pause after a win while the count-up, 61 x 0.05 = 3.05 s, is still
        // running, so the next spin is due but held.
        advance(1.6);
    }
};

enum Interruption { kNone, kAutoSpinOff, kPopup };

TEST_P(CountUpWait, SpinsWhenTheCountUpEndsOnlyWhileAutoSpinStillOwnsTheSpin) {
    autoSpinIntoTheCountUp();
    ASSERT_TRUE(machine->isWinCounting());
    EXPECT_EQ(spins(), 1);
    // The interruption comes after the spin fell due, so the held spin has to look at the current
    // state when the count-up ends, not at the state when it was put off.
    if (GetParam() == kAutoSpinOff) machine->removeAutoSpinning();
    if (GetParam() == kPopup) app->setshowingScreen(true);
    // Brings the wait to 3.2 s, beyond the 3.05 s count-up.
    advance(1.6);
    EXPECT_FALSE(machine->isWinCounting());
    EXPECT_EQ(spins(), GetParam() == kNone ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, CountUpWait,
                         ::testing::Values(kNone, kAutoSpinOff, kPopup));

TEST_F(SpinCycle, APressDuringTheCountUpFinishesItAndDoesNotSpin) {
    openMachine();
    machine->currentBet = 100;
    scriptLine(3);
    tap();
    runUntilSettled();
    advance(0.8);  // past the touch halt of a fresh win
    ASSERT_TRUE(machine->isWinCounting());
    tap();
    EXPECT_FALSE(machine->isWinCounting());
    // The press jumps the shown amount to the full win and is used up by that, so the spin count
    // stays at 1.
    EXPECT_EQ(machine->displayedWin, machine->currentWin);
    EXPECT_EQ(spins(), 1);
}

TEST_F(SpinCycle, EveryRollPlaysOneOfTheTwentyTwoReelSounds) {
    openMachine(2001, 100000000);
    for (int spin = 0; spin < 12; ++spin) {
        // Clears earlier sounds so that the last effect read below belongs to this tap; it is read
        // before the reels settle, which could add others.
        engine::AudioEngine::clearCalls();
        scriptLoss();
        tap();
        std::vector<std::string> played = effectsPlayed();
        ASSERT_FALSE(played.empty());
        int n = 0;
        ASSERT_EQ(std::sscanf(played.back().c_str(), "sounds/reel_%d.mp3", &n), 1) << played.back();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 22);
        runUntilSettled();
    }
}

TEST_F(SpinCycle, TheHalloweenMusicIsStartedOnce) {
    openMachine(2022);
    QMUserDefault::getInstance()->setBoolForKey("music", true);
    engine::AudioEngine::stopMusic();
    // Repeated moves give the music several chances to start; it must appear once among the
    // effects.
    for (int i = 0; i < 5; ++i) touch(Phase::MOVED);
    std::vector<std::string> played = effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/HalloweenBgSound.mp3"), 1);
}

TEST_F(SpinCycle, ASpinByHandInTheAutoSpinsPauseIsTheOnlyOneUntilItStands) {
    openMachine(2001, 10000);
    machine->currentBet = 100;
    for (int i = 0; i < 4; ++i) scriptLoss();
    holdForAutoSpin();
    runUntilSettled();
    ASSERT_TRUE(machine->isAutoSpinning);
    ASSERT_TRUE(machine->isScheduled(schedule_selector(GameScene::autoSpinCB)));
    // A release in the pause before the next automatic spin, as the on-boarding's first-spin
    // prompt gives one: the reels roll by hand.
    machine->autoSpinByHold = false;
    machine->touchEvent(machine->spinButton, Phase::ENDED);
    ASSERT_EQ(spins(), 2);
    ASSERT_TRUE(machine->isRolling);
    // The automatic spin due meanwhile takes no second bet on the rolling reels.
    advance(1.1);
    EXPECT_EQ(spins(), 2);
    // Two bets paid, the held one and the one by hand: 10000 - 2 x 100 = 9800.
    EXPECT_EQ(machine->totalScore, 9800u);
    // Once they stand, auto-spin goes on.
    runUntilSettled();
    advance(1.1);
    EXPECT_EQ(spins(), 3);
    EXPECT_TRUE(machine->isAutoSpinning);
}

}  // namespace
