/*
 * Takes the client from login into the lobby against the loopback server and checks its popups,
 * gates and payouts, often across a relaunch on the same device. The fixture's helpers look up the
 * current lobby, its popups and the popup queue afresh on each call, because a relaunch or a
 * resetting login replaces them. Tests press buttons by activating their menu items, pump frames
 * until the result shows, and compare the client's chips with the server's coins. The stored
 * privacy key decides whether the lobby builds at once or waits for the accept button.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BonusTimer.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheelLayer.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "lobby/CustomButton.h"
#include "lobby/FavriteButton.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

class LobbyE2ETest : public testing_support::LoopbackGameTest {
  protected:
    // Null while no scene runs or the scene has no Lobby under that tag, which is the case between
    // a launch and the end of the login.
    Lobby* lobby() {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
    }
    bool built() { return lobby() && lobby()->isBuilt(); }
    // Null until the privacy popup is on the lobby, so the tests also use it to ask whether the
    // popup is showing.
    engine::MenuItem* acceptButton() {
        engine::Node* popup = lobby() ? lobby()->getChildByTag(POPUP_PRIVACY_POLICY) : nullptr;
        return popup ? findItem(popup, PRIVACY_ACCEPT_TAG) : nullptr;
    }
    static engine::MenuItem* findItem(engine::Node* node, int tag) {
        return engine::MenuItem::findBelow(node, tag);
    }
    // The app killed and launched again against the same server and device.
    void relaunch() {
        // The app and the two singletons go, so their in-memory state starts fresh, while the
        // stored keys of UserDefault are left alone as on a real device. The caller still has to
        // log in afterwards.
        delete app;
        app = nullptr;
        ServerData::destroyInstance();
        PopUps::destroyInstance();
        pointAtServer();
    }
    uint64_t serverCoins() {
        return uint64_t(gameserver::JsonRef::integer(serverRecord().get(), "coins"));
    }
    engine::Node* onScene(int tag) {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? scene->getChildByTag(tag) : nullptr;
    }
    // This is the live queue and not a copy: its contents change as popups close, and a relaunch
    // destroys its owner, so callers fetch it again each time.
    const std::vector<int>& queue() { return PopUps::getInstance()->popupQueue; }
    // Logged in, the privacy popup accepted, the lobby built.
    void intoTheLobby() {
        logIn();
        ASSERT_TRUE(pumpUntil([this] { return acceptButton() != nullptr; }, 5));
        acceptButton()->activate();
        ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    }
};

TEST_F(LobbyE2ETest, AFreshInstallAsksForThePrivacyPolicyOnceThenBuilds) {
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return acceptButton() != nullptr; }, 5));
    // A condition that is never true makes the wait run to its end, giving the lobby the time to
    // build if the gate did not hold it.
    pumpUntil([] { return false; }, 3);
    EXPECT_FALSE(built()) << "nothing builds behind the gate";
    acceptButton()->activate();
    ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("privacy_popup_accepted"), 1);
    EXPECT_EQ(lobby()->getChildByTag(POPUP_PRIVACY_POLICY), nullptr);

    // The next run of the app finds it accepted.
    delete app;
    app = nullptr;
    ServerData::destroyInstance();
    PopUps::destroyInstance();
    pointAtServer();
    logIn();
    // No accept press comes before this wait: the stored key alone has to let the lobby build.
    ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    EXPECT_EQ(acceptButton(), nullptr);
}

TEST_F(LobbyE2ETest, AMandatoryUpdateStopsTheLobbyOnItsLoadingLayer) {
    // The version demand is set before the login so that the client receives it with its first
    // configuration of the run.
    command(R"({"command":"app_config","values":{"current_version_check":1,)"
            R"("current_version":"99.0","later_mandatory_update_status":0}})");
    // Accepted in advance, so that the update popup and not the privacy popup is what holds the
    // lobby back.
    engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return lobby()->getChildByTag(POPUP_UPDATE_AVAILABLE); }, 5));
    pumpUntil([] { return false; }, 3);
    EXPECT_FALSE(built());
    EXPECT_NE(lobby()->getChildByTag(LOADING_LAYER_TAG), nullptr);
}

TEST_F(LobbyE2ETest, AFavouriteIsKeptAcrossLogins) {
    intoTheLobby();
    CustomButton* button = lobby()->buttonOf(2001);
    ASSERT_NE(button, nullptr);
    auto* toggle = dynamic_cast<FavriteButton*>(button->getChildByTag(FAVOURITE_TOGGLE_TAG));
    ASSERT_NE(toggle, nullptr);
    // A press takes both events: the touch that begins and the one that ends on the toggle.
    toggle->dispatchTouchEvent(engine::ui::Widget::TouchEventType::BEGAN);
    toggle->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
    ASSERT_TRUE(pumpUntil([this] { return count("game/user/machines/favourite") == 1; }, 5));

    // A login that resets the game builds a new lobby from the server's record.
    userDataInfo::getInstance()->favourite_machines.clear();
    // The client's own list was emptied just before, so machine 2001 can be a favourite in the new
    // lobby only if the server kept it.
    ServerData::getInstance()->login(true, true);
    ASSERT_TRUE(pumpUntil([this] { return loggedIn() && built(); }, 10));
    EXPECT_EQ(lobby()->favouriteMachines, std::vector<int>{2001});
    CustomButton* again = lobby()->buttonOf(2001);
    // The lobby was rebuilt, so the button is looked up again; the pointer taken before the login
    // belongs to the old one.
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getIsFavourite());
    auto* kept = dynamic_cast<FavriteButton*>(again->getChildByTag(FAVOURITE_TOGGLE_TAG));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->getenable());
}

// A launch whose login brings arrears and a due daily wheel: the arrears first, then the
// wheel, then the paid wheel; with the hourly gift and an offer collected the server holds
// what the client shows, and the offer cannot be collected twice.
TEST_F(LobbyE2ETest, ArrearsTheDailyWheelTheGiftAndAnOfferLeaveBothSidesEqual) {
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return acceptButton() != nullptr; }, 5));
    std::string userId = userDataInfo::getInstance()->getuser_id();
    // Arrears are booked on a user id, so a first login is needed to create the player. The
    // relaunch then brings the 2500 coins with the second login.
    command(R"({"command":"arrears","user_id":")" + userId + R"(","coins":2500})");
    engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    relaunch();
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    // Two entries are needed before the first two can be read; more popups may follow them.
    ASSERT_GE(queue().size(), 2u);
    EXPECT_EQ(queue()[0], POPUP_ARREARS_COINS);
    EXPECT_EQ(queue()[1], POPUP_DAILY_WHEEL);
    ASSERT_NE(onScene(POPUP_ARREARS_COINS), nullptr);
    EXPECT_EQ(lobby()->getChildByTag(DAILY_WHEEL_PAGE_TAG), nullptr) << "one at a time";

    uint64_t before = GameManager::getInstance()->getChips();
    engine::MenuItem* thanks = findItem(onScene(POPUP_ARREARS_COINS), POPUP_ARREARS_COINS);
    ASSERT_NE(thanks, nullptr);
    thanks->activate();
    // Checked without pumping a frame: the press itself has to add the 2500 coins.
    EXPECT_EQ(GameManager::getInstance()->getChips(), before + 2500);
    ASSERT_TRUE(pumpUntil([this] { return lobby()->getChildByTag(DAILY_WHEEL_PAGE_TAG); }, 2));
    // Nothing is pressed on the daily wheel; it has to run its course and open the paid wheel by
    // itself, hence the longer wait.
    ASSERT_TRUE(pumpUntil([this] { return lobby()->getChildByTag(PAID_GRAND_WHEEL_TAG); }, 12));
    EXPECT_EQ(queue().front(), POPUP_DAILY_WHEEL) << "the paid wheel holds the queue";
    static_cast<GrandWheelLayer*>(lobby()->getChildByTag(PAID_GRAND_WHEEL_TAG))->closeWheel();
    // The paid wheel held the daily wheel's entry, so closing it must remove that entry at once.
    EXPECT_TRUE(std::find(queue().begin(), queue().end(), POPUP_DAILY_WHEEL) == queue().end());

    // The gift, due for a new player.
    ASSERT_TRUE(pumpUntil([] { return BonusTimer::getInstance()->getHaveHourBonus(); }, 3));
    lobby()->setHourlyPage();
    engine::Node* page = lobby()->getChildByTag(LOBBY_PAGE_TAG);
    ASSERT_NE(page, nullptr);
    // The callback is called directly with the page's button as its sender, as a press would do.
    lobby()->hourlyMenuCB(findItem(page, HOURLY_BUTTON_TAG));

    // An offer, collected, then refused the second time with the server's message.
    engine::UserDefault::getInstance()->setStringForKey("offer_id", "spring-7");
    // The queue is emptied so that no popup waiting ahead keeps the offer's result from showing.
    PopUps::getInstance()->popupQueue.clear();
    PopUps::getInstance()->checkAndAssignOffer(nullptr, engine::Value());
    ASSERT_TRUE(pumpUntil([this] { return onScene(POPUP_OFFER_SUCCESS) != nullptr; }, 5));
    // Taken after the popup appears and before it is closed, because the 50000 coins are credited
    // on closing.
    uint64_t beforeOffer = GameManager::getInstance()->getChips();
    findItem(onScene(POPUP_OFFER_SUCCESS), CLOSE_BUTTON_TAG)->activate();
    ASSERT_TRUE(pumpUntil(
        [&] { return GameManager::getInstance()->getChips() == beforeOffer + 50000; }, 5));
    // The two balances can be compared only when nothing is left to send; the extra frames after
    // this let the last requests reach the server's record.
    ASSERT_TRUE(pumpUntil([this] { return !ServerData::getInstance()->hasUnsentRequests(); }, 5));
    pumpUntil([] { return false; }, 1);
    EXPECT_EQ(serverCoins(), GameManager::getInstance()->getChips());

    // The same offer id is stored again, so the second attempt differs from the first only in that
    // the server has already paid it.
    engine::UserDefault::getInstance()->setStringForKey("offer_id", "spring-7");
    PopUps::getInstance()->checkAndAssignOffer(nullptr, engine::Value());
    ASSERT_TRUE(pumpUntil([this] { return onScene(POPUP_OFFER_FAILURE) != nullptr; }, 5));
    EXPECT_EQ(PopUps::getInstance()->offerMessage, "This offer was collected already");
    EXPECT_EQ(serverCoins(), GameManager::getInstance()->getChips());

    // The next launch brings no arrears again.
    relaunch();
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return built(); }, 10));
    EXPECT_TRUE(std::find(queue().begin(), queue().end(), POPUP_ARREARS_COINS) == queue().end());
    EXPECT_TRUE(std::find(queue().begin(), queue().end(), POPUP_DAILY_WHEEL) == queue().end());
}

// A notification reward shown in one run and again after a kill is paid once, on its press.
TEST_F(LobbyE2ETest, ANotificationRewardShownTwiceIsPaidOnce) {
    engine::UserDefault::getInstance()->setIntegerForKey("privacy_popup_accepted", 1);
    // The reward of 750 coins is planted in the device's store before the launch, where the lobby
    // is to find it.
    engine::UserDefault::getInstance()->setStringForKey("user_Local_info", "750");
    logIn();
    ASSERT_TRUE(
        pumpUntil([this] { return onScene(POPUP_LOCAL_NOTIFICATION_REWARD) != nullptr; }, 10));
    uint64_t start = GameManager::getInstance()->getChips();
    // These frames give a payment made on showing the time to reach the server, so the unchanged
    // balance means something.
    pumpUntil([] { return false; }, 1);
    EXPECT_EQ(serverCoins(), start) << "nothing told when shown";
    // The run ends without a press, so the stored reward must survive and be shown again.
    relaunch();
    logIn();
    ASSERT_TRUE(
        pumpUntil([this] { return onScene(POPUP_LOCAL_NOTIFICATION_REWARD) != nullptr; }, 10));
    EXPECT_EQ(serverCoins(), start);
    uint64_t beforePress = GameManager::getInstance()->getChips();
    findItem(onScene(POPUP_LOCAL_NOTIFICATION_REWARD), POPUP_LOCAL_NOTIFICATION_REWARD)->activate();
    EXPECT_EQ(GameManager::getInstance()->getChips(), beforePress + 750);
    // The daily wheel that follows pays too; once it stood and its update arrived, both
    // sides agree.
    pumpUntil([this, beforePress] {
        // Equal balances alone could be met before the daily wheel has paid. Asking also for more
        // than beforePress + 750 makes the wait last until the wheel's win is in and the server
        // has caught up.
        return serverCoins() == GameManager::getInstance()->getChips() &&
               GameManager::getInstance()->getChips() > beforePress + 750;
    }, 20);
    EXPECT_EQ(serverCoins(), GameManager::getInstance()->getChips());
    // The stored reward must be cleared after the press, or the next launch would find it again.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("user_Local_info"), "");
}

// No social login on the desktop: the Java side gives the screen back.
TEST_F(LobbyE2ETest, TheDesktopAnswersALoginPressWithTheScreen) {
    for (const char* message : {"loginButtonClicked", "LogoutButtonClicked"}) {
        logIn();
        // The flag is raised by hand before the message is sent, so that seeing it drop shows the
        // Java side's answer.
        app->setshowingScreen(true);
        SendMessageWithParams(message, engine::Value());
        EXPECT_TRUE(pumpUntil([this] { return !app->getshowingScreen(); }, 1)) << message;
        // Each message gets a fresh launch, so the second does not depend on what the first left
        // in memory.
        relaunch();
    }
}

}  // namespace
