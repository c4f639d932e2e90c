/*
 * Checks the jackpot on a running machine: the ticking label, its place per bet, the conditions
 * for an award, the overlay and what collecting pays, plus the daily challenge progress of a win.
 * Tests open a machine, set the inputs of a decision in the singletons or on the machine, call the
 * machine's method directly and look at its fields and child nodes. Opening the overlay stops the
 * jackpot; collecting adds the won value to the score, draws a new seed and lets the ticking go
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/AssetCatalog.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "server/ServerData.h"
#include "slot/JackPot.h"
#include "slot/ZXJackPot.h"
#include "tests/support/MachineTest.h"

namespace {

const int kLabelTag = 2336;
const int kOverlayTag = 2354;
const int64_t kDay = 86400;

// Makes the next draw odd or even by trying seeds from 1 until the first draw fits. The matching
// seed is set a second time because the trial used up that draw. The code under test must make its
// deciding draw first, or the chosen parity no longer applies.
void seedOddDraw(bool odd) {
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::seed(seed);
        if ((engine::Random::next31() % 2 == 1) == odd) {
            engine::Random::seed(seed);
            return;
        }
    }
}

// Depth-first search that includes the node itself and wants the whole text to match, so a label
// with a longer string does not count. The node must not be null.
bool holdsText(engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label && label->getString() == text) return true;
    for (engine::Node* child : node->getChildren())
        if (holdsText(child, text)) return true;
    return false;
}

bool holdsTag(engine::Node* node, int tag) {
    if (node->getTag() == tag) return true;
    for (engine::Node* child : node->getChildren())
        if (holdsTag(child, tag)) return true;
    return false;
}

class JackpotDisplay : public testing_support::MachineTest {
  protected:
    // Gives null both when the child is missing and when it is not a Label, so a test can assert
    // on the result before reading it.
    engine::Label* label() const {
        return dynamic_cast<engine::Label*>(machine->getChildByTag(kLabelTag));
    }
    uint64_t lastWinning() const {
        return YQUtils::getInstance()->getUnSignedLongLong("jackpot_last_winning");
    }
    // Adds 1 for each sent updateData call whose first argument is the column. The emptiness test
    // comes first so that args[0] is not read on a call without arguments.
    int updates(const char* column) const {
        int n = 0;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest())
            n += call.name == "updateData" && !call.args.empty() && call.args[0] == column;
        return n;
    }
};

TEST_F(JackpotDisplay, TheLabelTicksTwentyTimesASecond) {
    openMachine(2020);
    ASSERT_NE(machine->machineJackPot, nullptr);
    ASSERT_NE(label(), nullptr);
    uint64_t start = machine->machineJackPot->value;
    // The seed is random, so the expected value is built from the factor read here: a start of
    // 14500000 at factor 2 ends at 14500040.
    uint64_t factor = machine->machineJackPot->growthFactor;
    EXPECT_GE(start, 14000000u);
    EXPECT_EQ(label()->getString(), "$" + GameManager::getCurrencyFormatOfNumber(start));
    // Twenty steps of 0.05 seconds make one second, with one jackpot tick each.
    for (int tick = 0; tick < 20; ++tick) advance(0.05);
    EXPECT_EQ(machine->machineJackPot->value, start + 20 * factor);
    EXPECT_EQ(label()->getString(),
              "$" + GameManager::getCurrencyFormatOfNumber(start + 20 * factor));
}

TEST_F(JackpotDisplay, TheXtremeLabelMovesWithTheBet) {
    struct Case {
        int bet;
        float widthShare;
    };
    // The share drops as the bet passes a limit: 5000 still has 0.48, 5001 has 0.46. The last row
    // goes from the highest bet back to the lowest, so the label must also return.
    const Case cases[] = {{500, 0.5f},      {5000, 0.48f},    {5001, 0.46f},
                          {1000000, 0.46f}, {5000000, 0.43f}, {50, 0.5f}};
    openMachine(2027);
    ASSERT_NE(label(), nullptr);
    // The list is replaced so that each bet in the cases exists in it; std::find below then yields
    // a valid index rather than the end position.
    machine->betRange = {50, 500, 5000, 5001, 1000000, 5000000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bet);
        int index = int(std::find(machine->betRange.begin(), machine->betRange.end(), c.bet) -
                        machine->betRange.begin());
        machine->changeJackpotNumberAccToBet(index);
        EXPECT_EQ(machine->currentBet, c.bet);
        EXPECT_EQ(machine->betJackPot->getcurrentBet(), c.bet);
        // At a visible width of 1000 and an origin of 0, bet 5000 puts the label at 480.
        EXPECT_FLOAT_EQ(label()->getPositionX(),
                        machine->visibleSize.width * c.widthShare + machine->visibleOrigin.x);
        EXPECT_EQ(label()->getString(),
                  "$" + GameManager::getCurrencyFormatOfNumber(machine->betJackPot->value));
    }
}

TEST_F(JackpotDisplay, TheJackpotIsAwardedOnHalfTheQualifyingWins) {
    struct Case {
        const char* name;
        bool buyer;
        int days;
        int64_t lastAgo;  // -1: never won
        int bet;
        bool odd;
        bool awarded;
    };
    // The first row meets all conditions, and each row without an award differs from it in one
    // field. Both limits are inclusive: a bet of 10000 qualifies and 9999 does not, and a win
    // exactly three days back no longer blocks a new one.
    const Case cases[] = {
        {"qualifying, odd draw", true, 3, 4 * kDay, 10000, true, true},
        {"qualifying, even draw", true, 3, 4 * kDay, 10000, false, false},
        {"never won", true, 3, -1, 10000, true, true},
        {"bet below 10,000", true, 3, 4 * kDay, 9999, true, false},
        {"no jackpot days", true, 0, 4 * kDay, 10000, true, false},
        {"not a buyer", false, 3, 4 * kDay, 10000, true, false},
        {"won two days ago", true, 3, 2 * kDay, 10000, true, false},
        {"won exactly three days ago", true, 3, 3 * kDay, 10000, true, true},
    };
    openMachine(2020);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one machine, so an overlay left by an earlier award would be mistaken
        // for a new one.
        machine->removeChildByTag(kOverlayTag);
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", c.buyer);
        userDataInfo::getInstance()->progressive_jackpot = c.days;
        int64_t now = engine::Clock::time();
        // Zero is stored for a player who never won; the other rows store a moment in clock
        // seconds.
        YQUtils::getInstance()->setUnSignedLongLong("jackpot_last_winning",
                                                    c.lastAgo < 0 ? 0 : uint64_t(now - c.lastAgo));
        machine->currentBet = c.bet;
        // Reseeding comes directly before the call so that nothing in between can use up the
        // prepared draw.
        seedOddDraw(c.odd);
        machine->checkAndAssignJackPot();
        EXPECT_EQ(machine->getChildByTag(kOverlayTag) != nullptr, c.awarded);
        if (c.awarded) {
            EXPECT_EQ(lastWinning(), uint64_t(now));
        }
    }
}

TEST_F(JackpotDisplay, CollectingCreditsCountsAndReseeds) {
    openMachine(2020, 1000);
    JackPot* jackpot = machine->machineJackPot;
    // Amount 0 asks for the machine's own jackpot. The win is counted and sent while the overlay
    // is up, before anything is collected.
    machine->createJackPotView(0);
    uint64_t won = jackpot->value;
    uint64_t seededAt = jackpot->startTime;
    advance(5.0);
    EXPECT_EQ(jackpot->value, won);  // the label stands still on the won value
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("jackpot_win_count"), 1);
    EXPECT_EQ(updates("jackpot_win_count"), 1);
    // This second counter is read only now because it rises at the collect step, not when the
    // overlay opens.
    int wins = ServerData::getInstance()->getprogressive_jackpot_winning_count();

    machine->jackpotMenuCB(nullptr);
    EXPECT_EQ(machine->getChildByTag(kOverlayTag), nullptr);
    EXPECT_EQ(machine->totalScore, 1000 + won);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 1000 + won);
    EXPECT_EQ(ServerData::getInstance()->getprogressive_jackpot_winning_count(), wins + 1);
    EXPECT_EQ(jackpot->startTime, uint64_t(engine::Clock::time()));
    // The five seconds advanced above make the new start time differ from the old one.
    EXPECT_NE(jackpot->startTime, seededAt);
    EXPECT_GE(jackpot->value, 14000000u);
    EXPECT_LE(jackpot->value, 17000000u);
    uint64_t reseeded = jackpot->value;
    // 0.06 seconds is just over one tick of 0.05, enough to show that growth has resumed.
    advance(0.06);
    EXPECT_GT(jackpot->value, reseeded);
}

TEST_F(JackpotDisplay, TheOverlayShowsTheLabelOrTheGivenAmount) {
    struct Case {
        int code;
        uint64_t amount;
        bool storesLastWinning;
    };
    // Amount 0 shows the label's text with its dollar sign and stores the time of the win; 4500
    // appears as plain digits and leaves that time at 0.
    const Case cases[] = {{2020, 0, true}, {2028, 4500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        YQUtils::getInstance()->setUnSignedLongLong("jackpot_last_winning", 0);
        openMachine(c.code);
        machine->createJackPotView(c.amount);
        engine::Node* overlay = machine->getChildByTag(kOverlayTag);
        ASSERT_NE(overlay, nullptr);
        std::string expected = c.amount ? std::to_string(c.amount) : label()->getString();
        if (!c.amount) {
            EXPECT_EQ(expected[0], '$');
        }
        EXPECT_TRUE(holdsText(overlay, expected));
        EXPECT_EQ(lastWinning() != 0, c.storesLastWinning);
    }
}

using DailyChallengesInMachine = testing_support::MachineTest;

// Machines that pay per screen or per round pass their own amount, not currentWin.
TEST_F(DailyChallengesInMachine, RecordTheAmountAndTheTiersOfAWin) {
    struct Case {
        uint64_t win;
        int wins, bigWins, tenTimes, amount;
    };
    // With 100 as the second argument, 1000 is exactly ten times as much and counts as such, while
    // the big win count rises for 2500 but not for 1000. The amount is added whatever the tier.
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {300, 1, 0, 0, 300}, {1000, 1, 0, 1, 1000}, {2500, 1, 1, 1, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        JXDailyChallenge* model = JXDailyChallenge::getInstance();
        // The model is a singleton, so the tasks of the previous case must go, or the lookup by
        // position would read old progress.
        model->tasks.clear();
        for (int type = DAILY_TASK_WINS; type <= DAILY_TASK_TEN_TIMES_WINS; ++type) {
            DailyChallengeTask task;
            task.task_id = type;
            task.isActive = 1;
            task.initalWaitage = 100000;
            model->tasks.push_back(task);
        }
        openMachine();
        // This matches no win in the table: if currentWin were used in place of the argument, the
        // amounts would read 999.
        machine->currentWin = 999;
        machine->updateDailyChallengesData(c.win, 100);
        // Tasks were pushed in type order starting at DAILY_TASK_WINS, so the position of a type
        // is type - 2.
        auto progress = [model](int type) { return model->tasks[size_t(type - 2)].progress; };
        EXPECT_EQ(progress(DAILY_TASK_WINS), c.wins);
        EXPECT_EQ(progress(DAILY_TASK_BIG_WINS), c.bigWins);
        EXPECT_EQ(progress(DAILY_TASK_TEN_TIMES_WINS), c.tenTimes);
        EXPECT_EQ(progress(DAILY_TASK_WIN_AMOUNT), c.amount);
        EXPECT_EQ(progress(DAILY_TASK_SMALL_WIN_AMOUNT), c.amount);
    }
}

TEST_F(JackpotDisplay, WithoutItsPictureTheOverlayStillHasItsCollectButton) {
    openMachine(2020, 1000);
    engine::AssetCatalog* assets = engine::AssetCatalog::getInstance();
    // The catalogue is narrowed to the collect button after the machine is built, so only the
    // overlay meets the missing picture. It is switched off again right after the call.
    assets->clear();
    assets->declareImage("jackpot/tournament_collect_button.png", engine::Size(200, 80));
    assets->setActive(true);
    machine->createJackPotView(0);
    assets->setActive(false);
    engine::Node* overlay = machine->getChildByTag(kOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(holdsTag(overlay, 2202));
}

}  // namespace
