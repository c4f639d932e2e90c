/*
 * Opens the store screens over a running lobby and checks their packs, countdowns, art, close
 * button and purchase taps. BuyPages gets the closest look, while InsufficientPop and
 * SpecialOffers join where the screens share a behaviour. A started purchase shows in two places,
 * the inApp_Type setting and a node on the scene with the busy overlay's tag, and that same tag
 * makes later taps do nothing. Time comes from engine::Clock for the countdowns and from advance
 * for the close animation, so tests move it by hand.
 */
#include "store/BuyPages.h"

#include <gtest/gtest.h>

#include <string>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/Clock.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "store/IAPHandler.h"
#include "store/InsufficientPop.h"
#include "store/PurchaseDetails.h"
#include "store/SpecialOffers.h"
#include "tests/support/StorePopUpsTestBase.h"

namespace {

class BuyPagesTest : public testing_support::StorePopUpsTestBase {
  protected:
    // Runs the lobby anew on each call, so a test that needs the lobby node looks it up
    // afterwards. The tag 2618 is what the close test uses to see whether the page is still on the
    // scene.
    BuyPages* open(int page) {
        runLobby();
        frame();
        BuyPages* store = BuyPages::create(page);
        scene()->addChild(store, 400, 2618);
        return store;
    }
    // The tagged items sit in the first child of the background. The cast is unchecked, so the tag
    // has to belong to a menu item; an unknown tag gives null.
    engine::MenuItem* item(BuyPages* store, int tag) {
        return static_cast<engine::MenuItem*>(
            store->getBackground()->getChildren().at(0)->getChildByTag(tag));
    }
};

}  // namespace

TEST_F(BuyPagesTest, SevenPacksLowestFirstAndTheCountdownOnlyOnTheTriplePage) {
    BuyPages* store = open(154);
    EXPECT_EQ(store->getCountdown(), nullptr);
    // Seven packs make six neighbouring pairs, so the loop ends at 106, whose partner is 107.
    // Position rises with the product number.
    for (int product = 101; product < 107; ++product) {
        ASSERT_NE(item(store, product), nullptr) << product;
        EXPECT_LT(item(store, product)->getPositionY(), item(store, product + 1)->getPositionY());
    }
    // Friday 00:00 local: the weekend sale has 95 hours to run.
    engine::Clock::setEpoch(engine::Clock::makeTime({2026, 1, 2, 0, 0, 0}));
    BuyPages* triple = open(155);
    ASSERT_NE(triple->getCountdown(), nullptr);
    EXPECT_EQ(triple->getCountdown()->getString(), "95:59:59");
}

