/*
 * Drives a machine opened by the MachineTest fixture through the rules that decide how generously
 * it pays. The tests write the inputs into the player's record, the server data or the machine's
 * own fields, call one update method directly, then read back payoutLevel, the record's keys or
 * the strategyWin flag. The record is a singleton, so values set by one case remain for the next
 * unless they are written again. The last test follows the automatic first spin through the
 * scheduler instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "server/ServerData.h"
#include "tests/support/MachineTest.h"

namespace {

class PayoutLevel : public testing_support::MachineTest {
  protected:
    // The same instance the machine writes to, which is why the tests can read results back
    // through it.
    QMUserDefault* record() { return QMUserDefault::getInstance(); }
};

TEST_F(PayoutLevel, ANewPlayerOpensAtThreeARichOneAtZero) {
    openMachine(2001, 1000);
    EXPECT_EQ(machine->payoutLevel, 3);
    // Ends the first machine before the next one opens with a different chip count.
    director()->reset();
    openMachine(2001, 25000000);
    EXPECT_EQ(machine->payoutLevel, 0);
}

// A win is taken off the win budget: 500 - 400 leaves 100 and the bet budget stays 7. Once nothing
// is left, the bet budget becomes -1 and the machine leaves level 4 for 2. On 2028 the win is
// divided by nine first, so 900 takes 100 and 4500 takes the whole 500.
TEST_F(PayoutLevel, TheLevelFourWinBudgetEndsItsBetBudget) {
    struct Case {
        int machineCode;
        uint64_t win;
        int winChipsAfter;
        int betBudgetAfter;
    } const cases[] = {
        {2001, 400, 100, 7},
        {2001, 500, 0, -1},
        {2028, 900, 400, 7},  // one ninth of the round counts
        {2028, 4500, 0, -1},
    };
    for (const Case& c : cases) {
        openMachine(c.machineCode);
        record()->setIntegerForKey("easyModeWinChips_300", 500);
        record()->setIntegerForKey("easyModeBet_300", 7);
        machine->payoutLevel = 4;
        machine->updateEasyModeData(c.win);
        EXPECT_EQ(record()->getIntegerForKey("easyModeWinChips_300"), c.winChipsAfter) << c.win;
        EXPECT_EQ(record()->getIntegerForKey("easyModeBet_300"), c.betBudgetAfter) << c.win;
        if (c.betBudgetAfter == -1) {
            EXPECT_EQ(machine->payoutLevel, 2) << c.win;
        }
        director()->reset();
    }
}

// The record is an int while wins are 64 bits wide: 5,000,000,000 exceeds INT_MAX and must be
// capped, not wrapped. A smaller win of 700 leaves the 1200 standing.
TEST_F(PayoutLevel, TheBiggestWinIsKeptAndSaturatesItsRecord) {
    openMachine(2005);
    machine->updateEasyModeData(1200);
    EXPECT_EQ(record()->getIntegerForKey("maximumwin"), 1200);
    EXPECT_EQ(record()->getStringForKey("maximumwinmachine"), "ZXKTriplePay");
    machine->updateEasyModeData(700);
    EXPECT_EQ(record()->getIntegerForKey("maximumwin"), 1200);
    machine->updateEasyModeData(5000000000ull);
    EXPECT_EQ(record()->getIntegerForKey("maximumwin"), INT_MAX);
}

// The first case meets every condition; each later one breaks a single condition, so a failure
// points at the check concerned. Chips of 1500 and 3000 lie outside the threshold range, which
// keeps the result independent of the threshold in force.
TEST_F(PayoutLevel, TheStrategyWinGoesToNewSmallPlayers) {
    struct Case {
        int level;
        bool buyer;
        bool assigned;
        int serverStrategy;
        uint64_t chips;
        int bet;
        bool armed;
    } const cases[] = {
        {3, false, false, 1, 1500, 1000, true},  // below every threshold of 2,000-2,999
        {5, false, false, 1, 1500, 1000, false},
        {3, true, false, 1, 1500, 1000, false},
        {3, false, true, 1, 1500, 1000, false},
        {3, false, false, 0, 1500, 1000, false},
        {3, false, false, 1, 1500, 1001, false},
        {3, false, false, 1, 3000, 1000, false},  // at or above every threshold
    };
    openMachine();
    for (const Case& c : cases) {
        record()->setIntegerForKey("level", c.level);
        record()->setBoolForKey("is_buyer", c.buyer);
        record()->setBoolForKey("strategy_assigned", c.assigned);
        ServerData::getInstance()->setserver_strategy(c.serverStrategy);
        machine->totalScore = c.chips;
        machine->currentBet = c.bet;
        // Cleared each time so that a true can only come from the call below, not from an earlier
        // case.
        machine->strategyWin = false;
        machine->checkAndApplyStrategy();
        EXPECT_EQ(machine->strategyWin, c.armed) << c.level << " " << c.chips << " " << c.bet;
    }
}

TEST_F(PayoutLevel, TheTuningChoosesAgainWhenABudgetRunsOut) {
    openMachine();
    struct Case {
        int tuning;
        const char* easyModeBet;
        int level;
    } const cases[] = {{2, "900", 1}, {1, "900", 0}, {0, "900", 3}, {0, "-4", 2}, {10, "", 2}};
    for (const Case& c : cases) {
        record()->setIntegerForKey("machine_tunning", c.tuning);
        // The budget is held as text in custom_data. With tuning 0, its sign decides: "900" gives
        // level 3, "-4" gives 2.
        userDataInfo::getInstance()->custom_data["easyModeBet"] = engine::Value(c.easyModeBet);
        machine->checkAndSetEasyModeCode();
        EXPECT_EQ(machine->payoutLevel, c.level) << c.tuning << " " << c.easyModeBet;
    }
}

// Starts with 50 chips against a bet of 100, so the first attempt cannot pay for a spin.
TEST_F(PayoutLevel, ANewPlayerWhoDoesNotSpinIsSpunForUntilASpinStarts) {
    openMachine(2001, 50);
    machine->currentBet = 100;
    machine->manualSpinMade = false;
    // Puts the hand in place under the tag the machine looks for, so that its removal can be
    // observed.
    machine->spinButton->addChild(engine::Sprite::create("onBoarding/hand.png"), 0, 2374);
    machine->firstTimeSpinOnBoarding(5.0f);
    // Too few chips: no spin, and it tries again every second.
    EXPECT_FALSE(machine->manualSpinMade);
    EXPECT_TRUE(machine->isScheduled(schedule_selector(GameScene::firstTimeSpinOnBoarding)));
    EXPECT_NE(machine->spinButton->getChildByTag(2374), nullptr);
    // With the bet now covered, one second is enough for the scheduled retry to spin, unschedule
    // itself and take the hand away.
    machine->totalScore = 1000;
    advance(1.0);
    EXPECT_TRUE(machine->manualSpinMade);
    EXPECT_TRUE(machine->isRolling);
    EXPECT_FALSE(machine->isScheduled(schedule_selector(GameScene::firstTimeSpinOnBoarding)));
    EXPECT_EQ(machine->spinButton->getChildByTag(2374), nullptr);
}

}  // namespace
