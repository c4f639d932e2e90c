/*
 * Credits wins on an open machine and follows what comes after: the balance, the count-up on the
 * labels, the sound, the celebration overlay, the records and the highlight on the reels. The
 * balance changes at once while displayedWin and displayedScore catch up over time, so the tests
 * check the two apart. A touch cuts the count short and closes the overlay, after which either a
 * queued popup or a pending review gets its turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engine/Clock.h"
#include "engine/JavaSide.h"
#include "engine/Label.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "tests/support/MachineTest.h"

namespace {

const int kOverlayTag = 2338;

class WinCredit : public testing_support::MachineTest {
  protected:
    // A paying result of the given win at a bet of 100, as a machine's payment credits it.
    void credit(uint64_t win, int reelSets = 1) {
        machine->currentBet = 100;
        machine->totalSlots = reelSets;
        // The shown balance starts level with the real one, so the count-up begins at the balance
        // before the win.
        machine->displayedScore = machine->totalScore;
        machine->currentWin = win;
        // currentBet, totalSlots and currentWin must be set before this call, which credits the
        // win and starts the count-up from them.
        machine->setCurrentWinAnimation(0);
    }
    void firstFinger() {
        engine::Touch finger(0, engine::Vec2(10, 10));
        machine->onTouchesBegan(&finger, nullptr);
    }
    std::string winLabel() const {
        auto* label = dynamic_cast<engine::Label*>(machine->bottomBar->getChildByTag(2306));
        // A missing label gives a text that no number equals, so the test fails with a readable
        // message instead of using a null pointer.
        return label ? label->getString() : std::string("(none)");
    }
};

TEST_F(WinCredit, TheWinIsCreditedAtOnceAndCountsUpEveryFiftiethOfASecond) {
    openMachine(2001, 5000);
    credit(1000);  // ten times the bet: steps of 1000 / 61 = 16
    EXPECT_EQ(machine->totalScore, 6000u);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 6000u);
    EXPECT_EQ(machine->addWin, 16u);
    EXPECT_EQ(machine->displayedWin, 0u);
    // One step is made each 0.05 seconds: 16 now, and 11 steps or 176 after 0.55 seconds.
    advance(0.05);
    EXPECT_EQ(machine->displayedWin, 16u);
    EXPECT_EQ(machine->displayedScore, 5016u);
    advance(0.5);
    EXPECT_EQ(machine->displayedWin, 176u);
    // 62 steps reach 992 and the 63rd would reach 1008, so the last one must stop at exactly 1000.
    // That takes about 3.2 of the 3.55 seconds.
    advance(3.0);
    EXPECT_EQ(machine->displayedWin, 1000u);
    EXPECT_EQ(machine->displayedScore, 6000u);
    EXPECT_FALSE(machine->isWinCounting());
    EXPECT_EQ(winLabel(), YQUtils::getNumString(1000, false)->getCString());
    EXPECT_EQ(machine->noOfWins, 1);
    EXPECT_EQ(machine->totalWinAmount, 1000);
}

// On machine 2001 a free-spin win leaves the balance alone for now, yet it must still count up on
// the win label.
TEST_F(WinCredit, FreeSpinWinsAreCreditedOnlyByFourMachines) {
    struct Case {
        int machineCode;
        bool credited;
    } const cases[] = {{2001, false}, {2013, true}, {2015, true}, {2019, true}, {2028, true}};
    for (const Case& c : cases) {
        openMachine(c.machineCode, 5000);
        machine->freeSpinMode = true;
        credit(300);
        EXPECT_EQ(machine->totalScore, c.credited ? 5300u : 5000u) << c.machineCode;
        // 300 is three times the bet, so the step is 300 / 23 = 13 and the count needs 24 steps,
        // about 1.2 seconds.
        advance(2.0);
        EXPECT_EQ(machine->displayedWin, 300u) << c.machineCode;
        director()->reset();
    }
}

// A tier that is switched off loses its overlay and plays the _tone variant of its sound. "101"
// turns off the middle tier, so 60 times the bet shows nothing; "011" does the same to the lowest
// tier at 30 times. Below 25 times there is no overlay whatever the switches say.
TEST_F(WinCredit, TiersByTheBetWithTheServersSwitches) {
    struct Case {
        const char* control;
        uint64_t times;
        bool overlay;
        const char* sound;
    } const cases[] = {
        {"", 120, false, "sounds/grandWinCoins_tone.mp3"},
        {"111", 120, true, "sounds/grandWinCoins.mp3"},
        {"101", 60, false, "sounds/hugeWinCoins_tone.mp3"},
        {"111", 50, true, "sounds/hugeWinCoins.mp3"},
        {"111", 25, true, "sounds/bigWinCoins.mp3"},
        {"011", 30, false, "sounds/bigWinCoins_tone.mp3"},
        {"111", 10, false, "sounds/big_win_sound.mp3"},
        {"111", 9, false, "sounds/coins.mp3"},
    };
    for (const Case& c : cases) {
        openMachine(2001, 5000);
        // Has to be set before the win is credited, since the tier is decided at that moment.
        ServerData::getInstance()->setserver_win_animation_control(c.control);
        credit(100 * c.times);
        EXPECT_EQ(machine->getChildByTag(kOverlayTag) != nullptr, c.overlay)
            << c.control << " " << c.times;
        std::vector<std::string> played = effectsPlayed();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back(), c.sound) << c.control << " " << c.times;
        director()->reset();
    }
}

TEST_F(WinCredit, TheTenfoldMarkCountsEveryReelSetWhileTiersCountOne) {
    openMachine(2001, 5000);
    ServerData::getInstance()->setserver_win_animation_control("111");
    QMUserDefault* record = QMUserDefault::getInstance();
    // With four reel sets the whole bet is 400, so 2500 is only 6.25 times it and leaves win10x
    // alone. Against the single bet of 100 it is 25 times, enough for the overlay.
    credit(2500, 4);
    EXPECT_EQ(record->getIntegerForKey("win10x"), 0);
    EXPECT_NE(machine->getChildByTag(kOverlayTag), nullptr);
    // 4000 is exactly ten times 400, and the bound counts.
    credit(4000, 4);
    EXPECT_EQ(record->getIntegerForKey("win10x"), 1);
}

TEST_F(WinCredit, ATouchEndsTheCountUpsAndClosesTheCelebrationForTheQueuedPopup) {
    openMachine(2001, 5000);
    ServerData::getInstance()->setserver_win_animation_control("111");
    credit(3000);
    ASSERT_NE(machine->getChildByTag(kOverlayTag), nullptr);
    firstFinger();  // within the touch halt: swallowed
    EXPECT_TRUE(machine->isWinCounting());
    // Long enough for the touch halt to pass, so the next touch is accepted. The count-up of 3000
    // is still running then.
    advance(0.8);
    machine->isReviewPending = true;
    PopUps::getInstance()->popupQueue.push_back(POPUP_SPECIAL_OFFER);
    firstFinger();
    EXPECT_FALSE(machine->isWinCounting());
    EXPECT_EQ(machine->displayedWin, 3000u);
    EXPECT_EQ(machine->displayedScore, machine->totalScore);
    // The touch ends the count at once, but the overlay needs a moment more to close and is gone
    // within 0.3 seconds.
    EXPECT_NE(machine->getChildByTag(kOverlayTag), nullptr);
    advance(0.3);
    EXPECT_EQ(machine->getChildByTag(kOverlayTag), nullptr);
    EXPECT_NE(machine->getChildByTag(POPUP_SPECIAL_OFFER), nullptr);
    // The queued popup goes first and the review must stay pending instead of being lost.
    EXPECT_TRUE(machine->isReviewPending);
}

TEST_F(WinCredit, ClosingTheCelebrationSendsAPendingReviewWhenNoPopupWaits) {
    openMachine(2001, 5000);
    ServerData::getInstance()->setserver_win_animation_control("111");
    credit(3000);
    advance(0.8);
    machine->isReviewPending = true;
    // Drops the calls made while opening and crediting, so that a review request found below can
    // only come from closing the celebration.
    engine::JavaSide::clearCalls();
    firstFinger();
    advance(0.3);
    EXPECT_FALSE(machine->isReviewPending);
    EXPECT_EQ(userDataInfo::getInstance()->custom_data["bribe_rating_time"].asString(),
              std::to_string(engine::Clock::time()));
    bool sent = false;
    for (const engine::JavaCall& call : engine::JavaSide::calls())
        sent = sent || call.arg.find("googleInAppReview") != std::string::npos;
    EXPECT_TRUE(sent);
}

TEST_F(WinCredit, TheBaseHighlightMarksEveryReel) {
    openMachine(2001, 5000);
    ASSERT_NE(machine->slotScreens[0], nullptr);
    machine->setWinAnimation(2402, 0);
    EXPECT_EQ(machine->animNodeVec.size(), 12u);  // four sparks round each of three reels
    machine->setWinAnimation(2403, 0);
    // Three and not fifteen: a new highlight replaces the sparks of the one before.
    ASSERT_EQ(machine->animNodeVec.size(), 3u);
    size_t children = machine->getChildrenCount();
    machine->removeAnimations();
    EXPECT_TRUE(machine->animNodeVec.empty());
    // The nodes must leave the machine as well as the list, or they would stay on the screen with
    // nothing left to remove them.
    EXPECT_EQ(machine->getChildrenCount(), children - 3);
}

}  // namespace