TEST_F(BuyPagesTest, APackStartsAPurchaseUnlessTheBusyOverlayIsUp) {
    BuyPages* store = open(157);
    QMUserDefault* settings = QMUserDefault::getInstance();
    // The coin store writes 0 when a purchase starts, so a -1 put there beforehand shows whether
    // the tap got that far.
    settings->setIntegerForKey("inApp_Type", -1);
    item(store, 105)->activate();
    EXPECT_NE(scene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    EXPECT_EQ(settings->getIntegerForKey("inApp_Type"), 0);  // the coin store's kind

    settings->setIntegerForKey("inApp_Type", -1);
    item(store, 103)->activate();  // under the overlay
    EXPECT_EQ(settings->getIntegerForKey("inApp_Type"), -1);
}

TEST_F(BuyPagesTest, CloseRemovesThePageAfterItsAnimation) {
    // A deal already running and offered does not follow.
    userDataInfo::getInstance()->deal_remaining_seconds = 100;
    BuyPages* store = open(154);
    app->setshowingScreen(true);
    item(store, BuyPages::kCloseTag)->activate();
    item(store, BuyPages::kCloseTag)->activate();  // a second tap during the animation
    // The taps only start the closing: the page has to stay on the scene until the animation has
    // run, and the second tap must not disturb its removal.
    EXPECT_EQ(scene()->getChildByTag(2618), store);
    advance(0.2);
    EXPECT_EQ(scene()->getChildByTag(2618), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
}

// The close shows the timed deal once a session, in the lobby.
TEST_F(BuyPagesTest, TheCloseShowsTheTimedDealOnceASession) {
    struct Case {
        bool shownBefore, canSetDeal, shown;
    };
    // The deal needs both conditions: not yet shown in this session, and a deal allowed to run.
    // Each refused row breaks just one of them.
    const Case cases[] = {
        {false, true, true},
        {true, true, false},    // already shown this session
        {false, false, false},  // no deal may run
    };
    // A buyer's deal that runs already: the close starts none.
    QMUserDefault::getInstance()->setBoolForKey("is_buyer", true);
    userDataInfo::getInstance()->deal_remaining_seconds = 100;
    userDataInfo::getInstance()->deal_reflush_remaining_seconds = -1;
    for (const Case& c : cases) {
        app->setDealShownInSession(c.shownBefore);
        ZXKDeal::getInstance()->setCanSetDeal(c.canSetDeal);
        BuyPages* store = open(154);
        // Fetched after open, which runs a new lobby, because the deal is added to the lobby layer
        // and not to the scene.
        engine::Node* lobby = scene()->getChildByTag(LOBBY_LAYER_TAG);
        item(store, BuyPages::kCloseTag)->activate();
        advance(0.2);
        EXPECT_EQ(lobby->getChildByTag(POPUP_DEAL) != nullptr, c.shown) << c.shownBefore;
        EXPECT_EQ(app->getDealShownInSession(), c.shownBefore || c.shown) << c.shownBefore;
        // When the deal follows, the screen counts as taken by it; otherwise the close has given
        // it back.
        EXPECT_EQ(app->getshowingScreen(), c.shown) << c.shownBefore;
        // The permission set on the deal goes with its instance, and the next row gets a new one.
        ZXKDeal::destroyInstance();
    }
}

namespace {

// Looks for the quoted image value in the node's text description, so the whole path has to match,
// not just its ending. A null node counts as not showing the image.
bool showsImage(engine::Node* node, const std::string& file) {
    return node && node->describeContent().find("image=\"" + file + "\"") != std::string::npos;
}

}  // namespace

// Each page of the three store screens has its own background art.
TEST_F(BuyPagesTest, EachPageShowsItsOwnBackground) {
    runLobby();
    struct Case {
        int page;
        const char* background;
    };
    const Case cases[] = {
        {151, "lobby/buyPages/outofcreditpopup/bg_1.png"},
        {152, "lobby/buyPages/outofcreditpopup/bg_2.png"},
        {153, "lobby/buyPages/outofcreditpopup/bg_3.png"},
        {154, "lobby/buyPages/bg_3.png"},
        {155, "lobby/buyPages/bg_4.png"},
        {156, "lobby/buyPages/bg_5.png"},
        {157, "lobby/buyPages/bg_6.png"},
        {158, "lobby/buyPages/specialofferpopup/1.png"},
        {159, "lobby/buyPages/specialofferpopup/2.png"},
        {160, "lobby/buyPages/specialofferpopup/3.png"},
    };
    for (const Case& c : cases) {
        engine::Node* background = nullptr;
        // The screen class is chosen by page range: up to 153, up to 157, and the rest. A new page
        // number has to fit these bounds.
        if (c.page <= 153) {
            background = InsufficientPop::create(c.page)->getBackground();
        } else if (c.page <= 157) {
            background = BuyPages::create(c.page)->getBackground();
        } else {
            background = SpecialOffers::create(c.page)->getBackground();
        }
        EXPECT_TRUE(showsImage(background, c.background)) << c.page;
    }
}

// The triple pages' countdown follows the local clock on every store screen.
TEST_F(BuyPagesTest, TheTriplePagesCountDownByTheLocalClock) {
    runLobby();
    BuyPages* store = BuyPages::create(155);
    InsufficientPop* outOfCoins = InsufficientPop::create(153);
    SpecialOffers* offer = SpecialOffers::create(160);
    scene()->addChild(store);
    scene()->addChild(outOfCoins);
    scene()->addChild(offer);
    struct Case {
        engine::LocalTime time;  // 2026-01-02 is a Friday
        const char* text;
    };
    // From Friday to Monday the time runs to the end of Monday: Friday 00:00 leaves four days less
    // a second, 95:59:59. On the Tuesday and Thursday rows the hours stand at 77 and only the
    // minutes and seconds run down to the full hour, so 10:20:30 gives 59 - 20 = 39 and 59 - 30 =
    // 29.
    const Case cases[] = {
        {{2026, 1, 2, 0, 0, 0}, "95:59:59"},    {{2026, 1, 4, 0, 0, 0}, "47:59:59"},
        {{2026, 1, 5, 23, 59, 59}, "00:00:00"}, {{2026, 1, 5, 23, 54, 0}, "00:05:59"},
        {{2026, 1, 6, 10, 20, 30}, "77:39:29"}, {{2026, 1, 8, 23, 59, 59}, "77:00:00"},
    };
    for (const Case& c : cases) {
        engine::Clock::setEpoch(engine::Clock::makeTime(c.time));
        // The labels were built before the clock was set, so a single frame has to be enough to
        // bring them up to date.
        frame();
        for (engine::Label* label :
             {store->getCountdown(), outOfCoins->getCountdown(), offer->getCountdown()}) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.text) << c.text;
        }
    }
}

