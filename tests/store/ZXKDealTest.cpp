/*
 * Drives the ZXKDeal singleton through a deal's life: starting it, choosing between the server's
 * offer and the packaged one, showing it, counting down, buying and closing. The time left is in
 * userDataInfo, the buyer flag and the chosen product and chips are in the QMUserDefault record,
 * and the server's offer is in ServerData. Tests set these first, then call setDealData to choose
 * the offer or flushDeal to prepare the popup, and then add the deal to a lobby or machine. As the
 * deal is one shared node, loops that need a fresh one destroy it between passes.
 */
#include "store/ZXKDeal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/network/ScriptedTransport.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/PopUpsTestBase.h"
#include "tests/support/ServerJavaSide.h"

namespace {

using testing_support::PopUpTestLobby;

// The smallest bytes the engine takes for a PNG picture.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(16, '\0');

class ZXKDealTest : public testing_support::PopUpsTestBase {
  protected:
    // The base set-up goes first so that the transport and the Java side installed here are the
    // ones in force during the test. The Java side is given a pointer to a fixture member, so it
    // must not be used after the fixture is gone.
    void SetUp() override {
        PopUpsTestBase::SetUp();
        script = engine::network::ScriptedTransport::install();
        testing_support::installServerJavaSide(&online);
    }
    void TearDown() override {
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
        PopUpsTestBase::TearDown();
    }
    static userDataInfo* user() { return userDataInfo::getInstance(); }
    static QMUserDefault* record() { return QMUserDefault::getInstance(); }
    static ZXKDeal* deal() { return ZXKDeal::getInstance(); }
    // Returns copies of the matching calls in the order they were sent, so the result stays usable
    // after the server's list is cleared.
    static std::vector<ServerData::SentCall> calls(const std::string& name) {
        std::vector<ServerData::SentCall> found;
        for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest())
            if (call.name == name) found.push_back(call);
        return found;
    }
    // The deal on the lobby as the lobby's queue shows it.
    PopUpTestLobby* dealOnLobby() {
        // flushDeal comes before addChild because it prepares the panel. It is forced, so this
        // helper does not use up a counted showing.
        PopUpTestLobby* lobby = runLobby();
        EXPECT_TRUE(deal()->flushDeal(true));
        lobby->addChild(deal(), 6, POPUP_DEAL);
        return lobby;
    }

    // Points at the transport installed last. A test that installs another must assign it here, or
    // its answers go to the old one.
    engine::network::ScriptedTransport* script = nullptr;
    bool online = true;
};

}  // namespace

