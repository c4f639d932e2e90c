/*
 * Takes a verified purchase through the real success popup: the handler's credit opens it over the
 * lobby, its labels show coins, bonus and total, and its OK button pays them. The account is
 * watched through a subscription, which shows when the chips change as well as by how much.
 */
#include "store/PurchaseSuccessPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ChipsAccount.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "store/PurchaseDetails.h"
#include "tests/support/StorePopUpsTestBase.h"

namespace {

class PurchaseSuccessPopupTest : public testing_support::StorePopUpsTestBase {};

}  // namespace

// The verified credit opens the popup over the lobby; OK credits coins and bonus once.
TEST_F(PurchaseSuccessPopupTest, ShowsTheAmountsAndOkCreditsThemOnce) {
    testing_support::PopUpTestLobby* lobby = runLobby();
    frame();
    // The balance is set before the subscription starts, so changes records nothing but the
    // credit.
    GameManager::getInstance()->setChips(100000, ChipsSource::Set);
    std::vector<ChipsChange> changes;
    auto listening = GameManager::getInstance()->chipsAccount().subscribe(
        [&changes](const ChipsChange& change) { changes.push_back(change); });

    // Has to come before setSuccessFulPop(): a handler without a popup to show pays the credit
    // immediately.
    PurchaseSuccessPopup::install();
    IAPHandler* handler = IAPHandler::getInstance();
    PurchaseDetails::getInstance()->setPurchaseDetails(103, 152);
    uint64_t coins = PurchaseDetails::getInstance()->getChips();
    ASSERT_EQ(coins, 80000u);
    handler->setSuccessFulPop(8000, false);

    PurchaseSuccessPopup* popup = nullptr;
    for (engine::Node* child : lobby->getChildren()) {
        if (auto* found = dynamic_cast<PurchaseSuccessPopup*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), PurchaseSuccessPopup::kPopupZ);
    EXPECT_EQ(popup->getCoinsLabel()->getString(), "80,000");
    EXPECT_EQ(popup->getBonusLabel()->getString(), "8,000");
    // The total is written without the thousands separator that the other two labels have.
    EXPECT_EQ(popup->getTotalLabel()->getString(), "88000");
    EXPECT_TRUE(changes.empty());  // nothing on the device before OK

    popup->getOkButton()->activate();
    // 100000 + 80000 + 8000 = 188000, reported as one change and not as separate ones for coins
    // and bonus.
    EXPECT_EQ(GameManager::getInstance()->getChips(), 188000u);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].source, ChipsSource::Purchase);
    handler->menuCB2();  // a second OK pays nothing
    EXPECT_EQ(changes.size(), 1u);
}
