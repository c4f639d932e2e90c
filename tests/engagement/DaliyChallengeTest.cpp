/*
 * Drives the daily challenge popup through its cards, a claim, the daily reset and its closing,
 * over a bare lobby layer and over a loaded machine. The popup reads its tasks from the
 * JXDailyChallenge singleton, so each test stores a list there before creating it. A claim then
 * runs on simulated time: the new total goes to the server at 2.5 s, the next card is set up by
 * about 4 s, and the chips are credited at 5.5 s. The tests step just short of these moments and
 * just past them, and compare the local chips with the recorded requests.
 */
#include "engagement/DaliyChallenge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engagement/DailyChallengePopupRules.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/AssetCatalog.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "tests/support/MachineSceneTest.h"
#include "tests/support/ServerRequestTest.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

// Popup tests over a plain layer that carries the lobby's tag, with requests recorded by the base
// class. It starts from 1000 chips, so a claim of the usual 500 ends at 1500.
class DaliyChallengeTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        scene = runScene();
        lobby = engine::Layer::create();
        scene->addChild(lobby, 0, LOBBY_LAYER_TAG);
        frame();
        GameManager::getInstance()->setChips(kChips);
    }
    // Reverse of SetUp: the director lets go of its nodes while the application still exists,
    // since closing a popup can touch the application's promotion flag.
    void TearDown() override {
        director()->reset();
        delete app;
        ServerRequestTest::TearDown();
    }

    // Six tasks; the first `collected` are collected, the next is active at `progress` of 10.
    static std::vector<DailyChallengeTask> sixTasks(int collected, int progress = 10,
                                                    size_t count = 6) {
        std::vector<DailyChallengeTask> tasks(count);
        for (size_t i = 0; i < count; ++i) {
            DailyChallengeTask& task = tasks[i];
            task._id = int32_t(i);
            // A seventh task wraps round to type 1, which keeps the type within 1 to 6 for longer
            // lists.
            task.task_id = 1 + int32_t(i % 6);
            task.initalWaitage = 10;
            task.reward = "500";
            task.taskHeading = "heading " + std::to_string(i);
            if (int(i) < collected) {
                task.collected = 1;
                task.progress = 10;
            } else if (int(i) == collected) {
                task.isActive = 1;
                task.progress = progress;
            }
        }
        return tasks;
    }
    // The list must be stored before create(), which takes no tasks of its own. The popup is then
    // owned by the lobby, and the returned pointer is good only until the popup is removed.
    DaliyChallenge* open(std::vector<DailyChallengeTask> tasks) {
        JXDailyChallenge::getInstance()->tasks = std::move(tasks);
        DaliyChallenge* popup = DaliyChallenge::create();
        lobby->addChild(popup, 400, DaliyChallenge::kTag);
        return popup;
    }
    // Looks the popup up by tag, so a test can ask whether it is still there without touching a
    // pointer that may be gone.
    DaliyChallenge* shown() const {
        return dynamic_cast<DaliyChallenge*>(lobby->getChildByTag(DaliyChallenge::kTag));
    }
    // The gift box or lock carries its task's index as its tag within the card. Null means no
    // card, no such child or a child that is not a button.
    static engine::ui::Button* boxOf(DaliyChallenge* popup, int taskIndex) {
        engine::Sprite* card = popup->cardAt(taskIndex);
        return card ? dynamic_cast<engine::ui::Button*>(card->getChildByTag(taskIndex)) : nullptr;
    }
    static std::string labelOf(engine::Node* node, int tag) {
        auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    static std::string rewardText(DaliyChallenge* popup, int taskIndex) {
        engine::Node* display =
            popup->cardAt(taskIndex)->getChildByTag(DaliyChallenge::kRewardDisplayTag);
        return labelOf(display, DaliyChallenge::kRewardLabelTag);
    }
    // A failed ASSERT leaves just this helper, and the calling test runs on. The box is checked
    // first because the callback is called directly, without the touch handling that a disabled
    // button would normally meet.
    void claim(DaliyChallenge* popup, int taskIndex) {
        engine::ui::Button* box = boxOf(popup, taskIndex);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled());
        popup->giftBoxTapped(box, TouchType::ENDED);
    }
    void closeTap(DaliyChallenge* popup) {
        popup->buttonTappedCallback(popup->getCloseButton(), TouchType::ENDED);
    }
    // The coin totals sent to the server, in order of arrival. They are the new totals, not the
    // amounts added: claiming 500 on 1000 chips gives "1500".
    std::vector<std::string> coinUpdates() const {
        std::vector<std::string> out;
        for (const Received& r : received())
            if (r.path == "game_user/update_data" &&
                engine::valueAt(r.body, "column").asString() == "coins")
                out.push_back(engine::valueAt(r.body, "column_value").asString());
        return out;
    }
    // Counts over the whole test, so a test that makes several claims has to subtract an earlier
    // reading.
    int listUploads() const {
        int n = 0;
        for (const Received& r : received()) n += r.path == "game_user/daily_challenge";
        return n;
    }
    static uint64_t chips() { return GameManager::getInstance()->getChips(); }

    static constexpr uint64_t kChips = 1000;
    GameApplication* app = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* lobby = nullptr;
};

}  // namespace

