/*
 * Shows the special-offer popup in a lobby and over a machine, closes it by key or by close
 * button, and checks what the close hands back. The popup is a child of the layer under it, found
 * by its tag, while the popup queue is held by the PopUps singleton. Each closing test fills the
 * queue first, opens the offer, closes it, then reads the queue and the layer. One further test
 * covers the pack buttons and the countdown, which depend on the number given to create.
 */
#include "store/SpecialOffers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/MachineSceneTest.h"
#include "tests/support/StorePopUpsTestBase.h"

namespace {

using Queue = std::vector<int>;

class OfferPageKeys : public testing_support::StorePopUpsTestBase {};

}  // namespace

// A key closes the offer as its close button does: the queue shows its next popup.
TEST_F(OfferPageKeys, AnyKeyClosesItAndTheQueueMovesOn) {
    // Two unrelated keys stand for any key. A lobby is run again for each, because the first pass
    // leaves the privacy popup showing.
    for (engine::KeyCode key : {engine::KeyCode::KEY_BACK, engine::KeyCode::KEY_SPACE}) {
        testing_support::PopUpTestLobby* lobby = runLobby();
        // The popup on show stays at the head of the queue until it closes. So {offer, privacy
        // policy} becomes {privacy policy}, and that entry remains while its popup is up.
        popUps()->popupQueue = {POPUP_SPECIAL_OFFER, POPUP_PRIVACY_POLICY};
        popUps()->showPopUpAccToIndex(POPUP_SPECIAL_OFFER);
        ASSERT_NE(lobby->getChildByTag(POPUP_SPECIAL_OFFER), nullptr);
        director()->getEventDispatcher()->dispatchKeyReleased(key);
        // No frame runs between the key and these checks, so the removal and the next popup must
        // both happen inside the dispatch.
        EXPECT_EQ(lobby->getChildByTag(POPUP_SPECIAL_OFFER), nullptr) << static_cast<int>(key);
        EXPECT_EQ(popUps()->popupQueue, Queue{POPUP_PRIVACY_POLICY}) << static_cast<int>(key);
        EXPECT_NE(lobby->getChildByTag(POPUP_PRIVACY_POLICY), nullptr) << static_cast<int>(key);
    }
}

TEST_F(OfferPageKeys, ThreePacksBuyFromThePageAndTheTriplePageCountsDown) {
    testing_support::PopUpTestLobby* lobby = runLobby();
    frame();
    SpecialOffers* offer = SpecialOffers::create(160);
    lobby->addChild(offer, 75, POPUP_SPECIAL_OFFER);
    ASSERT_NE(offer->getCountdown(), nullptr);
    EXPECT_EQ(offer->getCountdown()->getTextColor(), engine::Color4B(254, 228, 70, 255));
    // The pack buttons carry the tags 105 to 107, and the null at 104 shows that the row stops
    // there.
    engine::Node* first = offer->getMenu()->getChildByTag(107);
    engine::Node* last = offer->getMenu()->getChildByTag(105);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(offer->getMenu()->getChildByTag(104), nullptr);
    // The middle pack is activated directly, without a touch. The busy overlay is looked up on the
    // scene, not on the lobby, and must be there at once.
    static_cast<engine::MenuItem*>(offer->getMenu()->getChildByTag(106))->activate();
    EXPECT_NE(scene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("inApp_Type"), 8);
    // The page is not added to any layer, so a countdown would have to come from create itself:
    // 160 has one, 158 has none.
    EXPECT_EQ(SpecialOffers::create(158)->getCountdown(), nullptr);
}

// The close button closes after its animation, gives the lobby its input back and advances
// the queue; a key does the same at once.
TEST_F(OfferPageKeys, TheCloseButtonAndAKeyBothGiveTheLobbyBack) {
    for (bool byKey : {false, true}) {
        testing_support::PopUpTestLobby* lobby = runLobby();
        engine::Menu* bar = engine::Menu::create();
        // The bar starts disabled so that finding it enabled at the end proves that the close did
        // it.
        bar->setEnabled(false);
        lobby->bottomMenu = bar;
        lobby->addChild(bar);
        popUps()->popupQueue = {POPUP_SPECIAL_OFFER};
        popUps()->showPopUpAccToIndex(POPUP_SPECIAL_OFFER);
        auto* offer = static_cast<SpecialOffers*>(lobby->getChildByTag(POPUP_SPECIAL_OFFER));
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(app->getshowingScreen());
        // The application and the lobby each hold a flag of this kind. Opening the popup set the
        // application's, while the lobby's is set by hand here, with its keyboard off, so the
        // close has something to undo.
        lobby->setShowingScreen(true);
        lobby->setKeyboardEnabled(false);
        frame();
        if (byKey) {
            director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
        } else {
            static_cast<engine::MenuItem*>(
                offer->getMenu()->getChildByTag(SpecialOffers::kCloseTag))
                ->activate();
            EXPECT_EQ(lobby->getChildByTag(POPUP_SPECIAL_OFFER), offer);  // the animation runs
            advance(0.2);
        }
        EXPECT_EQ(lobby->getChildByTag(POPUP_SPECIAL_OFFER), nullptr) << byKey;
        EXPECT_TRUE(popUps()->popupQueue.empty()) << byKey;
        EXPECT_FALSE(lobby->getShowingScreen()) << byKey;
        EXPECT_TRUE(bar->isEnabled()) << byKey;
        ASSERT_NE(lobby->keyboardListener, nullptr);
        // The keyboard gets extra time because it may come back later than the bar and the flag,
        // which are checked before this wait.
        advance(0.2);
        EXPECT_TRUE(lobby->keyboardListener->isEnabled()) << byKey;
        lobby->bottomMenu = nullptr;
    }
}

namespace {

class OfferPageInMachine : public testing_support::MachineSceneTest {
  protected:
    // Adds the two purchase singletons to those the base destroys, so their state does not pass to
    // the next test.
    void destroySingletons() override {
        MachineSceneTest::destroySingletons();
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
    }
};

}  // namespace

// Over a machine the offer sits higher and smaller; either close gives the machine its back key.
TEST_F(OfferPageInMachine, ItSitsHigherAndEitherCloseGivesTheMachineItsBackKey) {
    for (bool byKey : {false, true}) {
        testing_support::ProbeMachine* machine = openLoadedProbe();
        PopUps::getInstance()->popupQueue = {POPUP_SPECIAL_OFFER};
        PopUps::getInstance()->setupSpecialOfferPop(1);
        auto* offer = static_cast<SpecialOffers*>(machine->getChildByTag(POPUP_SPECIAL_OFFER));
        ASSERT_NE(offer, nullptr);
        advance(0.4);  // the opening scale
        // The height is relative to the page: one 1000 units high puts the background at 550.
        EXPECT_FLOAT_EQ(offer->getBackground()->getPositionY(),
                        0.55f * offer->getContentSize().height);
        EXPECT_FLOAT_EQ(offer->getBackground()->getScaleY(), 0.9f);
        machine->keyboardListener->setEnabled(false);
        if (byKey) {
            director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_SPACE);
        } else {
            static_cast<engine::MenuItem*>(
                offer->getMenu()->getChildByTag(SpecialOffers::kCloseTag))
                ->activate();
        }
        // Both ways of closing get the same wait here, so this test does not require the key to
        // close at once. The back key is checked 0.05 seconds later.
        advance(0.2);
        EXPECT_EQ(machine->getChildByTag(POPUP_SPECIAL_OFFER), nullptr) << byKey;
        EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty()) << byKey;
        advance(0.05);
        EXPECT_TRUE(machine->keyboardListener->isEnabled()) << byKey;
    }
}
