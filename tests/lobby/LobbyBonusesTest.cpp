/*
 * Drives a built lobby through its hourly gift, daily wheel, start-up popups and social login
 * reward, and checks what gets paid, when, and how often. A test sets up the shared singletons
 * (chips, timers, server values, stored defaults), calls the lobby's own callbacks and moves time
 * on with advance(). Results are read from three places that may change at different moments: the
 * stored chips, the log of calls sent to the server, and the count-up shown in the lobby. Server
 * values and flags go in before the step that reads them, so the order of the set-up lines
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheelLayer.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/ZXKDeal.h"
#include "tests/support/LobbySceneTest.h"

namespace {

using Queue = std::vector<int>;

class LobbyBonuses : public testing_support::LobbySceneTest {
  protected:
    // The deal and the advertising handler are singletons, so what one test sets on them would
    // reach the next. They go before the base class takes down the rest of the scene.
    void TearDown() override {
        ZXKDeal::destroyInstance();
        AdvertiseHandler::destroyInstance();
        LobbySceneTest::TearDown();
    }
    // Depth-first search below a node: a child is tested before its own children, and the first
    // MenuItem with the tag wins. Nodes of other types with the same tag are passed over but still
    // searched. Gives nullptr when nothing matches; the start node itself is not tested and must
    // not be null.
    static engine::MenuItem* item(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            auto* found = dynamic_cast<engine::MenuItem*>(child);
            if (found && found->getTag() == tag) return found;
            if (engine::MenuItem* deeper = item(child, tag)) return deeper;
        }
        return nullptr;
    }
    uint64_t chips() { return GameManager::getInstance()->getChips(); }
    // Amounts sent to the server as collectBonus for one bonus type, as strings in the order sent.
    // The list covers the whole log, so a test that loops has to compare against a size taken
    // earlier.
    std::vector<std::string> collections(const std::string& type) {
        std::vector<std::string> coins;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            if (call.name == "collectBonus" && call.args[0] == type) coins.push_back(call.args[1]);
        return coins;
    }
};

}  // namespace

TEST_F(LobbyBonuses, ABurstOfPressesCollectsTheHourlyGiftOnce) {
    // A buyer gets double: with 500 from the server the gift is 500, then 1000 on the second pass,
    // taking the chips from 10000 to 10500 and 11000.
    for (bool buyer : {false, true}) {
        Lobby* lobby = builtLobby();
        GameManager::getInstance()->setChips(10000, ChipsSource::Set);
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", buyer);
        ServerData::getInstance()->sethourly_bonus_coins(500);
        // The second pass still sees the first pass's call in the log, hence the count from before
        // the presses.
        size_t before = collections("hourly_bonus").size();
        lobby->setHourlyPage();
        engine::Node* page = lobby->getChildByTag(LOBBY_PAGE_TAG);
        ASSERT_NE(page, nullptr);
        engine::MenuItem* collect = item(page, HOURLY_BUTTON_TAG);
        engine::MenuItem* box = item(page, HOURLY_BOX_TAG);
        ASSERT_NE(collect, nullptr);
        ASSERT_NE(box, nullptr);
        // Three presses with no time between them, the last on the other gift of the same page.
        // The first one has to lock out both the button and the box.
        lobby->hourlyMenuCB(collect);
        lobby->hourlyMenuCB(collect);
        lobby->hourlyMenuCB(box);
        uint64_t paid = buyer ? 1000 : 500;
        ASSERT_EQ(collections("hourly_bonus").size(), before + 1);
        EXPECT_EQ(collections("hourly_bonus").back(), std::to_string(paid));
        EXPECT_EQ(chips(), 10000 + paid) << "stored at once";
        // The countdown restarts from an hour at once.
        EXPECT_EQ(BonusTimer::getInstance()->getTime("bonus_hour"), 3600);
        EXPECT_FALSE(BonusTimer::getInstance()->getHaveHourBonus());
        // The page leaves a moment after the payment, and the collecting flag must drop with it,
        // or the next hourly page would take no press.
        advance(0.3);
        EXPECT_EQ(lobby->getChildByTag(LOBBY_PAGE_TAG), nullptr);
        EXPECT_FALSE(lobby->hourlyCollecting);
        advance(5);
        EXPECT_EQ(lobby->shownCoins, 10000 + paid) << "the count-up ends on target";
        EXPECT_EQ(chips(), 10000 + paid);
    }
}

TEST_F(LobbyBonuses, TheBoxPaysADrawnAmountAfterItsCountUp) {
    Lobby* lobby = builtLobby();
    GameManager::getInstance()->setChips(0, ChipsSource::Set);
    lobby->setHourlyPage();
    engine::Node* page = lobby->getChildByTag(LOBBY_PAGE_TAG);
    ASSERT_NE(page, nullptr);
    // Seeding twice with the same number makes the draw here and the draw inside the callback
    // start from the same state, so the amount is known without fixing it. Another random draw
    // ahead of the amount in the callback would break the match.
    engine::Random::seed(7);
    uint64_t expected = Lobby::getHourlygiftAmount();
    engine::Random::seed(7);
    lobby->hourlyMenuCB(item(page, HOURLY_BOX_TAG));
    // The second press must neither pay again nor draw a new amount; the single entry checked
    // below covers both.
    lobby->hourlyMenuCB(item(page, HOURLY_BOX_TAG));
    EXPECT_TRUE(collections("hourly_bonus").empty());
    // At 1.8 seconds in all, the plate is still counting and nothing has been sent; at 3.3 seconds
    // the amount has been sent and stored. Unlike the button, the box pays at the end of its show.
    advance(0.8);
    advance(1.0);
    EXPECT_TRUE(collections("hourly_bonus").empty()) << "the plate counts for two seconds";
    advance(1.5);
    ASSERT_EQ(collections("hourly_bonus").size(), 1u);
    EXPECT_EQ(collections("hourly_bonus")[0], std::to_string(expected));
    EXPECT_EQ(chips(), expected);
    advance(5);
    EXPECT_EQ(lobby->shownCoins, expected);
}

TEST_F(LobbyBonuses, ThePurchaseOverlayHoldsThePageButtons) {
    Lobby* lobby = builtLobby();
    lobby->setHourlyPage();
    // The overlay hangs on the lobby's parent, not on the lobby, so the callback has to look for
    // it there. The press must also leave hourlyCollecting false, or the page would stay locked
    // once the overlay goes.
    lobby->getParent()->addChild(engine::Node::create(), 1, BUSY_OVERLAY_TAG);
    lobby->hourlyMenuCB(item(lobby->getChildByTag(LOBBY_PAGE_TAG), HOURLY_BUTTON_TAG));
    EXPECT_TRUE(collections("hourly_bonus").empty());
    EXPECT_FALSE(lobby->hourlyCollecting);
}

TEST_F(LobbyBonuses, AtTheCapNothingIsCreditedOrCounted) {
    Lobby* lobby = builtLobby();
    // The balance already stands at the cap, so adding 500 must change nothing. The shown and
    // target values have to agree too, otherwise the count-up would run towards chips that were
    // not credited.
    GameManager::getInstance()->setChips(999999999999ULL, ChipsSource::Set);
    ServerData::getInstance()->sethourly_bonus_coins(500);
    lobby->setHourlyPage();
    lobby->hourlyMenuCB(item(lobby->getChildByTag(LOBBY_PAGE_TAG), HOURLY_BUTTON_TAG));
    advance(5);
    EXPECT_EQ(chips(), 999999999999ULL);
    EXPECT_EQ(lobby->shownCoins, lobby->targetCoins);
    EXPECT_EQ(lobby->targetCoins, 999999999999ULL);
}

// The callback runs while the wheel turns; the win is stored when it stops; 2606 leaves the
// queue as the page goes, or stays for the paid wheel, whose close removes it.
TEST_F(LobbyBonuses, TheDailyWheelPaysOnStopAndHandsOnTheQueue) {
    // The player's level is 5: a control value of 0 gives no paid wheel, while 5 brings it up
    // after the daily one.
    for (int paidLevel : {0, 5}) {
        Lobby* lobby = builtLobby();
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        QMUserDefault::getInstance()->setIntegerForKey("level", 5);
        ServerData* server = ServerData::getInstance();
        server->setdaily_bonus_coins(1000);
        server->bonus_max_consecutive_days = 5;
        server->setserver_paid_wheel_control(paidLevel);
        userDataInfo::getInstance()->consecutive_days_count = 0;
        PopUps* popups = PopUps::getInstance();
        popups->popupQueue = {POPUP_DAILY_WHEEL, POPUP_PRIVACY_POLICY};
        size_t before = collections("daily_bonus").size();
        bool ranDuringSpin = false;
        // The flag is read right after this call with no advance() between, so the callback has to
        // run inside setDailyBonusPage, with the wheel's action already started.
        lobby->setDailyBonusPage([&] {
            engine::Node* page = lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG);
            ranDuringSpin =
                page && page->getChildByTag(DAILY_WHEEL_TAG)->getNumberOfRunningActions() > 0;
        });
        EXPECT_TRUE(ranDuringSpin);
        // The day timer restarts and the server hears of the win as the spin starts; the chips
        // follow only at the stop. The win is the sum of the wheel value, the days bonus and the
        // VIP bonus.
        EXPECT_EQ(BonusTimer::getInstance()->getTime("bonus_day"), 86400);
        ASSERT_EQ(collections("daily_bonus").size(), before + 1);
        int win = std::stoi(collections("daily_bonus").back());
        EXPECT_EQ(win, lobby->dailyWheelValue + lobby->dailyDaysBonus + lobby->dailyVipBonus);
        EXPECT_EQ(lobby->dailyDaysBonus, 1000);
        EXPECT_EQ(chips(), 1000u) << "paid when the wheel stops";
        advance(5.3);
        EXPECT_EQ(chips(), 1000u + uint64_t(win));
        // Two full turns plus 22.5 degrees for each of the 16 sectors short of a full circle. A
        // win index of 4 gives 720 + 12 * 22.5 = 990 degrees.
        EXPECT_FLOAT_EQ(lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG)
                            ->getChildByTag(DAILY_WHEEL_TAG)
                            ->getRotation(),
                        720 + (16 - lobby->dailyWinIndex) * 22.5f);
        advance(3.6);
        EXPECT_EQ(lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG), nullptr);
        EXPECT_EQ(lobby->getChildByTag(DAILY_LIGHT_TAG), nullptr);
        auto* paid = dynamic_cast<GrandWheelLayer*>(lobby->getChildByTag(PAID_GRAND_WHEEL_TAG));
        if (paidLevel == 0) {
            EXPECT_EQ(paid, nullptr);
            EXPECT_EQ(popups->popupQueue, Queue{POPUP_PRIVACY_POLICY});
        } else {
            ASSERT_NE(paid, nullptr);
            EXPECT_EQ(popups->popupQueue, (Queue{POPUP_DAILY_WHEEL, POPUP_PRIVACY_POLICY}));
            // Closing takes the wheel off the lobby, which may free it, so the pointer is not used
            // after this call.
            paid->closeWheel();
            EXPECT_EQ(lobby->getChildByTag(PAID_GRAND_WHEEL_TAG), nullptr);
            EXPECT_EQ(popups->popupQueue, Queue{POPUP_PRIVACY_POLICY});
        }
        advance(2);
        EXPECT_EQ(lobby->shownCoins, 1000u + uint64_t(win));
        // The next pass builds its lobby before it sets its own queue, so leftovers would be met
        // by that build.
        popups->popupQueue.clear();
    }
}

TEST_F(LobbyBonuses, TheDailyDayCountersAndTheFreeGameMoveWithEachSpin) {
    Lobby* lobby = builtLobby();
    userDataInfo* user = userDataInfo::getInstance();
    user->consecutive_days_count = 4;
    user->deal_no_deal_consecutive_days_count = 2;
    user->setis_free_deal_no_deal_active(false);
    // One call moves both counters, 4 to 5 and 2 to 3. Reaching 3 on the second counter turns the
    // free game on and reports it to the server as an increment of 1.
    lobby->getBonusWin();
    EXPECT_EQ(user->consecutive_days_count, 5);
    EXPECT_EQ(user->deal_no_deal_consecutive_days_count, 3);
    EXPECT_TRUE(user->getis_free_deal_no_deal_active());
    int sent = 0;
    for (const auto& call : ServerData::getInstance()->sentCallsForTest())
        sent += call.name == "updateData" && call.args[0] == "deal_no_deal.is_active" &&
                call.args[1] == "1" && call.args[3] == "singleincrement";
    EXPECT_EQ(sent, 1);
    lobby->getBonusWin();
    // This count leaves out the value and the mode, so an is_active update of another kind would
    // be caught as well.
    sent = 0;
    for (const auto& call : ServerData::getInstance()->sentCallsForTest())
        sent += call.name == "updateData" && call.args[0] == "deal_no_deal.is_active";
    EXPECT_EQ(sent, 1) << "from 3 to 4 sends nothing";
}

TEST_F(LobbyBonuses, AStartUpQueuesTheDailyWheelAndShowsItFirst) {
    // A day timer at 0 makes the wheel due, and the stored coins add a popup ahead of it. Both are
    // set before the lobby is built, since the build fills the queue.
    BonusTimer::getInstance()->setTime("bonus_day", 0);
    QMUserDefault::getInstance()->setStringForKey("arear_coins", "2500");
    Lobby* lobby = builtLobby();
    PopUps* popups = PopUps::getInstance();
    EXPECT_EQ(popups->popupQueue, (Queue{POPUP_ARREARS_COINS, POPUP_DAILY_WHEEL}));
    // Just the front of the queue is on screen: the arrears popup sits on the running scene, and
    // the wheel's page waits for its turn.
    EXPECT_NE(director()->getRunningScene()->getChildByTag(POPUP_ARREARS_COINS), nullptr);
    EXPECT_EQ(lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG), nullptr);
}

TEST_F(LobbyBonuses, ALaterLobbyShowsTheTimedDealOnce) {
    ZXKDeal* deal = ZXKDeal::getInstance();
    userDataInfo::getInstance()->deal_remaining_seconds = 600;
    deal->setCanSetDeal(true);
    Lobby* lobby = builtLobby();
    ASSERT_FALSE(PopUps::getInstance()->popupQueue.empty());
    EXPECT_EQ(PopUps::getInstance()->popupQueue.front(), POPUP_DEAL);
    // The popup is the deal singleton itself, added as a child of the lobby, not a new layer made
    // for each showing.
    EXPECT_EQ(lobby->getChildByTag(POPUP_DEAL), deal);
    EXPECT_TRUE(app->getDealShownInSession());
    // Shown in this run: the next lobby queues it no more.
    PopUps::getInstance()->popupQueue.clear();
    builtLobby();
    const Queue& queue = PopUps::getInstance()->popupQueue;
    EXPECT_TRUE(std::find(queue.begin(), queue.end(), POPUP_DEAL) == queue.end());
}

TEST_F(LobbyBonuses, TheSocialLoginRewardIsPaidOnceASecondAfterTheLobby) {
    ServerData* server = ServerData::getInstance();
    server->isFacebookLogin = true;
    QMUserDefault::getInstance()->setDoubleForKey("session_count", 1);
    GameManager::getInstance()->setChips(5000, ChipsSource::Set);
    builtLobby();
    // The reward of 1000 is absent at 0.5 seconds and present at 1.1, which brackets the
    // one-second delay. The second lobby finds facebookRewardGiven set and pays nothing in its two
    // seconds.
    advance(0.5);
    EXPECT_EQ(chips(), 5000u);
    advance(0.6);
    EXPECT_EQ(chips(), 6000u);
    EXPECT_TRUE(server->facebookRewardGiven);
    builtLobby();
    advance(2);
    EXPECT_EQ(chips(), 6000u);
    int sent = 0;
    for (const auto& call : server->sentCallsForTest())
        sent += call.name == "updateData" && call.args[0] == "coins" && call.args[1] == "1000" &&
                call.args[3] == "singleincrement";
    EXPECT_EQ(sent, 1);
}

// The back key takes the page while the plate counts: nothing is paid, nothing runs on.
TEST_F(LobbyBonuses, ThePageTakenByTheBackKeyStopsItsCount) {
    Lobby* lobby = builtLobby();
    GameManager::getInstance()->setChips(0, ChipsSource::Set);
    lobby->setHourlyPage();
    lobby->hourlyMenuCB(item(lobby->getChildByTag(LOBBY_PAGE_TAG), HOURLY_BOX_TAG));
    // The press is 0.8 seconds old when the back key comes. The three seconds that follow run past
    // the moment an undisturbed count would have paid, so a count that outlived its page would
    // show up here.
    advance(0.8);
    lobby->onKeyReleased(engine::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(lobby->getChildByTag(LOBBY_PAGE_TAG), nullptr);
    advance(3);
    EXPECT_TRUE(collections("hourly_bonus").empty());
    EXPECT_EQ(chips(), 0u);
    // The gift is still there to take.
    lobby->setHourlyPage();
    EXPECT_FALSE(lobby->hourlyCollecting);
}