TEST_F(ZXKDealTest, ANewDealStartsByTheBuyersRules) {
    struct Case {
        const char* name;
        bool buyer;
        int64_t remaining, reflush;
        bool starts, offeredAfter;
    };
    // A non-buyer starts a deal once no time remains. A buyer also needs a positive reflush value:
    // with 0 seconds remaining, 5 starts a deal and 0 does not.
    const Case cases[] = {
        {"non-buyer without a deal", false, 0, 0, true, false},
        {"non-buyer with a deal running", false, 600, -1, false, true},
        {"buyer due a new deal", true, 0, 5, true, false},
        {"buyer whose deal runs", true, 600, -1, false, false},
        {"buyer not yet due", true, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        ServerData::getInstance()->clearSentCallsForTest();
        record()->setBoolForKey("is_buyer", c.buyer);
        record()->setStringForKey("deal_product_id", "3");
        record()->setStringForKey("deal_reward_chips", "900000");
        user()->deal_remaining_seconds = c.remaining;
        user()->deal_reflush_remaining_seconds = c.reflush;
        // The flag starts true where a deal should start, so the start has to clear it. Elsewhere
        // it starts false: two of those cases must set it, and the buyer whose deal runs must
        // leave it alone.
        app->setDealShownInSession(c.starts);
        deal()->setCanSetDeal(false);
        deal()->setDealData(5);
        EXPECT_EQ(deal()->getCanSetDeal(), c.starts) << c.name;
        EXPECT_EQ(app->getDealShownInSession(), c.offeredAfter) << c.name;
        const std::vector<ServerData::SentCall> sent = calls("updateDealActive");
        ASSERT_EQ(sent.size(), c.starts ? 1u : 0u) << c.name;
        if (!c.starts) continue;
        EXPECT_EQ(user()->deal_remaining_seconds, 1800) << c.name;
        EXPECT_EQ(user()->deal_reflush_remaining_seconds, -1) << c.name;
        // The call repeats the new 1800 seconds as text, then the product and chips stored in the
        // record above.
        EXPECT_EQ(sent[0].args, (std::vector<std::string>{"1800", "3", "900000", "1"})) << c.name;
    }
}

// Without the server's picture the packaged deal is sold; a product the store does not sell
// gives it too.
TEST_F(ZXKDealTest, TheRefreshTakesTheServersDealOnlyWithItsPicture) {
    struct Case {
        const char* name;
        bool buyer;
        const char* image;
        int product;
        const char* storedProduct;
        const char* storedCoins;
    };
    // Product and coins are taken together or not at all. Products 5 and 6 are accepted with the
    // server's 777 coins, while 7 and -1 fall back to the packaged pair: 2 with 440000 for a
    // non-buyer, 4 with 1500000 for a buyer.
    const Case cases[] = {
        {"non-buyer, packaged", false, "", 5, "2", "440000"},
        {"buyer, packaged", true, "", 5, "4", "1500000"},
        {"non-buyer, server's", false, "http://pictures/nb.png", 5, "5", "777"},
        {"buyer, server's", true, "http://pictures/b.png", 6, "6", "777"},
        {"server's product unsold", false, "http://pictures/nb.png", 7, "2", "440000"},
        {"server's product negative", true, "http://pictures/b.png", -1, "4", "1500000"},
    };
    ServerData* server = ServerData::getInstance();
    for (const Case& c : cases) {
        // A new transport for each case makes the count of exchanges start from zero.
        script = engine::network::ScriptedTransport::install();
        record()->setBoolForKey("is_buyer", c.buyer);
        // The picture goes to the shopper's own kind and the other kind gets none, so reading the
        // wrong one would give the packaged deal and no request.
        server->setserver_deal_buyer_image(c.buyer ? c.image : "");
        server->setserver_deal_nonbuyer_image(c.buyer ? "" : c.image);
        server->setserver_deal_buyer_product(c.product);
        server->setserver_deal_nonbuyer_product(c.product);
        server->setserver_deal_buyer_coins(777);
        server->setserver_deal_nonbuyer_coins(777);
        deal()->setDealData(0);
        EXPECT_EQ(record()->getStringForKey("deal_product_id"), c.storedProduct) << c.name;
        EXPECT_EQ(record()->getStringForKey("deal_reward_chips"), c.storedCoins) << c.name;
        // The request depends on the picture's address alone: the last two cases still fetch it
        // although their product is refused.
        const bool fetched = *c.image != '\0';
        ASSERT_EQ(script->exchanges().size(), fetched ? 1u : 0u) << c.name;
        if (fetched) {
            EXPECT_EQ(script->exchanges()[0].url, c.image) << c.name;
        }
        ZXKDeal::destroyInstance();
    }
}

TEST_F(ZXKDealTest, TheDownloadedPictureBecomesTheBackground) {
    ServerData::getInstance()->setserver_deal_nonbuyer_image("http://pictures/nb.png");
    ServerData::getInstance()->setserver_deal_nonbuyer_product(3);
    deal()->setDealData(0);
    // The answer is queued before delivery, and the frame after it lets the reply reach the deal
    // before the texture is read.
    script->queueResponse(200, kPng);
    script->deliverAll();
    frame();
    ASSERT_NE(deal()->getDownloadedTexture(), nullptr);
    user()->deal_remaining_seconds = 600;
    ASSERT_TRUE(deal()->flushDeal(true));
    EXPECT_TRUE(deal()->getUsesDownloadedImage());
    EXPECT_EQ(record()->getStringForKey("deal_product_id"), "3");
    ASSERT_NE(deal()->dealPanel, nullptr);
    EXPECT_NE(findItem(deal()->dealPanel, ZXKDeal::CLOSE_BUTTON_TAG), nullptr);
    EXPECT_NE(findItem(deal()->dealPanel, ZXKDeal::BUY_BUTTON_TAG), nullptr);
}

TEST_F(ZXKDealTest, AFailedDownloadKeepsThePackagedBackground) {
    ServerData::getInstance()->setserver_deal_nonbuyer_image("http://pictures/nb.png");
    deal()->setDealData(0);
    script->queueResponse(404, "no such picture");
    script->deliverAll();
    frame();
    EXPECT_EQ(deal()->getDownloadedTexture(), nullptr);
    // A failed download does not stop the deal from showing; it uses the packaged background
    // instead.
    ASSERT_TRUE(deal()->flushDeal(true));
    EXPECT_FALSE(deal()->getUsesDownloadedImage());
    EXPECT_EQ(record()->getStringForKey("deal_product_id"), "2");
}

TEST_F(ZXKDealTest, UnforcedShowingsAreCountedForcedOnesAreNot) {
    user()->deal_remaining_seconds = 600;
    deal()->setDealData(0);
    EXPECT_TRUE(deal()->getCanSetDeal());
    EXPECT_TRUE(deal()->flushDeal(true));
    // The first unforced showing raises the count to 1 and the second is refused, which also marks
    // the deal as off screen. A forced one still succeeds after that and puts the mark back.
    EXPECT_TRUE(deal()->flushDeal(false));
    EXPECT_EQ(deal()->getOfferSessionCount(), 1);
    EXPECT_FALSE(deal()->flushDeal(false));
    EXPECT_FALSE(deal()->getDealOnScreen());
    EXPECT_TRUE(deal()->flushDeal(true));
    EXPECT_TRUE(deal()->getDealOnScreen());
}

TEST(ZXKDealTimeString, ShowsMinutesAndSecondsOfTheHour) {
    EXPECT_EQ(ZXKDeal::getTimeString(65), "01:05");
    EXPECT_EQ(ZXKDeal::getTimeString(1800), "30:00");
    // Whole hours are dropped: 3600 seconds are 60 minutes, which show as 00.
    EXPECT_EQ(ZXKDeal::getTimeString(3600), "00:00");
    EXPECT_EQ(ZXKDeal::getTimeString(9), "00:09");
}

TEST_F(ZXKDealTest, TheStatusShowsOnlyWhileADealRuns) {
    // Both ends of the range count as running, so 1 and 1800 give a text, while 0 and 1801 give an
    // empty one.
    for (int64_t left : {0, 1, 1800, 1801}) {
        user()->deal_remaining_seconds = left;
        EXPECT_EQ(deal()->getDealStatus().empty(), left < 1 || left > 1800) << left;
    }
}

TEST_F(ZXKDealTest, TheCountdownShowsTheTimeLeft) {
    // 754 seconds are 12 times 60 plus 34.
    user()->deal_remaining_seconds = 754;
    dealOnLobby();
    frame();
    ASSERT_NE(deal()->getTimerLabel(), nullptr);
    EXPECT_EQ(deal()->getTimerLabel()->getString(), "12:34");
}

// The countdown's end closes the open popup once, and the next step resets the deal.
TEST_F(ZXKDealTest, TheCountdownsEndClosesTheOpenPopupOnce) {
    user()->deal_remaining_seconds = 5;
    PopUpTestLobby* lobby = dealOnLobby();
    popUps()->popupQueue = {POPUP_DEAL, 2601};
    frame();
    // The time is set to zero directly instead of being played out, so the next frame's countdown
    // step finds the deal over.
    user()->deal_remaining_seconds = 0;
    frame();
    EXPECT_TRUE(deal()->isClosing());
    EXPECT_FALSE(deal()->getDealOnScreen());
    // The queue went on past the deal once.
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{2601}));
    EXPECT_NE(lobby->getChildByTag(2601), nullptr);
    // A second close would add another action to the node. Two more frames at zero must leave the
    // count no higher than it is now.
    const size_t actions = deal()->getNumberOfRunningActions();
    frame();
    frame();
    EXPECT_LE(deal()->getNumberOfRunningActions(), actions);
    EXPECT_FALSE(deal()->isCountingDown());
    EXPECT_FALSE(deal()->getCanSetDeal());
    advance(0.25);
    EXPECT_EQ(deal()->getParent(), nullptr);
    // The end of the countdown discards the panel, while the close button in a lobby keeps it.
    EXPECT_EQ(deal()->dealPanel, nullptr);
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{2601}));
}

