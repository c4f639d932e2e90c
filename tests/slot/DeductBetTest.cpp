/*
 * Checks what placing a bet does to the player's chips, lifetime total, level progress, payout
 * level and easy-mode budgets. Each test opens a machine, seeds the custom data or the local
 * record, bets through deductBet or a tap, and reads the results back. Both stores are singletons
 * shared with the machine, so the seeding has to come before the bet it is meant to steer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/Task.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"
#include "tests/support/MachineTest.h"

namespace {

class DeductBet : public testing_support::MachineTest {
  protected:
    engine::ValueMap& custom() { return userDataInfo::getInstance()->custom_data; }
    QMUserDefault* record() { return QMUserDefault::getInstance(); }
    // Counts by name in the log of sent calls, so a test that wants the number for its own bets
    // clears the log after opening the machine.
    int customDataSends() {
        const auto& sent = ServerData::getInstance()->sentCallsForTest();
        return int(std::count_if(sent.begin(), sent.end(), [](const ServerData::SentCall& c) {
            return c.name == "updateCustomDataOnServer";
        }));
    }
    // Bets at the given bet with the level-4 budget and the lifetime bets past the new-player
    // limit.
    void bet(int amount) {
        // The field is set along with the argument, so code reading either one sees the same
        // amount.
        machine->currentBet = amount;
        machine->deductBet(amount);
    }
    // The budget goes into both stores, as text in the custom data and as an integer in the
    // record, because a bet can leave them with different values.
    void giveBudget300(int budget, int lowerLimit) {
        custom()["easyModeBet_300"] = engine::Value(std::to_string(budget));
        custom()["bet_lower_limit"] = engine::Value(lowerLimit);
        record()->setIntegerForKey("easyModeBet_300", budget);
    }
};

TEST_F(DeductBet, TakesTheChipsKeepsTheTotalsAndSendsTheCustomDataEveryBet) {
    openMachine(2001, 10000);
    // Compared as a difference, so the test does not depend on the lifetime total starting at
    // zero.
    uint64_t lifetime = GameManager::getInstance()->getTotalBet();
    ServerData::getInstance()->clearSentCallsForTest();
    bet(100);
    bet(100);
    EXPECT_EQ(machine->totalScore, 9800u);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 9800u);
    EXPECT_EQ(GameManager::getInstance()->getTotalBet(), lifetime + 200);
    EXPECT_EQ(customDataSends(), 2);
    EXPECT_EQ(custom()["lastPlayMachineId"].asInt(), 2001);
    EXPECT_EQ(app->currentMachineCode, 2001);
}

TEST_F(DeductBet, EachSpinMovesTheLevelProgress) {
    openMachine(2001, 10000);
    machine->currentBet = 100;
    custom()["thisLevelBet"] = engine::Value("50");
    // A whole spin instead of a bare deductBet: 50 already bet on this level plus 100 makes 150.
    tap();
    EXPECT_EQ(custom()["thisLevelBet"].asString(), "150");
}

TEST_F(DeductBet, TheLevelFourBudgetIsSpentByBetsWithinItsLimits) {
    // A bet above the budget can still be charged to it: 500 - 1000 is kept as -500 in the record
    // but held at 0 in the custom data. In the second row both stores agree on 5000 - 1000 = 4000.
    struct Case {
        int budget;
        int lowerLimit;
        int bet;
        int levelAfter;
        std::string budgetAfter;
        int recordBudgetAfter;
        int winChipsAfter;
    } const cases[] = {
        // Spent: the level is chosen again at once (no tuning, no level-3 budget: 2).
        {500, 0, 1000, 2, "0", -500, -1},
        {5000, 500, 1000, 4, "4000", 4000, 0},
        // Too high or below the lower limit: level 2 and the budget untouched.
        {5000, 0, 100000, 2, "5000", 5000, 0},
        {5000, 2000, 1000, 2, "5000", 5000, 0},
    };
    for (const Case& c : cases) {
        openMachine(2001, 10000000);
        custom()["minimum_easy_mode_bet_limit"] = engine::Value(0);
        giveBudget300(c.budget, c.lowerLimit);
        // Starts at 0 so that the -1 expected once the budget is spent can be told from an
        // untouched value.
        record()->setIntegerForKey("easyModeWinChips_300", 0);
        bet(c.bet);
        EXPECT_EQ(machine->payoutLevel, c.levelAfter) << c.budget << " " << c.bet;
        EXPECT_EQ(custom()["easyModeBet_300"].asString(), c.budgetAfter) << c.bet;
        EXPECT_EQ(record()->getIntegerForKey("easyModeBet_300"), c.recordBudgetAfter) << c.bet;
        EXPECT_EQ(record()->getIntegerForKey("easyModeWinChips_300"), c.winChipsAfter) << c.bet;
        director()->reset();
    }
}

TEST_F(DeductBet, TheLevelThreeBudgetShrinksBelowZero) {
    openMachine(2001, 10000);
    custom()["easyModeBet"] = engine::Value("300");
    bet(500);
    EXPECT_EQ(custom()["easyModeBet"].asString(), "-200");
    // The first bet gives 300 - 500 = -200. A budget already below zero is not charged again, or
    // this would reach -700.
    bet(500);
    EXPECT_EQ(custom()["easyModeBet"].asString(), "-200");
}

TEST_F(DeductBet, RichPlayersDropToLevelZeroUnlessTunedToStay) {
    for (int tuning : {0, 10}) {
        openMachine(2001, 30000000);
        record()->setIntegerForKey("machine_tunning", tuning);
        // Starting from 2 lets both outcomes show: a drop to 0, or the level kept.
        machine->payoutLevel = 2;
        bet(1000);
        EXPECT_EQ(machine->payoutLevel, tuning == 10 ? 2 : 0) << tuning;
        director()->reset();
    }
}

TEST_F(DeductBet, OnBoardingForcesLevelFourAndSkipsTheBudgets) {
    // This balance is one that can drop a player to level 0, so ending at 4 shows that on-boarding
    // wins over that rule.
    openMachine(2001, 30000000);
    ServerData::getInstance()->miscData = std::make_unique<AppConfigMiscData>();
    ServerData::getInstance()->miscData->is_app_onboarding_enabled = 1;
    Task mission;
    mission._id = 1;
    QMOnBoarding::getInstance()->missions.push_back(mission);
    QMOnBoarding::getInstance()->is_started = true;
    record()->setIntegerForKey("level", 3);
    machine->onBoardingMode = true;
    custom()["easyModeBet"] = engine::Value("300");
    bet(1000);
    EXPECT_EQ(machine->payoutLevel, 4);
    EXPECT_EQ(custom()["easyModeBet"].asString(), "300");

    record()->setIntegerForKey("level", 11);
    // The earlier bet left 4 here, which would hide whether level 11 still forces it, so another
    // level is put in first.
    machine->payoutLevel = 2;
    bet(1000);
    EXPECT_EQ(machine->payoutLevel, 2);
}

}  // namespace