// Three cards fill a page, so the page is collected / 3: two collected tasks leave mission 3 on
// page 0, and three put mission 4 on page 1. With two pages, exactly one arrow is enabled on each.
TEST_F(DaliyChallengeTest, ThePageShownFollowsTheMissionNumber) {
    struct Case {
        int collected;
        int page;
        bool left, right;
    };
    const Case cases[] = {
        {0, 0, false, true}, {2, 0, false, true}, {3, 1, true, false}, {5, 1, true, false}};
    for (const Case& c : cases) {
        DaliyChallenge* popup = open(sixTasks(c.collected, 0));
        EXPECT_EQ(popup->getMissionNumber(), c.collected + 1);
        EXPECT_EQ(popup->getPageCount(), 2);
        EXPECT_EQ(popup->getPageView()->getCurrentPageIndex(), c.page) << c.collected;
        EXPECT_EQ(popup->getLeftArrow()->isEnabled(), c.left) << c.collected;
        EXPECT_EQ(popup->getRightArrow()->isEnabled(), c.right) << c.collected;
        popup->removePopUp();
    }
}

TEST_F(DaliyChallengeTest, CardsShowTheirStateAndTheLockedOnesAreGrey) {
    // Four tasks give every card state: 0 is collected, 1 is active at 4 of 10, 2 and 3 are
    // locked, and 4 is a card without a task behind it.
    std::vector<DailyChallengeTask> tasks = sixTasks(1, 4, 4);
    DaliyChallenge* popup = open(tasks);
    EXPECT_EQ(labelOf(popup->cardAt(0), DaliyChallenge::kCardLabelTag),
              "Mission Completed! Way To Go!");
    EXPECT_EQ(labelOf(popup->cardAt(1), DaliyChallenge::kCardLabelTag), "heading 1");
    EXPECT_EQ(labelOf(popup->cardAt(2), DaliyChallenge::kCardLabelTag),
              "Complete your current Mission to unlock the next one!");
    EXPECT_EQ(labelOf(popup->cardAt(4), DaliyChallenge::kCardLabelTag),
              "Your Next Mission Is Coming Soon");
    for (int i : {0, 1}) EXPECT_FALSE(popup->cardAt(i)->isGreyScale()) << i;
    for (int i : {2, 3, 4}) EXPECT_TRUE(popup->cardAt(i)->isGreyScale()) << i;
    // Not reached yet: the box waits; a locked card's lock never opens.
    EXPECT_FALSE(boxOf(popup, 1)->isEnabled());
    EXPECT_EQ(boxOf(popup, 1)->getNormalImage(), "dailyChallenges/gift_box.png");
    EXPECT_EQ(boxOf(popup, 2)->getNormalImage(), "dailyChallenges/lock_icon.png");
    EXPECT_FALSE(boxOf(popup, 2)->isEnabled());
}

// Progress 0 of target 0 would be a division by zero as a percentage. It counts as 100 instead, so
// the box can be claimed at once and no bar is drawn.
TEST_F(DaliyChallengeTest, ATargetOfZeroIsCompleteWithoutAProgressBar) {
    std::vector<DailyChallengeTask> tasks = sixTasks(0, 0);
    tasks[0].initalWaitage = 0;
    EXPECT_FALSE(daily_challenge_popup::showsProgressBar(tasks[0]));
    DaliyChallenge* popup = open(tasks);
    EXPECT_TRUE(boxOf(popup, 0)->isEnabled());
    EXPECT_FLOAT_EQ(JXDailyChallenge::getInstance()->getStatusOfCurrentDailyChallenge(), 100);
}

