#include "store/BuyPages.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/StorePopUpsTestBase.h"

namespace {

class BuyPagesTest : public testing_support::StorePopUpsTestBase {
  protected:
    BuyPages* open(int page) {
        runLobby();
        frame();
        BuyPages* store = BuyPages::create(page);
        scene()->addChild(store, 400, 2618);
        return store;
    }
    engine::MenuItem* item(BuyPages* store, int tag) {
        return static_cast<engine::MenuItem*>(
            store->getBackground()->getChildren().at(0)->getChildByTag(tag));
    }
};

}  // namespace

TEST_F(BuyPagesTest, SevenPacksLowestFirstAndTheCountdownOnlyOnTheTriplePage) {
    BuyPages* store = open(154);
    EXPECT_EQ(store->getCountdown(), nullptr);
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
    settings->setIntegerForKey("inApp_Type", -1);
    item(store, 105)->activate();
    EXPECT_NE(scene()->getChildByTag(IAPHandler::kBusyOverlayTag), nullptr);
    EXPECT_EQ(settings->getIntegerForKey("inApp_Type"), 0);  // the coin store's kind

    settings->setIntegerForKey("inApp_Type", -1);
    item(store, 103)->activate();  // under the overlay
    EXPECT_EQ(settings->getIntegerForKey("inApp_Type"), -1);
}

TEST_F(BuyPagesTest, CloseRemovesThePage) {
    BuyPages* store = open(154);
    item(store, BuyPages::kCloseTag)->activate();
    EXPECT_EQ(scene()->getChildByTag(2618), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
}
