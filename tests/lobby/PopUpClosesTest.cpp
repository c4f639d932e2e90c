/*
 * Closes each lobby popup in the ways a player can and checks what follows: the id leaves the
 * PopUps queue, the next popup shows, flags are cleared and input comes back. Further tests follow
 * the coins some popups pay, from the stored or earned amount to the chips in GameManager and the
 * call recorded by ServerData. The queue, the chips and the ad flags live in singletons, so loops
 * set them again for each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "lobby/PopUpFrame.h"
#include "store/SpecialOffers.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

using Queue = std::vector<int>;
using testing_support::PopUpTestLobby;

class PopUpCloses : public testing_support::PopUpsTestBase {};

}  // namespace

// Each popup's own close takes its id out of the queue and the next one shows.
TEST_F(PopUpCloses, EachCloseRemovesItsIdAndShowsTheNext) {
    // close gets the lobby as well, because some popups are closed by a button or an object found
    // in it.
    struct Case {
        int id;
        std::function<void(PopUps*, PopUpTestLobby*)> close;
    };
    // Ids come twice where a popup has two ways out, such as watching or closing the reward video.
    // The machine switch reward shares a close function with the reward video, which must then
    // take out the id actually queued.
    const Case cases[] = {
        {POPUP_HAPPY_HOURS, [](PopUps* p, PopUpTestLobby*) { p->happyPopCB(nullptr); }},
        {POPUP_REWARD_VIDEO, [](PopUps* p, PopUpTestLobby*) { p->closeRewardVideoPopUp(); }},
        {POPUP_MACHINE_SWITCH_REWARD,
         [](PopUps* p, PopUpTestLobby*) { p->closeRewardVideoPopUp(); }},
        {POPUP_REWARD_VIDEO, [](PopUps* p, PopUpTestLobby*) { p->rewardsWatchCB(); }},
        {POPUP_INSTANT_DEAL, [](PopUps* p, PopUpTestLobby*) { p->closeInstantDeal(); }},
        {POPUP_DAILY_WHEEL, [](PopUps* p, PopUpTestLobby*) { p->dailyBonusPageCB(); }},
        {POPUP_OFFER_FAILURE, [](PopUps* p, PopUpTestLobby*) { p->offerFailureOkCB(); }},
        {POPUP_UPDATE_AVAILABLE,
         [](PopUps*, PopUpTestLobby* lobby) { press(lobby, UPDATE_LATER_TAG); }},
        {POPUP_NOTIFY_PERMISSION, [](PopUps* p, PopUpTestLobby*) { p->notifyLaterCB(); }},
        {POPUP_NOTIFY_PERMISSION, [](PopUps* p, PopUpTestLobby*) { p->notifyCloseCB(); }},
        {POPUP_SPECIAL_OFFER,
         [](PopUps*, PopUpTestLobby* lobby) {
             // The unchecked cast relies on showPopUpAccToIndex having put a SpecialOffers node
             // under this tag.
             static_cast<SpecialOffers*>(lobby->getChildByTag(POPUP_SPECIAL_OFFER))->removePopUp();
         }},
        {POPUP_ARREARS_COINS,
         [](PopUps*, PopUpTestLobby*) {
             // This popup hangs on the running scene, not on the lobby, so the press is looked for
             // there.
             press(engine::Director::getInstance()->getRunningScene(), POPUP_ARREARS_COINS);
         }},
    };
    ServerData::getInstance()->setserver_later_mandatory_update_status(1);
    for (const Case& c : cases) {
        PopUpTestLobby* lobby = runLobby();
        if (c.id == POPUP_INSTANT_DEAL) lobby->addChild(engine::Layer::create(), 0, 164);
        // Open for its own row alone, so the check for false below has something to prove there.
        InstantDealPopup::getInstance()->setopen_instant_deal(c.id == POPUP_INSTANT_DEAL);
        // The privacy popup waits behind the one under test; its appearance proves that the queue
        // moved on.
        popUps()->popupQueue = {c.id, POPUP_PRIVACY_POLICY};
        popUps()->showPopUpAccToIndex(c.id);
        c.close(popUps(), lobby);
        EXPECT_EQ(popUps()->popupQueue, Queue{POPUP_PRIVACY_POLICY}) << c.id;
        EXPECT_NE(lobby->getChildByTag(POPUP_PRIVACY_POLICY), nullptr) << c.id;
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr) << c.id;
        EXPECT_FALSE(InstantDealPopup::getInstance()->getopen_instant_deal()) << c.id;
        // A popup may hang under a page tag or under its own id, on the lobby or on the scene, so
        // all these places must be empty.
        for (int tag : {LOBBY_PAGE_TAG, DAILY_WHEEL_PAGE_TAG, c.id}) {
            EXPECT_EQ(lobby->getChildByTag(tag), nullptr) << c.id << " " << tag;
            EXPECT_EQ(onScene(tag), nullptr) << c.id << " " << tag;
        }
    }
}

TEST_F(PopUpCloses, TheEarnedCoinsOkCreditsThemAsARewardAndTheBackKeyDoesTheSame) {
    // Both ways out pay the coins: the button and the close that the back key uses.
    for (bool backKey : {false, true}) {
        runLobby();
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        std::vector<ChipsChange> changes;
        // Subscribed after the 1000 is set, so that change is not recorded. The list is declared
        // before the subscription and so outlives it.
        auto listening = GameManager::getInstance()->chipsAccount().subscribe(
            [&changes](const ChipsChange& change) { changes.push_back(change); });
        popUps()->adsEarnCoins(500);
        ASSERT_NE(onScene(POPUP_REWARD_VIDEO), nullptr);
        if (backKey) {
            popUps()->closeRewardVideoPopUp();
        } else {
            ASSERT_TRUE(tap(findButton(scene(), "lobby/AdsCustomPop/ok.png")));
        }
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr);
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1500u) << backKey;
        // Exactly one change means one payment, and its source must be Reward, not Set.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].source, ChipsSource::Reward);
        EXPECT_FALSE(app->getshowingScreen());
    }
}

TEST_F(PopUpCloses, ASecondVideosCoinsAddToThoseNotCollected) {
    runLobby();
    GameManager::getInstance()->setChips(0, ChipsSource::Set);
    // Nothing is collected between the two calls, so the second adds to the first: one OK pays 500
    // + 300 = 800.
    popUps()->adsEarnCoins(500);
    popUps()->adsEarnCoins(300);
    popUps()->adsEarnCoinsOkCB();
    EXPECT_EQ(GameManager::getInstance()->getChips(), 800u);
    EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr);
}

TEST_F(PopUpCloses, AllowKeepsThePermissionIdUntilItsFollowUpCloses) {
    // The follow-up can be left through the settings button or the close button; both must end the
    // same way.
    for (bool goToSettings : {false, true}) {
        runLobby();
        popUps()->popupQueue = {POPUP_NOTIFY_PERMISSION, POPUP_PRIVACY_POLICY};
        popUps()->showPopUpAccToIndex(POPUP_NOTIFY_PERMISSION);
        ASSERT_TRUE(tap(findButton(scene(), "notifyControlpopup/allow.png")));
        // The id stays in front after Allow, because the follow-up is still part of this popup;
        // removing it here would bring up the privacy popup too early.
        EXPECT_EQ(popUps()->popupQueue, (Queue{POPUP_NOTIFY_PERMISSION, POPUP_PRIVACY_POLICY}));
        ASSERT_NE(findButton(scene(), "notifyControlpopup/go_to_settings.png"), nullptr);
        if (goToSettings) {
            tap(findButton(scene(), "notifyControlpopup/go_to_settings.png"));
        } else {
            tap(findButton(scene(), "lobby/buyPages/close_btn.png"));
        }
        EXPECT_EQ(popUps()->popupQueue, Queue{POPUP_PRIVACY_POLICY}) << goToSettings;
        EXPECT_EQ(onScene(POPUP_NOTIFY_PERMISSION), nullptr);
    }
}

TEST_F(PopUpCloses, LaterLeavesTheFlagClearedEvenWhenTheNextPopupOpened) {
    runLobby();
    popUps()->popupQueue = {POPUP_NOTIFY_PERMISSION, POPUP_SPECIAL_OFFER};
    popUps()->showPopUpAccToIndex(POPUP_NOTIFY_PERMISSION);
    // Raised by hand, so that the false below is the work of the Later button.
    app->setshowingScreen(true);
    ASSERT_TRUE(tap(findButton(scene(), "notifyControlpopup/later.png")));
    EXPECT_EQ(popUps()->popupQueue, Queue{POPUP_SPECIAL_OFFER});
    // The flag ends false although the special offer is still in the queue and its turn has come.
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(PopUpCloses, TheRewardOffersCloseClearsTheVideoFlagsAndGivesInputBack) {
    PopUpTestLobby* lobby = runLobby();
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // Both flags stand for a video still to be shown; closing the offer has to drop them.
    ads->bigWinVideoPending = ads->outOfCreditVideoPending = true;
    // The keyboard starts off, so the check below shows that the close turns it back on.
    lobby->keyboardEnabled = false;
    popUps()->popupQueue = {POPUP_REWARD_VIDEO};
    popUps()->showPopUpAccToIndex(POPUP_REWARD_VIDEO);
    ASSERT_TRUE(tap(findButton(scene(), "cross_button.png")));
    EXPECT_TRUE(popUps()->popupQueue.empty());
    EXPECT_FALSE(ads->bigWinVideoPending);
    EXPECT_FALSE(ads->outOfCreditVideoPending);
    EXPECT_TRUE(lobby->keyboardEnabled);
    // Closing, unlike the watch button, asks for no ad.
    EXPECT_TRUE(adMessages.requests.empty());
}

TEST_F(PopUpCloses, TheWatchButtonAsksForTheVideoOfItsOffer) {
    struct Case {
        bool inMachine, machineSwitch, lobbyOffer;
        const char* ad;
    };
    // The second row sets the machine switch and the lobby offer together, and the switch wins. In
    // a machine, or with neither set, the out of credits network A is asked, with Game in place of
    // Lobby.
    const Case cases[] = {
        {true, false, false, "showRewardVideoAdNative A Game"},
        {false, true, true, "showRewardVideoAdNative C Lobby"},
        {false, false, true, "showRewardVideoAdNative B Lobby"},
        {false, false, false, "showRewardVideoAdNative A Game"},
    };
    for (const Case& c : cases) {
        if (c.inMachine) {
            runMachine();
        } else {
            runLobby();
        }
        AdvertiseHandler* ads = AdvertiseHandler::getInstance();
        // Three different names, so the request text shows which setting was read.
        ads->setserver_reward_videos_outofcredits("A");
        ads->setserver_reward_videos_lobby_network("B");
        ads->setMachineSwitchRewardAdsNetwork("C");
        // Requests pile up over the rows, and the check expects exactly one.
        adMessages.requests.clear();
        popUps()->isLobbyRewardPopup = c.lobbyOffer;
        popUps()->setupRewardsPopUp(c.inMachine, c.machineSwitch);
        ASSERT_NE(onScene(POPUP_REWARD_VIDEO), nullptr);
        EXPECT_TRUE(popUps()->rewardVideoFromPopup);
        popUps()->rewardsWatchCB();
        EXPECT_EQ(adMessages.requests, std::vector<std::string>{c.ad});
        // The watch button raises this flag for the machine switch offer alone.
        EXPECT_EQ(ads->machineSwitchVideoPending, c.machineSwitch);
        EXPECT_EQ(onScene(POPUP_REWARD_VIDEO), nullptr);
        // Reset by hand: the flag lives in a singleton and would carry over into the next row.
        ads->machineSwitchVideoPending = false;
    }
}

TEST_F(PopUpCloses, TheLobbyOfferPaysAShareOfTheChipsCutToItsBounds) {
    struct Case {
        uint64_t chips;
        float percentage;
        int64_t max;
        uint64_t coins;
    };
    // 2 % of 40000 is 800, raised to 1000; 2 % of 400000 is 8000, cut to 5000. In the third row
    // the maximum of 500 lies below the lower bound, and the 1000 wins. The last row's 2000 lies
    // within the bounds and stays.
    const Case cases[] = {
        {40000, 2, 5000, 1000},
        {400000, 2, 5000, 5000},
        {100, 2, 500, 1000},
        {100000, 2, 5000, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopUps::rewardOfferCoins(c.chips, c.percentage, c.max), c.coins) << c.chips;
    }
}

TEST_F(PopUpCloses, ACoinGrantTellsTheServerAtOnceAndCreditsOnThanks) {
    runLobby();
    GameManager::getInstance()->setChips(1000, ChipsSource::Set);
    // The amount is stored as text and read when the popup is set up.
    QMUserDefault::getInstance()->setStringForKey("arear_coins", "250");
    popUps()->setupArearsCoinsPop(BONUS_ARREARS_COINS);
    const auto& calls = ServerData::getInstance()->sentCallsForTest();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "updateData");
    // The server is told the new total, 1000 + 250, as soon as the popup shows, while the chips
    // here stay at 1000 until the press.
    EXPECT_EQ(calls.back().args[1], "1250");
    EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u);
    ASSERT_TRUE(press(scene(), POPUP_ARREARS_COINS));
    EXPECT_EQ(GameManager::getInstance()->getChips(), 1250u);
    // The stored amount goes with the credit, so it cannot be paid a second time.
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("arear_coins"), "");
    EXPECT_EQ(onScene(POPUP_ARREARS_COINS), nullptr);
}

// A notification reward is told to the server with its credit, on the press: one shown and
// dropped (a scene change, a killed run) and shown again is paid once.
TEST_F(PopUpCloses, ANotificationRewardCreditsAndReportsOnThePressOnly) {
    // The id serves both as the kind of bonus and as the tag of its popup on the scene.
    struct Case {
        BonusTag id;
        const char* key;
        const char* text;
        uint64_t paid;
    };
    // An empty text and a negative one still show a popup that can be pressed, but pay 0.
    const Case cases[] = {
        {BONUS_LOCAL_NOTIFICATION, "user_Local_info", "250", 250},
        {BONUS_PUSH_NOTIFICATION, "user_info", "250", 250},
        {BONUS_LOCAL_NOTIFICATION, "user_Local_info", "", 0},
        {BONUS_PUSH_NOTIFICATION, "user_info", "-5", 0},
    };
    for (const Case& c : cases) {
        runLobby();
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        engine::UserDefault::getInstance()->setStringForKey(c.key, c.text);
        ServerData* server = ServerData::getInstance();
        // The list of calls grows through the whole test, so each row counts from where it starts.
        size_t before = server->sentCallsForTest().size();
        popUps()->setupArearsCoinsPop(c.id);
        EXPECT_EQ(server->sentCallsForTest().size(), before) << c.key << " " << c.text;
        // Shown again (a later lobby): still nothing told, nothing paid.
        PopUpFrame::removeFromRunningScene(c.id);
        popUps()->setupArearsCoinsPop(c.id);
        EXPECT_EQ(server->sentCallsForTest().size(), before);
        ASSERT_TRUE(press(scene(), c.id)) << c.key;
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u + c.paid) << c.text;
        const auto& calls = server->sentCallsForTest();
        // Nothing paid, nothing to tell.
        ASSERT_EQ(calls.size(), before + (c.paid > 0 ? 1 : 0)) << c.text;
        if (c.paid > 0) {
            EXPECT_EQ(calls.back().name, "updateData");
            EXPECT_EQ(calls.back().args[0], "coins");
            // The call carries the total after the credit, 1250 for a reward of 250, not the
            // reward itself.
            EXPECT_EQ(calls.back().args[1], std::to_string(1000u + c.paid));
        }
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(c.key), "");
        // The press cleared the amount: a third showing pays nothing.
        popUps()->setupArearsCoinsPop(c.id);
        ASSERT_TRUE(press(scene(), c.id));
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u + c.paid);
    }
}

TEST_F(PopUpCloses, AnArrearsTextThatIsNoCountCreditsNothing) {
    // Chips are unsigned, so a -5 taken over as it is would turn into a huge sum; such a text, an
    // empty one and plain letters must all count as 0.
    for (const char* text : {"", "-5", "abc"}) {
        runLobby();
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        QMUserDefault::getInstance()->setStringForKey("arear_coins", text);
        popUps()->setupArearsCoinsPop(BONUS_ARREARS_COINS);
        // The popup can still be pressed in these cases; the press just adds nothing to the 1000.
        ASSERT_TRUE(press(scene(), POPUP_ARREARS_COINS)) << text;
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u) << text;
    }
}