// The clock readings are 1.0, 2.45, 2.55, 4.05, 5.45 and 5.55 s. Close is tapped at 1.0 and 4.05,
// during the claim, and must do nothing; the tap after the credit must remove the popup. The
// server hears the total about three seconds before the local chips change, so for that time the
// two differ on purpose.
TEST_F(DaliyChallengeTest, TheClaimSendsTheTotalAt2_5sAndCreditsAt5_5sWhileCloseWaits) {
    DaliyChallenge* popup = open(sixTasks(0));
    claim(popup, 0);
    EXPECT_TRUE(popup->isClaimInProgress());
    EXPECT_FALSE(boxOf(popup, 0)->isEnabled());
    advance(1.0);
    closeTap(popup);
    advance(1.45);
    ASSERT_EQ(shown(), popup);
    EXPECT_TRUE(coinUpdates().empty());
    EXPECT_EQ(listUploads(), 0);
    advance(0.1);
    // The total already includes the reward, while chips() a few lines below is still 1000.
    EXPECT_EQ(coinUpdates(), std::vector<std::string>{"1500"});
    EXPECT_EQ(listUploads(), 1);
    const auto& tasks = JXDailyChallenge::getInstance()->tasks;
    EXPECT_EQ(tasks[0].collected, 1);
    EXPECT_EQ(tasks[1].isActive, 1);
    EXPECT_EQ(chips(), kChips);
    advance(1.5);  // 4.05 s: the next card is set up and the list sent again
    EXPECT_EQ(listUploads(), 2);
    EXPECT_EQ(labelOf(popup->cardAt(0), DaliyChallenge::kCardLabelTag),
              "Mission Completed! Way To Go!");
    closeTap(popup);
    advance(1.4);  // 5.45 s
    ASSERT_EQ(shown(), popup);
    EXPECT_EQ(chips(), kChips);
    EXPECT_TRUE(popup->isClaimInProgress());
    advance(0.1);
    EXPECT_EQ(chips(), kChips + 500);
    EXPECT_FALSE(popup->isClaimInProgress());
    // Still one: crediting the chips locally must not send the coins a second time.
    EXPECT_EQ(coinUpdates().size(), 1u);
    closeTap(popup);
    advance(0.3);
    EXPECT_EQ(shown(), nullptr);
}

// Thirteen steps of 38 reach 494; the next would be 532, past the reward, so the display ends on
// 500 itself. A reward as small as 12 still moves, by 1.
TEST_F(DaliyChallengeTest, FiveHundredCountsUpInStepsOfThirtyEight) {
    EXPECT_EQ(daily_challenge_popup::countUpStep(500), 38);
    EXPECT_EQ(daily_challenge_popup::countUpStep(12), 1);
    DaliyChallenge* popup = open(sixTasks(0));
    claim(popup, 0);
    // Just past 2.5 s, when the first value is on show. Twenty samples 0.05 s apart then cover the
    // fourteen values, and repeated readings are dropped. A value that came and went between two
    // samples would be missed and fail the comparison.
    advance(2.51);
    std::vector<std::string> seen{rewardText(popup, 0)};
    for (int i = 0; i < 20; ++i) {
        advance(0.05);
        if (seen.back() != rewardText(popup, 0)) seen.push_back(rewardText(popup, 0));
    }
    std::vector<std::string> expected;
    for (int v = 38; v < 500; v += 38)
        expected.push_back(GameManager::getCurrencyFormatOfNumber(v));
    expected.push_back("500");
    EXPECT_EQ(seen, expected);
}

// The claimed card is the last of page 0, so the next one is on the other page. The page has
// turned by 4.05 s, but the fourth card is checked half a second later, when it has lost its grey.
// Its box shows the gift yet stays disabled, because that task's progress is still 0.
TEST_F(DaliyChallengeTest, TheThirdClaimTurnsThePageAndOpensTheFourthCard) {
    DaliyChallenge* popup = open(sixTasks(2));
    ASSERT_EQ(popup->getPageView()->getCurrentPageIndex(), 0);
    EXPECT_TRUE(popup->cardAt(3)->isGreyScale());
    claim(popup, 2);
    advance(4.05);
    EXPECT_EQ(popup->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(popup->getMissionNumber(), 4);
    advance(0.5);
    EXPECT_FALSE(popup->cardAt(3)->isGreyScale());
    EXPECT_EQ(labelOf(popup->cardAt(3), DaliyChallenge::kCardLabelTag), "heading 3");
    engine::ui::Button* next = boxOf(popup, 3);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getNormalImage(), "dailyChallenges/gift_box.png");
    EXPECT_FALSE(next->isEnabled());
    advance(1.5);
    EXPECT_EQ(chips(), kChips + 500);
}

