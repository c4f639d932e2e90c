#include <gtest/gtest.h>

#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/AssetCatalog.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "lobby/PopUps.h"
#include "tests/support/PopUpTestLobby.h"
#include "tests/support/ServerRequestTest.h"

namespace {

using testing_support::PopUpTestLobby;

// The attribution offer against a scripted server, over a test lobby.
class OfferPopUps : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        server->isLoggedIn = true;
        lobby = PopUpTestLobby::run();
        GameManager::getInstance()->setChips(1000, ChipsSource::Set);
        engine::UserDefault::getInstance()->setStringForKey("offer_id", "o1");
    }
    void TearDown() override {
        director()->reset();
        destroySingletons();
        delete app;
        ServerRequestTest::TearDown();
    }
    PopUps* popUps() { return PopUps::getInstance(); }
    engine::Node* onScene(int tag) { return director()->getRunningScene()->getChildByTag(tag); }
    void pressCollect() {
        engine::MenuItem* collect = nullptr;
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
    EXPECT_NE(popUps()->loaderNode, nullptr);
    EXPECT_TRUE(lobby->getShowingScreen());
    EXPECT_FALSE(lobby->keyboardEnabled);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].path, "game/user/offer/verify");
    answer(R"({"result":1,"coins":2500})");
    EXPECT_EQ(popUps()->loaderNode, nullptr);
    ASSERT_NE(onScene(POPUP_OFFER_SUCCESS), nullptr);
    EXPECT_DOUBLE_EQ(server->offerRewardCoins, 2500);

    pressCollect();
    EXPECT_NE(popUps()->loaderNode, nullptr);
    EXPECT_EQ(received().back().path, "game/user/offer/collect");
    answer(R"({"result":1})");
    EXPECT_EQ(onScene(POPUP_OFFER_SUCCESS), nullptr);
    EXPECT_EQ(popUps()->loaderNode, nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 3500u);
    EXPECT_TRUE(server->lastOfferId.empty());
    EXPECT_EQ(storedOffer(), "");
    EXPECT_TRUE(lobby->keyboardEnabled);
}

TEST_F(OfferPopUps, ARefusedOfferShowsTheServersWordsAndForgetsTheOffer) {
    popUps()->popupQueue = {POPUP_PRIVACY_POLICY};
    popUps()->checkAndAssignOffer(nullptr, engine::Value());
    EXPECT_EQ(popUps()->loaderNode, nullptr);  // a queued popup is up: no loader
    answer(R"({"result":2,"message":"Already used"})");
    EXPECT_EQ(storedOffer(), "");
    EXPECT_TRUE(server->lastOfferId.empty());
    EXPECT_EQ(popUps()->offerFailureKind, 1);
    EXPECT_EQ(popUps()->offerMessage, "Already used");
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{POPUP_PRIVACY_POLICY, POPUP_OFFER_FAILURE}));
}

TEST_F(OfferPopUps, AFailedExchangeGivesInputBackAndKeepsTheOfferForNextTime) {
    popUps()->checkAndAssignOffer(nullptr, engine::Value());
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