// While a purchase runs under the busy overlay of the running scene, a pack tapped on any
// store screen starts nothing.
TEST_F(BuyPagesTest, TapsUnderTheBusyOverlayStartNothing) {
    runLobby();
    // A bare node with the overlay's tag is enough: the block depends on what the scene holds, not
    // on a purchase really being under way.
    engine::DrawNode* overlay = engine::DrawNode::create();
    scene()->addChild(overlay, 500, IAPHandler::kBusyOverlayTag);
    QMUserDefault* settings = QMUserDefault::getInstance();
    struct Case {
        engine::Node* screen;
        int product;
    };
    const Case cases[] = {
        {BuyPages::create(156), 104},
        {InsufficientPop::create(152), 105},
        {SpecialOffers::create(159), 106},
    };
    for (const Case& c : cases) {
        scene()->addChild(c.screen, 400);
        settings->setIntegerForKey("inApp_Type", -1);
        ASSERT_TRUE(press(c.screen, c.product)) << c.product;
        EXPECT_EQ(settings->getIntegerForKey("inApp_Type"), -1) << c.product;
        // A handler without a parent was not attached to any node by the tap.
        EXPECT_EQ(IAPHandler::getInstance()->getParent(), nullptr) << c.product;
    }
}

// The occasion's cap shows while the server runs an occasion; the wide devices' close button
// is larger.
TEST_F(BuyPagesTest, TheOccasionCapAndTheWideDevicesCloseButton) {
    runLobby();
    // The setting and the device class are changed before the page is created, so each pass builds
    // a page for its own values. The second pass turns on both, giving the cap and a close button
    // at 1.3 times the size.
    for (int occasion : {0, 1}) {
        engine::UserDefault::getInstance()->setIntegerForKey("server_occasion", occasion);
        app->DeviceClassCode = occasion == 1 ? 8001 : 8000;
        BuyPages* store = BuyPages::create(154);
        bool cap = false;
        for (engine::Node* child : store->getBackground()->getChildren())
            cap = cap || showsImage(child, "occasion_Cap.png");
        EXPECT_EQ(cap, occasion == 1);
        EXPECT_FLOAT_EQ(item(store, BuyPages::kCloseTag)->getScaleX(), occasion == 1 ? 1.3f : 1.0f);
    }
}