TEST_F(ZXKDealTest, HidingTwiceClosesOnceAndKeepsTheWiderDiscard) {
    user()->deal_remaining_seconds = 600;
    dealOnLobby();
    frame();
    app->dealHiding(false);
    const size_t actions = deal()->getNumberOfRunningActions();
    // The second call adds no action to the close already under way, but its request to discard
    // the panel still counts, so the panel is gone when the close ends.
    app->dealHiding(true);
    EXPECT_EQ(deal()->getNumberOfRunningActions(), actions);
    advance(0.25);
    EXPECT_EQ(deal()->getParent(), nullptr);
    EXPECT_EQ(deal()->dealPanel, nullptr);
    EXPECT_FALSE(deal()->isClosing());
}

TEST_F(ZXKDealTest, TheBuyButtonBuysTheDealsProductOnItsPage) {
    user()->deal_remaining_seconds = 600;
    record()->setBoolForKey("is_buyer", true);
    PopUpTestLobby* lobby = dealOnLobby();
    IAPHandler::getInstance()->attachTo(lobby);
    ASSERT_TRUE(press(deal()->dealPanel, ZXKDeal::BUY_BUTTON_TAG));
    EXPECT_TRUE(deal()->getPurchaseInitiatedFromDeal());
    EXPECT_EQ(record()->getIntegerForKey("inApp_Type"), PurchaseDetails::inAppType(161));
    // The type is recorded as soon as the button is pressed, but the product and page are read
    // after this wait.
    advance(1.1);
    EXPECT_EQ(PurchaseDetails::getInstance()->getProductId(), 105);
    EXPECT_EQ(PurchaseDetails::getInstance()->getPageId(), 161);
}

