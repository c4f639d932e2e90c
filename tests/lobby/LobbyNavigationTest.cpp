/*
 * Sends the back key to a lobby and checks which popup it closes, which ids stay in the PopUps
 * queue and when it asks for the exit dialog instead. The tests put a node with a popup's tag on
 * the lobby or on the running scene, set the queue and the two showing flags, press the key and
 * look at what is left. The last tests take the lobby apart and open a machine by its code.
 */
#include <gtest/gtest.h>

#include "engine/EventKeyboard.h"
#include "engine/ui/ScrollView.h"
#include "lobby/CustomButton.h"
#include "store/InstantDealPopup.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class LobbyNavigationTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    }
    // Calls the handler directly, without an event, so no key dispatch of the engine takes part.
    void back(Lobby* lobby) { lobby->onKeyReleased(engine::KeyCode::KEY_BACK, nullptr); }
    engine::Node* scene() { return director()->getRunningScene(); }
    // Returns a reference: an assignment to queue() replaces the queue of the PopUps singleton
    // itself.
    std::vector<int>& queue() { return PopUps::getInstance()->popupQueue; }
};

TEST_F(LobbyNavigationTest, EachRowClosesItsPopupAndLeavesNoIdQueued) {
    // onScene picks the parent that holds the popup, queued is the queue before the key press and
    // left the queue expected after it.
    struct Case {
        const char* name;
        bool onScene;
        int tag;
        std::vector<int> queued;
        std::vector<int> left;
    };
    // Happy hours is shown under the general page tag, so that row also checks that its id leaves
    // the queue while 2606 stays.
    const Case cases[] = {
        {"happy hours", false, LOBBY_PAGE_TAG, {POPUP_HAPPY_HOURS, 2606}, {2606}},
        {"a lobby page", false, LOBBY_PAGE_TAG, {}, {}},
        {"a page on the scene", true, LOBBY_PAGE_TAG, {}, {}},
        {"the offer failure", true, POPUP_OFFER_FAILURE, {POPUP_OFFER_FAILURE}, {}},
        {"the offer success", true, POPUP_OFFER_SUCCESS, {POPUP_OFFER_SUCCESS}, {}},
        {"the update", false, POPUP_UPDATE_AVAILABLE, {POPUP_UPDATE_AVAILABLE}, {}},
        {"the store", false, 2618, {}, {}},
        {"the settings", false, 2619, {}, {}},
        {"an instant deal", false, POPUP_INSTANT_DEAL, {POPUP_INSTANT_DEAL}, {}},
    };
    for (const Case& c : cases) {
        Lobby* lobby = builtLobby();
        engine::Node* parent = c.onScene ? scene() : lobby;
        // A bare node is enough, because the key finds the popup by its tag.
        parent->addChild(engine::Node::create(), 10, c.tag);
        queue() = c.queued;
        // Both flags start as true, or the checks for false below would prove nothing.
        app->setshowingScreen(true);
        lobby->setShowingScreen(true);
        if (c.tag == POPUP_INSTANT_DEAL)
            InstantDealPopup::getInstance()->setopen_instant_deal(true);
        back(lobby);
        EXPECT_EQ(parent->getChildByTag(c.tag), nullptr) << c.name;
        // The flags are tested just where the queue ends empty; with 2606 left, the next popup's
        // turn has come.
        if (c.left.empty()) {
            EXPECT_TRUE(queue().empty()) << c.name;
            EXPECT_FALSE(app->getshowingScreen()) << c.name;
            EXPECT_FALSE(lobby->getShowingScreen()) << c.name;
        } else {
            EXPECT_EQ(queue(), c.left) << c.name;
        }
        EXPECT_EQ(sent("showGameExitPopup"), 0) << c.name;
    }
    // The last row is the instant deal, so this reads the flag that its close had to clear.
    EXPECT_FALSE(InstantDealPopup::getInstance()->getopen_instant_deal());
}

TEST_F(LobbyNavigationTest, TheRewardOfferClosesAsItsOwnCloseDoes) {
    Lobby* lobby = builtLobby();
    queue() = {POPUP_REWARD_VIDEO, 2606};
    // Unlike the rows above, this is the real popup, built by PopUps and placed on the scene.
    PopUps::getInstance()->setupRewardsPopUp(false, false);
    ASSERT_NE(scene()->getChildByTag(POPUP_REWARD_VIDEO), nullptr);
    back(lobby);
    EXPECT_EQ(scene()->getChildByTag(POPUP_REWARD_VIDEO), nullptr);
    EXPECT_EQ(queue(), std::vector<int>{2606});
}