TEST_F(DaliyChallengeTest, TheLastCardsClaimOpensNothingAndStillUploads) {
    // Six tasks and a seventh the pages cannot hold: neither has a card to open.
    for (size_t count : {size_t(6), size_t(7)}) {
        GameManager::getInstance()->setChips(kChips);
        // Requests from the first round are still in the record, so each round counts from here. A
        // claim uploads the list twice, even when there is no card to open.
        const int before = listUploads();
        DaliyChallenge* popup = open(sixTasks(5, 10, count));
        claim(popup, 5);
        advance(6.0);
        EXPECT_EQ(listUploads() - before, 2) << count;
        EXPECT_EQ(chips(), kChips + 500) << count;
        const auto& tasks = JXDailyChallenge::getInstance()->tasks;
        EXPECT_EQ(tasks[5].collected, 1);
        // With six tasks the size test is false and tasks[6] is not read; with seven, the extra
        // task must have become active though no card shows it.
        EXPECT_EQ(tasks.size() > 6 && tasks[6].isActive, count > 6);
        // The heading is built again only when a next task opened.
        EXPECT_EQ(popup->getMissionNumber(), count > 6 ? 7 : 6) << count;
        popup->removePopUp();
    }
}

// In both rounds the set expires during the claim. At 5.0 s the popup must still be open with the
// old set, its first task collected. By 6.1 s the 500 chips are credited, the popup is gone and a
// fresh set of six has replaced the list. Resetting earlier would swap the tasks under a claim
// that has yet to pay.
TEST_F(DaliyChallengeTest, ADailyResetWaitsForTheRunningClaimToCredit) {
    // The set runs out before the server has the total (2 s) and after it (4 s).
    for (int64_t secondsLeft : {1, 3}) {
        GameManager::getInstance()->setChips(kChips);
        // The timer is set up first and given its time afterwards; destroying it at the end of the
        // round keeps the first round's countdown out of the second.
        BonusTimer::getInstance()->initiateVariables();
        BonusTimer::getInstance()->setTime("daily_challenge_time", secondsLeft);
        DaliyChallenge* popup = open(sixTasks(0));
        claim(popup, 0);
        advance(5.0);
        ASSERT_EQ(shown(), popup) << secondsLeft;
        EXPECT_EQ(JXDailyChallenge::getInstance()->tasks[0].collected, 1) << secondsLeft;
        advance(1.1);
        EXPECT_EQ(chips(), kChips + 500) << secondsLeft;
        EXPECT_EQ(shown(), nullptr) << secondsLeft;
        const auto& tasks = JXDailyChallenge::getInstance()->tasks;
        ASSERT_EQ(tasks.size(), 6u);
        EXPECT_EQ(tasks[0].collected, 0) << "a new set";
        EXPECT_EQ(tasks[0].isActive, 1);
        BonusTimer::destroyInstance();
    }
}

// Closes through removePopUp() instead of the close button, so the promotion's flag and queue
// entry must be cleared by the removal itself. The frame afterwards lets the queue move on.
TEST_F(DaliyChallengeTest, APopupFromAPromotionEndsThePromotionsTurnHoweverItCloses) {
    app->promotionOpenedFeature = true;
    PopUps::getInstance()->popupQueue = {2629};
    open(sixTasks(0))->removePopUp();
    frame();
    EXPECT_FALSE(app->promotionOpenedFeature);
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
}

namespace {

class DaliyChallengeInMachine : public testing_support::MachineSceneTest {};

}  // namespace

// The same claim over a real machine scene: 1000 chips and a reward of 2600 make 3600 once 5.6 s
// have passed. Closing must also mark popUpClosed on the machine, the popup's parent here.
TEST_F(DaliyChallengeInMachine, TheClaimCreditsTheMachinesCoinsAndTheCloseGivesItsKeysBack) {
    GameManager::getInstance()->setChips(1000);
    GameScene* machine = openLoadedProbe();
    std::vector<DailyChallengeTask> tasks(6);
    tasks[0].isActive = 1;
    tasks[0].initalWaitage = 3;
    tasks[0].progress = 3;
    tasks[0].reward = "2600";
    JXDailyChallenge::getInstance()->tasks = tasks;
    DaliyChallenge* popup = DaliyChallenge::create();
    machine->addChild(popup, 400, DaliyChallenge::kTag);
    // The test switches the keys off by hand, so finding them on at the end shows that the popup's
    // close did it. The listener may be null, hence the check here and below.
    if (machine->keyboardListener) machine->keyboardListener->setEnabled(false);
    engine::ui::Button* box = dynamic_cast<engine::ui::Button*>(popup->cardAt(0)->getChildByTag(0));
    ASSERT_NE(box, nullptr);
    popup->giftBoxTapped(box, TouchType::ENDED);
    advance(5.6);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 3600u);
    popup->buttonTappedCallback(popup->getCloseButton(), TouchType::ENDED);
    advance(0.3);
    EXPECT_EQ(machine->getChildByTag(DaliyChallenge::kTag), nullptr);
    EXPECT_TRUE(machine->popUpClosed);
    if (machine->keyboardListener) {
        EXPECT_TRUE(machine->keyboardListener->isEnabled());
    }
}
