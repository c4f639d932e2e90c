#include "store/SpecialOffers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

using Queue = std::vector<int>;

class SpecialOffersKeys : public testing_support::PopUpsTestBase {};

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