TEST_F(LobbyNavigationTest, TheEarnedCoinsAreCreditedWhenTheBackKeyClosesTheirPopup) {
    Lobby* lobby = builtLobby();
    app->setChips(1000);
    // The earned coins use the same tag as the reward offer, but closing them must also pay: 1000
    // + 500 = 1500.
    PopUps::getInstance()->adsEarnCoins(500);
    ASSERT_NE(scene()->getChildByTag(POPUP_REWARD_VIDEO), nullptr);
    back(lobby);
    EXPECT_EQ(scene()->getChildByTag(POPUP_REWARD_VIDEO), nullptr);
    EXPECT_EQ(app->getChips(), 1500u);
}

TEST_F(LobbyNavigationTest, TheKeyDoesNothingWhileAPurchaseAWheelOrTheLoadingRuns) {
    struct Case {
        bool onScene;
        int tag;
    };
    // Any of these tags swallows the press: nothing is sent, not even with no popup open.
    const Case cases[] = {{true, BUSY_OVERLAY_TAG}, {false, 502}, {false, 2345}, {false, 2331}};
    for (const Case& c : cases) {
        Lobby* lobby = builtLobby();
        (c.onScene ? scene() : lobby)->addChild(engine::Node::create(), 10, c.tag);
        back(lobby);
        EXPECT_EQ(sent("showGameExitPopup"), 0) << c.tag;
    }
    Lobby* loading = showLobby(true);
    back(loading);
    EXPECT_EQ(sent("showGameExitPopup"), 0);
}

TEST_F(LobbyNavigationTest, WithNothingOpenEachPressAsksForTheExitDialog) {
    Lobby* lobby = builtLobby();
    back(lobby);
    back(lobby);
    // The count runs on through the test: two presses give 2, and the third, made with the showing
    // flag set, adds nothing.
    EXPECT_EQ(sent("showGameExitPopup"), 2);
    app->setshowingScreen(true);
    back(lobby);
    EXPECT_EQ(sent("showGameExitPopup"), 2);
}

TEST_F(LobbyNavigationTest, TheSettingsPopupClosesBeforeAnInstantDeal) {
    Lobby* lobby = builtLobby();
    lobby->addChild(engine::Node::create(), 10, 2619);
    lobby->addChild(engine::Node::create(), 10, POPUP_INSTANT_DEAL);
    // One press closes one popup. With both open the settings go first and the deal stays.
    back(lobby);
    EXPECT_EQ(lobby->getChildByTag(2619), nullptr);
    EXPECT_NE(lobby->getChildByTag(POPUP_INSTANT_DEAL), nullptr);
}

TEST_F(LobbyNavigationTest, TheTearDownLeavesNoQueueTimersOrButtons) {
    BonusTimer::getInstance()->setTime("bonus_hour", 3600);
    Lobby* lobby = builtLobby();
    // A button is entered twice, as a child tagged with its code and in machineButtons; the cast
    // fetches back the child just added.
    lobby->machineList->addChild(CustomButton::create(2001), 0, 2001);
    lobby->machineButtons.push_back(
        dynamic_cast<CustomButton*>(lobby->machineList->getChildByTag(2001)));
    queue() = {2606, 2607};
    // Makes sure the timer runs beforehand, so that its absence later is the work of the
    // tear-down.
    ASSERT_TRUE(lobby->isScheduled(schedule_selector(Lobby::updator)));
    lobby->unscheduleTopbar();
    lobby->removeSlidingbar();
    EXPECT_FALSE(lobby->isScheduled(schedule_selector(Lobby::updator)));
    EXPECT_TRUE(queue().empty());
    EXPECT_TRUE(lobby->machineButtons.empty());
    EXPECT_EQ(lobby->machineList->getChildByTag(2001), nullptr);
    EXPECT_EQ(lobby->topBar, nullptr);
    EXPECT_EQ(lobby->carousel, nullptr);
    EXPECT_TRUE(lobby->retainedTextures.empty());
}

TEST_F(LobbyNavigationTest, OpeningAMachineByItsCodeNeedsItsButton) {
    Lobby* lobby = builtLobby();
    // Without a button for the code the call reports false and opens nothing.
    EXPECT_FALSE(lobby->openMachineWithID(1999));
    lobby->machineList->addChild(CustomButton::create(2001), 0, 2001);
    lobby->machineButtons.push_back(
        dynamic_cast<CustomButton*>(lobby->machineList->getChildByTag(2001)));
    EXPECT_TRUE(lobby->openMachineWithID(2001));
    EXPECT_TRUE(app->machineOpened);
}

}  // namespace
