#include "store/SpecialOffers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/StorePopUpsTestBase.h"

namespace {

using Queue = std::vector<int>;

class SpecialOffersKeys : public testing_support::StorePopUpsTestBase {};

}  // namespace

// A key closes the offer as its close button does: the queue shows its next popup.
TEST_F(SpecialOffersKeys, AnyKeyClosesItAndTheQueueMovesOn) {
    for (engine::KeyCode key : {engine::KeyCode::KEY_BACK, engine::KeyCode::KEY_SPACE}) {
        testing_support::PopUpTestLobby* lobby = runLobby();
        popUps()->popupQueue = {POPUP_SPECIAL_OFFER, POPUP_PRIVACY_POLICY};
        popUps()->showPopUpAccToIndex(POPUP_SPECIAL_OFFER);
        ASSERT_NE(lobby->getChildByTag(POPUP_SPECIAL_OFFER), nullptr);
        director()->getEventDispatcher()->dispatchKeyReleased(key);
        EXPECT_EQ(lobby->getChildByTag(POPUP_SPECIAL_OFFER), nullptr) << static_cast<int>(key);
        EXPECT_EQ(popUps()->popupQueue, Queue{POPUP_PRIVACY_POLICY}) << static_cast<int>(key);
        EXPECT_NE(lobby->getChildByTag(POPUP_PRIVACY_POLICY), nullptr) << static_cast<int>(key);
    }
}

TEST_F(SpecialOffersKeys, ThreePacksBuyFromThePageAndTheTriplePageCountsDown) {
    testing_support::PopUpTestLobby* lobby = runLobby();
    frame();
    SpecialOffers* offer = SpecialOffers::create(160);
    lobby->addChild(offer, 75, POPUP_SPECIAL_OFFER);
    ASSERT_NE(offer->getCountdown(), nullptr);
    EXPECT_EQ(offer->getCountdown()->getTextColor(), engine::Color4B(254, 228, 70, 255));
    engine::Node* first = offer->getMenu()->getChildByTag(107);
    engine::Node* last = offer->getMenu()->getChildByTag(105);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(offer->getMenu()->getChildByTag(104), nullptr);
    static_cast<engine::MenuItem*>(offer->getMenu()->getChildByTag(106))->activate();
    EXPECT_NE(scene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("inApp_Type"), 8);
    EXPECT_EQ(SpecialOffers::create(158)->getCountdown(), nullptr);
}
