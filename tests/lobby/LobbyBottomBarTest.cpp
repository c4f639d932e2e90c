/*
 * Checks the lobby's bottom bar at two levels. The BottomBarRules tests call plain functions with
 * tables of cases and need no lobby: which buttons stand where, how they are scaled, and what a
 * press may do. The LobbyBottomBarTest tests build a real lobby from the login and buyer flags,
 * send presses through menuCB, and look at the layers opened, the click sounds and the popup
 * queue. The showingScreen flag of the app links them: while it is set the bar ignores presses, so
 * a test clears it before it presses.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/BottomBarRules.h"
#include "store/AdvertiseHandler.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class LobbyBottomBarTest : public testing_support::LobbySceneTest {
  protected:
    // The login and buyer flags have to be stored before the build, because the bar picks its
    // buttons from them. The showing flag is cleared afterwards: a popup met during the build
    // would otherwise make the bar ignore the test's presses.
    Lobby* lobbyFor(bool socialLogin, bool buyer) {
        ServerData::getInstance()->isFacebookLogin = socialLogin;
        QMUserDefault::getInstance()->setBoolForKey("is_buyer", buyer);
        QMUserDefault::getInstance()->setBoolForKey("sound", true);
        Lobby* lobby = builtLobby();
        app->setshowingScreen(false);
        return lobby;
    }
    // The bar's buttons by their x, left to right.
    std::vector<int> leftToRight(Lobby* lobby) {
        // Pairs sort by x first. Hidden buttons are left out, except the hourly one, which keeps
        // its place in the bar even while it is hidden.
        std::vector<std::pair<float, int>> placed;
        for (engine::Node* child : lobby->bottomMenu->getChildren())
            if (child->isVisible() || child->getTag() == HOURLY_BUTTON_TAG)
                placed.emplace_back(child->getPositionX(), child->getTag());
        std::sort(placed.begin(), placed.end());
        std::vector<int> tags;
        for (const auto& p : placed) tags.push_back(p.second);
        return tags;
    }
    // The button's click; a feature it opens may play sounds of its own.
    size_t clicks() {
        // Matches on part of the path, so the folder and extension of the sound do not matter. It
        // counts since the last clearCalls().
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::calls())
            n += call.op == "playEffect" && call.path.find("btn_click") != std::string::npos;
        return n;
    }
    // Calls the menu callback directly, without a touch. A button's enabled or visible state
    // therefore does not stop the press; what is tested is the decision inside menuCB.
    void press(Lobby* lobby, int tag) { lobby->menuCB(lobby->bottomButton(tag)); }
};

TEST(BottomBarRules, LayoutsRunLeftToRightBySocialLoginAndBuyer) {
    struct Case {
        bool social, buyer;
        std::vector<int> tags;
    };
    // Two independent swaps make the four layouts. A buyer has the buyer wheel in the first place
    // instead of free coins. A social login drops the Facebook button and adds the piggy after the
    // lotto. Each row keeps six buttons and ends with the hourly one.
    const Case cases[] = {
        {true, false,
         {FREE_COINS_BUTTON_TAG, MEGA_LOTTO_BUTTON_TAG, PIGGY_BUTTON_TAG, MEGA_BONUS_BUTTON_TAG,
          DAILY_CHALLENGE_BUTTON_TAG, HOURLY_BUTTON_TAG}},
        {false, true,
         {BUYER_WHEEL_BUTTON_TAG, FACEBOOK_BUTTON_TAG, MEGA_LOTTO_BUTTON_TAG, MEGA_BONUS_BUTTON_TAG,
          DAILY_CHALLENGE_BUTTON_TAG, HOURLY_BUTTON_TAG}},
        {true, true,
         {BUYER_WHEEL_BUTTON_TAG, MEGA_LOTTO_BUTTON_TAG, PIGGY_BUTTON_TAG, MEGA_BONUS_BUTTON_TAG,
          DAILY_CHALLENGE_BUTTON_TAG, HOURLY_BUTTON_TAG}},
        {false, false,
         {FREE_COINS_BUTTON_TAG, FACEBOOK_BUTTON_TAG, MEGA_LOTTO_BUTTON_TAG, MEGA_BONUS_BUTTON_TAG,
          DAILY_CHALLENGE_BUTTON_TAG, HOURLY_BUTTON_TAG}},
    };
    for (const Case& c : cases) {
        // The device and the size flag may change scales and lifts, but not which buttons there
        // are or their order, so the same list is expected for each pairing.
        for (int device : {8000, 8001}) {
            for (bool large : {false, true}) {
                std::vector<BottomBarSlot> slots = bottombar::layout(c.social, c.buyer, device, large);
                // Sorted by x because the place on screen is the point here, not the order in
                // which layout() lists its slots.
                std::sort(slots.begin(), slots.end(),
                          [](const BottomBarSlot& a, const BottomBarSlot& b) { return a.x < b.x; });
                std::vector<int> tags;
                for (const BottomBarSlot& s : slots) tags.push_back(s.tag);
                EXPECT_EQ(tags, c.tags) << c.social << c.buyer << device << large;
            }
        }
    }
}

TEST(BottomBarRules, TabletsLiftAndWidenTheButtons) {
    struct Case {
        int device;
        bool large;
        float firstX, otherX, addY, lift;
    };
    // The large flag alone changes nothing on device 8000. On 8001 it adds 0.1 to each extra
    // scale, for example 0.35 to 0.45 for the first button, and lifts the last slot by 5.
    const Case cases[] = {
        {8000, true, 0, 0, 0, 0}, {8001, false, 0.35f, 0.3f, 0.2f, 0}, {8001, true, 0.45f, 0.4f, 0.3f, 5}};
    for (const Case& c : cases) {
        std::vector<BottomBarSlot> slots = bottombar::layout(false, false, c.device, c.large);
        // These indexes follow the order layout() returns, with no sorting. Reordering its slots
        // breaks this test even if the bar looks the same.
        EXPECT_FLOAT_EQ(slots[0].addScaleX, c.firstX);
        EXPECT_FLOAT_EQ(slots[1].addScaleX, c.otherX);
        EXPECT_FLOAT_EQ(slots[1].addScaleY, c.addY);
        EXPECT_FLOAT_EQ(slots.back().liftY, c.lift);
        EXPECT_FLOAT_EQ(slots[2].addScaleX, 0) << "the hourly button is fitted by height";
    }
}

TEST(BottomBarRules, TheDispatcherIgnoresAndSilencesPresses) {
    using bottombar::Press;
    struct Case {
        int tag;
        // Same order as the arguments of pressOf() after the tag.
        bool changing, showing, hourlyReady, rewardOpen;
        Press press;
    };
    // Changing scene or a showing popup is tested before the tag and gives Ignored. After that the
    // tag decides: the hourly button is Silent until its gift is ready, free coins are Silent
    // while a reward offer is open, and an unknown tag such as 1234 is Silent too.
    const Case cases[] = {
        {PIGGY_BUTTON_TAG, true, false, false, false, Press::Ignored},
        {PIGGY_BUTTON_TAG, false, true, false, false, Press::Ignored},
        {PIGGY_BUTTON_TAG, false, false, false, false, Press::Opens},
        {HOURLY_BUTTON_TAG, false, false, false, false, Press::Silent},
        {HOURLY_BUTTON_TAG, false, false, true, false, Press::Opens},
        {FREE_COINS_BUTTON_TAG, false, false, false, true, Press::Silent},
        {FREE_COINS_BUTTON_TAG, false, false, false, false, Press::Opens},
        {1234, false, false, false, false, Press::Silent},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bottombar::pressOf(c.tag, c.changing, c.showing, c.hourlyReady, c.rewardOpen), c.press)
            << c.tag;
}

TEST_F(LobbyBottomBarTest, TheBuiltBarFollowsTheLayout) {
    Lobby* lobby = lobbyFor(true, false);
    ASSERT_NE(lobby->bottomMenu, nullptr);
    EXPECT_EQ(leftToRight(lobby),
              (std::vector<int>{FREE_COINS_BUTTON_TAG, MEGA_LOTTO_BUTTON_TAG, PIGGY_BUTTON_TAG,
                                MEGA_BONUS_BUTTON_TAG, DAILY_CHALLENGE_BUTTON_TAG, HOURLY_BUTTON_TAG}));
    // Buttons that the layout leaves out stay null pointers, so code that touches these members
    // has to test them first.
    EXPECT_EQ(lobby->facebookItem, nullptr);
    EXPECT_EQ(lobby->buyerWheelItem, nullptr);
    // The countdown label belongs to the panel, not to the menu, so a walk over the menu's
    // children does not meet it.
    EXPECT_EQ(lobby->hourlyLabel->getParent(), lobby->bottomPanel);
}

TEST_F(LobbyBottomBarTest, PressesWhileAPopupShowsOrTooEarlyDoNothing) {
    // Set before the build so that the gift is not ready when the lobby first looks at the timer.
    BonusTimer::getInstance()->setTime("bonus_hour", 3600);
    Lobby* lobby = lobbyFor(false, false);
    engine::AudioEngine::clearCalls();
    press(lobby, HOURLY_BUTTON_TAG);
    EXPECT_FALSE(app->getshowingScreen());
    EXPECT_EQ(clicks(), 0u) << "an hourly gift not ready plays nothing";

    app->setshowingScreen(true);
    press(lobby, MEGA_LOTTO_BUTTON_TAG);
    EXPECT_EQ(lobby->getChildByTag(MEGA_LOTTO_LAYER_TAG), nullptr);
    app->setshowingScreen(false);

    // The same press that was dropped a moment ago now opens the layer and sets the showing flag.
    // One click in total also proves that the two earlier presses made no sound.
    press(lobby, MEGA_LOTTO_BUTTON_TAG);
    EXPECT_NE(lobby->getChildByTag(MEGA_LOTTO_LAYER_TAG), nullptr);
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(LobbyBottomBarTest, FreeCoinsLooksForAnOpenVideoOfferOnTheRunningScene) {
    Lobby* lobby = lobbyFor(false, false);
    engine::Scene* scene = director()->getRunningScene();
    engine::Node* offer = engine::Node::create();
    // The offer is placed on the scene, not on the lobby. A search among the lobby's own children
    // would miss it and start a second offer.
    scene->addChild(offer, 10, 2613);
    engine::AudioEngine::clearCalls();
    press(lobby, FREE_COINS_BUTTON_TAG);
    // A press that opens nothing must not set the showing flag, since nothing would later clear it
    // and the bar would go on ignoring presses.
    EXPECT_FALSE(app->getshowingScreen()) << "the bar is not left inert";
    EXPECT_EQ(clicks(), 0u);
    scene->removeChild(offer);

    // With the offer gone and a video network named, the same button asks the native side for a
    // video exactly once.
    AdvertiseHandler::getInstance()->setserver_rewarded_premodal(1);
    AdvertiseHandler::getInstance()->setserver_reward_videos_lobby_network("A");
    press(lobby, FREE_COINS_BUTTON_TAG);
    EXPECT_EQ(sent("showRewardVideoAdNative"), 1);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(LobbyBottomBarTest, TheFirstPurchaseSwapsFreeCoinsForTheBuyerWheelOnce) {
    Lobby* lobby = lobbyFor(false, false);
    // Held from before the swap, to show that the old button is hidden and not merely replaced in
    // the lobby's member.
    engine::MenuItem* freeCoins = lobby->freeCoinsItem;
    ASSERT_NE(freeCoins, nullptr);
    lobby->correctBonusCoinsUI(false);
    EXPECT_EQ(lobby->buyerWheelItem, nullptr) << "only after a purchase";
    lobby->correctBonusCoinsUI(true);
    ASSERT_NE(lobby->buyerWheelItem, nullptr);
    EXPECT_FALSE(freeCoins->isVisible());
    EXPECT_EQ(lobby->buyerWheelItem->getPosition(), lobby->bonusButtonPosition);
    engine::MenuItem* wheel = lobby->buyerWheelItem;
    // The purchase handler sets the flag after the call; a second purchase swaps nothing.
    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    lobby->correctBonusCoinsUI(true);
    EXPECT_EQ(lobby->buyerWheelItem, wheel);
    // An unchanged pointer would not reveal a second wheel button added to the menu, so the menu's
    // children are counted as well.
    EXPECT_EQ(std::count_if(lobby->bottomMenu->getChildren().begin(), lobby->bottomMenu->getChildren().end(),
                            [](engine::Node* n) { return n->getTag() == BUYER_WHEEL_BUTTON_TAG; }),
              1);
}

TEST_F(LobbyBottomBarTest, FreeCoinsFollowsTheVideosAndOffersTheLobbyVideoOnce) {
    userDataInfo::getInstance()->session_count = 3;
    Lobby* lobby = lobbyFor(false, false);
    // Changed only after the build. This flag, the session count of 3 and the server's popup
    // switch together set the scene for the lobby video offer.
    app->firstLobbyOfLaunch = false;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    ads->setadvertise_show_lobby_reward_popup(1);
    lobby->disableWatchAndEarn();
    EXPECT_FALSE(lobby->freeCoinsItem->isEnabled());
    PopUps* popups = PopUps::getInstance();
    // Emptied so that an offer counted below can only come from enableWatchAndEarn().
    popups->popupQueue.clear();
    lobby->enableWatchAndEarn();
    EXPECT_TRUE(lobby->freeCoinsItem->isEnabled());
    EXPECT_EQ(std::count(popups->popupQueue.begin(), popups->popupQueue.end(), 2613), 1);
    EXPECT_FALSE(ads->getadvertise_show_lobby_reward_popup());
    lobby->enableWatchAndEarn();
    // At most one, not exactly one: the check holds whether the first offer is still waiting or
    // has left the queue. The cleared server switch is what keeps a second one out.
    EXPECT_LE(std::count(popups->popupQueue.begin(), popups->popupQueue.end(), 2613), 1) << "once";
}

TEST_F(LobbyBottomBarTest, AFullPiggyShowsFull) {
    // Full means that the saved amount has reached the limit: 500 of 500 is full, 499 of 500 is
    // not. Both amounts are passed as text.
    EXPECT_STREQ(bottombar::piggySequence("500", "500"), "piggy_full");
    EXPECT_STREQ(bottombar::piggySequence("499", "500"), "piggy_enable");
}

}  // namespace

namespace {

TEST_F(LobbyBottomBarTest, ClosingALobbyPageKeepsTheDimmerTheOffersLookFor) {
    Lobby* lobby = lobbyFor(false, false);
    ASSERT_TRUE(lobby->hasDimOverlay());
    lobby->setComingSoonPage();
    // Opening a page may set the showing flag, and menuCB would then ignore the close press.
    app->setshowingScreen(false);
    // A loose item with just the right tag is enough, because menuCB goes by the tag of its sender
    // and not by its place in the page.
    engine::MenuItem* close = engine::MenuItem::create();
    close->setTag(LOBBY_PAGE_CLOSE_TAG);
    lobby->menuCB(close);
    EXPECT_EQ(lobby->getChildByTag(LOBBY_PAGE_TAG), nullptr);
    EXPECT_TRUE(lobby->hasDimOverlay());
    // The dimmer is emptied, not removed: the node has to stay for the offers that look for it,
    // while the lobby behind is no longer darkened.
    EXPECT_TRUE(lobby->dimOverlay->primitives().empty());
}

}  // namespace
