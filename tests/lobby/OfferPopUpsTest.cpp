/*
 * Plays the attribution offer through against a scripted server. checkAndAssignOffer sends the
 * stored offer id for verification, the reply brings up the success or the failure popup, and the
 * collect button sends a second request whose reply credits the coins. Between the steps the tests
 * look at the loader, the keyboard, the queue and the stored id. A settled offer, paid or refused,
 * is forgotten; after any other reply it stays stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/AssetCatalog.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"
#include "tests/support/PopUpTestLobby.h"
#include "tests/support/ServerRequestTest.h"

namespace {

using testing_support::PopUpTestLobby;

// The attribution offer against a scripted server, over a test lobby.
class OfferPopUps : public testing_support::ServerRequestTest {
  protected:
    // Sets up all that an offer request needs: a login, a running lobby and a stored offer id. The
    // chips start at 1000, the base for the sums in the tests.
    void SetUp() override {
        ServerRequestTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        server->isLoggedIn = true;
        lobby = PopUpTestLobby::run();
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        engine::UserDefault::getInstance()->setStringForKey("offer_id", "o1");
    }
    // The order matters: the scene goes first, while the singletons and the app its nodes may use
    // still exist, and the base class comes last.
    void TearDown() override {
        director()->reset();
        destroySingletons();
        delete app;
        ServerRequestTest::TearDown();
    }
    PopUps* popUps() { return PopUps::getInstance(); }
    // Looks at direct children of the running scene and gives null when none has the tag.
    engine::Node* onScene(int tag) { return director()->getRunningScene()->getChildByTag(tag); }
    // Searches the whole popup for the collect button, which carries the close button's tag, and
    // activates it. The success popup must be on the scene, because find() uses the node without a
    // null test. A failed ASSERT leaves just this helper, not the calling test.
    void pressCollect() {
        engine::MenuItem* collect = nullptr;
        // Held in a std::function, since the lambda has to call itself by name.
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                auto* item = dynamic_cast<engine::MenuItem*>(child);
                if (item && item->getTag() == CLOSE_BUTTON_TAG) collect = item;
                find(child);
            }
        };
        find(onScene(POPUP_OFFER_SUCCESS));
        ASSERT_NE(collect, nullptr);
        collect->activate();
    }
    std::string storedOffer() {
        return engine::UserDefault::getInstance()->getStringForKey("offer_id");
    }

    GameApplication* app = nullptr;
    PopUpTestLobby* lobby = nullptr;
};

}  // namespace

TEST_F(OfferPopUps, AVerifiedOfferShowsItsCoinsAndTheCollectCreditsThem) {
    popUps()->checkAndAssignOffer(nullptr, engine::Value());
    // While the reply is awaited the loader is up, the lobby counts as showing a screen and the
    // back key is off.
    EXPECT_NE(popUps()->loaderNode, nullptr);
    EXPECT_TRUE(lobby->getShowingScreen());
    EXPECT_FALSE(lobby->keyboardEnabled);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].path, "game/user/offer/verify");
    answer(R"({"result":1,"coins":2500})");
    EXPECT_EQ(popUps()->loaderNode, nullptr);
    ASSERT_NE(onScene(POPUP_OFFER_SUCCESS), nullptr);
    // The amount is kept here from the verify reply until the collect.
    EXPECT_DOUBLE_EQ(server->offerRewardCoins, 2500);

    pressCollect();
    EXPECT_NE(popUps()->loaderNode, nullptr);
    EXPECT_EQ(received().back().path, "game/user/offer/collect");
    // This reply names no amount, so the credit must come from the verified one: 1000 + 2500 =
    // 3500.
    answer(R"({"result":1})");
    EXPECT_EQ(onScene(POPUP_OFFER_SUCCESS), nullptr);
    EXPECT_EQ(popUps()->loaderNode, nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 3500u);
    // The offer has to go from both places, the server object and the stored settings.
    EXPECT_TRUE(server->lastOfferId.empty());
    EXPECT_EQ(storedOffer(), "");
    EXPECT_TRUE(lobby->keyboardEnabled);
}

TEST_F(OfferPopUps, ARefusedOfferShowsTheServersWordsAndForgetsTheOffer) {
    // The queued id stands for a popup already up. The failure must line up behind it.
    popUps()->popupQueue = {POPUP_PRIVACY_POLICY};
    popUps()->checkAndAssignOffer(nullptr, engine::Value());
    EXPECT_EQ(popUps()->loaderNode, nullptr);  // a queued popup is up: no loader
    answer(R"({"result":2,"message":"Already used"})");
    EXPECT_EQ(storedOffer(), "");
    EXPECT_TRUE(server->lastOfferId.empty());
    // Kind 1 marks a refusal at the verify step; a refusal at the collect gives 2.
    EXPECT_EQ(popUps()->offerFailureKind, 1);
    EXPECT_EQ(popUps()->offerMessage, "Already used");
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{POPUP_PRIVACY_POLICY, POPUP_OFFER_FAILURE}));
}

TEST_F(OfferPopUps, AFailedExchangeGivesInputBackAndKeepsTheOfferForNextTime) {
    popUps()->checkAndAssignOffer(nullptr, engine::Value());
    // The exchange itself fails here, which says nothing about the offer, so the id stays and can
    // be sent again.
    answerFailure();
    EXPECT_EQ(onScene(POPUP_OFFER_SUCCESS), nullptr);
    EXPECT_EQ(popUps()->loaderNode, nullptr);
    EXPECT_FALSE(lobby->getShowingScreen());
    EXPECT_TRUE(lobby->keyboardEnabled);
    EXPECT_EQ(storedOffer(), "o1");
}

TEST_F(OfferPopUps, NothingIsAskedWithoutAnOfferALoginOrTheLobbysOverlay) {
    struct Case {
        const char* offer;
        bool loggedIn, overlay;
    };
    // Each row lacks exactly one of the three conditions, and that alone must stop the request
    // without locking any input.
    const Case cases[] = {{"", true, true}, {"o1", false, true}, {"o1", true, false}};
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("offer_id", c.offer);
        server->isLoggedIn = c.loggedIn;
        lobby->dimOverlay = c.overlay;
        popUps()->checkAndAssignOffer(nullptr, engine::Value());
        EXPECT_TRUE(received().empty()) << c.offer << c.loggedIn << c.overlay;
        EXPECT_FALSE(lobby->getShowingScreen());
        EXPECT_TRUE(lobby->keyboardEnabled);
    }
}

// Each verify reply: what shows, what stays stored, nothing credited yet.
TEST_F(OfferPopUps, EachVerifyReplyLeadsToItsPopupAndStoredOffer) {
    struct Case {
        const char* reply;
        int shown;  // the popup on the scene, 0 for none
        const char* stored;
    };
    // Success needs a coin count above 0; a missing count or 0 shows nothing. Just a result of 2
    // forgets the offer, while an unknown result or a null reply keeps it.
    const Case cases[] = {
        {R"({"result":1,"coins":2500})", POPUP_OFFER_SUCCESS, "o1"},
        {R"({"result":1})", 0, "o1"},
        {R"({"result":1,"coins":0})", 0, "o1"},
        {R"({"result":2,"message":"Used"})", POPUP_OFFER_FAILURE, ""},
        {R"({"result":5})", 0, "o1"},
        {"null", 0, "o1"},
    };
    for (const Case& c : cases) {
        // The refused row empties the stored id, and without an id the next row would send
        // nothing.
        engine::UserDefault::getInstance()->setStringForKey("offer_id", "o1");
        // An id left by an earlier row would make the new popup wait in the queue instead of
        // showing.
        popUps()->popupQueue.clear();
        popUps()->checkAndAssignOffer(nullptr, engine::Value());
        answer(c.reply);
        for (int tag : {POPUP_OFFER_SUCCESS, POPUP_OFFER_FAILURE})
            EXPECT_EQ(onScene(tag) != nullptr, tag == c.shown) << c.reply << " " << tag;
        EXPECT_EQ(storedOffer(), c.stored) << c.reply;
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u) << c.reply;
        EXPECT_EQ(popUps()->loaderNode, nullptr);
        // With a popup open the keyboard state is left untested; with none, input must be back.
        if (c.shown == 0) {
            EXPECT_TRUE(lobby->keyboardEnabled) << c.reply;
        }
        // No button is pressed in this test, so the popups are taken off by hand before the next
        // row.
        PopUpFrame::removeFromRunningScene(POPUP_OFFER_SUCCESS);
        PopUpFrame::removeFromRunningScene(POPUP_OFFER_FAILURE);
    }
}

// Each collect reply after a verified offer of 2,500: the credit, the stored offer, the
// failure popup.
TEST_F(OfferPopUps, EachCollectReplyCreditsOrRefusesOnce) {
    struct Case {
        const char* reply;
        uint64_t credited;
        const char* stored;
        bool failure;
    };
    // Result 1 pays and forgets, 2 pays nothing and forgets, anything else pays nothing and keeps
    // the id.
    const Case cases[] = {
        {R"({"result":1})", 2500, "", false},
        {R"({"result":2,"message":"Collected already"})", 0, "", true},
        {R"({"result":7})", 0, "o1", false},
        {"null", 0, "o1", false},
    };
    for (const Case& c : cases) {
        // Starting again from 1000 lets each row expect 1000 plus its own credit, 3500 for the
        // first.
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        engine::UserDefault::getInstance()->setStringForKey("offer_id", "o1");
        popUps()->popupQueue.clear();
        popUps()->checkAndAssignOffer(nullptr, engine::Value());
        // Every row first gets a verified offer; what differs is the reply to the collect.
        answer(R"({"result":1,"coins":2500})");
        ASSERT_NE(onScene(POPUP_OFFER_SUCCESS), nullptr) << c.reply;
        pressCollect();
        answer(c.reply);
        // The success popup closes whatever the reply says.
        EXPECT_EQ(onScene(POPUP_OFFER_SUCCESS), nullptr) << c.reply;
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000u + c.credited) << c.reply;
        EXPECT_EQ(storedOffer(), c.stored) << c.reply;
        EXPECT_EQ(onScene(POPUP_OFFER_FAILURE) != nullptr, c.failure) << c.reply;
        if (c.failure) {
            EXPECT_EQ(popUps()->offerMessage, "Collected already");
            EXPECT_EQ(popUps()->offerFailureKind, 2);
            // Closes the failure popup, so that the next row does not find it still on the scene.
            popUps()->offerFailureOkCB();
        }
        EXPECT_EQ(popUps()->loaderNode, nullptr);
        // The credit's report to the server is answered, its flight lands.
        if (c.credited > 0) answer(R"({"result":1})");
        advance(3);
    }
}

// The server's words shrink with their length.
TEST_F(OfferPopUps, TheFailureTextScalesWithItsLength) {
    // The pairs sit on both sides of each limit: up to 20 characters full size, 21 to 39 at 0.8,
    // 40 to 69 at 0.7, from 70 on 0.4.
    const std::pair<size_t, float> cases[] = {{20, 1.0f}, {21, 0.8f}, {39, 0.8f},
                                              {40, 0.7f}, {69, 0.7f}, {70, 0.4f}};
    for (const auto& c : cases) {
        popUps()->offerMessage = std::string(c.first, 'x');
        popUps()->setOfferFilurePopUp();
        engine::Node* popup = onScene(POPUP_OFFER_FAILURE);
        ASSERT_NE(popup, nullptr);
        engine::Label* found = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child);
                // Matching the full text also shows that a long message is not cut, just made
                // smaller.
                if (label && label->getString() == popUps()->offerMessage) found = label;
                find(child);
            }
        };
        find(popup);
        ASSERT_NE(found, nullptr) << c.first;
        EXPECT_FLOAT_EQ(found->getScale(), c.second) << c.first;
        // Takes this popup away, or the next length could find the old one under the same tag.
        popUps()->offerFailureOkCB();
    }
}