TEST_F(ZXKDealTest, TheCloseInTheLobbyLetsTheQueueGoOnAndKeepsThePanel) {
    user()->deal_remaining_seconds = 600;
    PopUpTestLobby* lobby = dealOnLobby();
    popUps()->popupQueue = {POPUP_DEAL, 2601};
    lobby->setShowingScreen(true);
    // Set by hand so that the check after the press proves that closing clears it.
    deal()->setPurchaseInitiatedFromDeal(true);
    engine::Sprite* panel = deal()->dealPanel;
    ASSERT_TRUE(press(panel, ZXKDeal::CLOSE_BUTTON_TAG));
    EXPECT_FALSE(deal()->getPurchaseInitiatedFromDeal());
    // The queue moves on with the press itself, before the closing animation has run.
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{2601}));
    EXPECT_NE(lobby->getChildByTag(2601), nullptr);
    advance(0.25);
    EXPECT_EQ(lobby->getChildByTag(POPUP_DEAL), nullptr);
    // The same panel must survive the close, so the pointer is compared, not just checked for
    // null.
    EXPECT_EQ(deal()->dealPanel, panel);
}

// Opened from the out-of-coins popup for a non-buyer, the deal's close in a machine offers the
// out-of-credit video.
TEST_F(ZXKDealTest, TheCloseInAMachineOffersTheVideoWhenAsked) {
    for (bool asked : {false, true}) {
        engine::Layer* machine = runMachine();
        user()->deal_remaining_seconds = 600;
        AdvertiseHandler* ads = AdvertiseHandler::getInstance();
        ads->setserver_reward_videos_outofcredits("A");
        // A video is loaded and none is pending, so a pending one after the press can come only
        // from the close.
        ads->outOfCreditVideoLoaded = true;
        ads->outOfCreditVideoPending = false;
        ASSERT_TRUE(deal()->flushDeal(true));
        machine->addChild(deal(), 10, POPUP_DEAL);
        deal()->offerVideoOnClose = asked;
        ASSERT_TRUE(press(deal()->dealPanel, ZXKDeal::CLOSE_BUTTON_TAG));
        EXPECT_EQ(ads->outOfCreditVideoPending, asked) << asked;
        // The request serves one close: it is false afterwards whether or not it was set.
        EXPECT_FALSE(deal()->offerVideoOnClose);
        // The close is given time to finish before the deal is destroyed. The next pass then
        // builds its deal and popups afresh for a new machine.
        advance(0.25);
        ZXKDeal::destroyInstance();
        PopUps::destroyInstance();
    }
}
