/*
 * Buys the paid grand wheel's spin through the purchase road and follows it to the payout. The
 * press on spin draws the segment and puts its coins on the wheel; the store's receipt and the
 * server's verdict then start the turn, the payout popup counts up, and the collect credits the
 * chips, removes the wheel and ends the offer. The helpers hold the waits between those steps, so
 * tests call them in the order of a purchase. Refused or unanswered purchases must leave the wheel
 * still and the balance at 5,000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/GrandWheelRules.h"
#include "engine/AssetCatalog.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "store/PurchaseDetails.h"
#include "tests/support/PopUpTestLobby.h"
#include "tests/support/PurchaseRoadTest.h"

namespace {

const char* const kVerified = "{\"result\":1}";
const char* const kRefused = "{\"result\":0}";

// The paid grand wheel in the lobby, bought through page 162 against the scripted server.
class GrandWheelPaidTest : public testing_support::PurchaseRoadTest {
  protected:
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        handler = IAPHandler::getInstance();
        lobby = testing_support::PopUpTestLobby::run();
        handler->attachTo(lobby);
        wheel = GrandWheelLayer::create(GrandWheelLayer::kPaidWheel, nullptr);
        lobby->addChild(wheel, 50, PAID_GRAND_WHEEL_TAG);
        GameManager::getInstance()->chipsAccount().setChips(5000, ChipsSource::Set);
        // With vip at 0 no bonus enters the sums. The popup queued next shows whether a collect or
        // a close ends the offer, as both must leave the queue empty.
        QMUserDefault::getInstance()->setIntegerForKey("vip", 0);
        PopUps::getInstance()->popupQueue = {POPUP_DAILY_WHEEL};
    }
    void TearDown() override {
        // The director is reset first, while the purchase road, the popups and the application
        // still exist; the base fixture goes last.
        director()->reset();
        destroyPurchaseRoad();
        PopUps::destroyInstance();
        delete app;
        PurchaseRoadTest::TearDown();
    }
    // The store's answer and the server's verdict on the purchase under way.
    void verify(const char* verdict) {
        // Answers a purchase that has already been started, with waits for the steps before and
        // after the verdict. The receipt is t-1, so a second purchase in one test brings its own
        // id, as t-2 does below.
        advance(1.1);
        receipt("t-1");
        answerWhere("verify_receipt", verdict);
        advance(0.6);
    }
    bool press(int tag) {
        engine::MenuItem* item = engine::MenuItem::findBelow(wheel, tag);
        // A missing or disabled item gives false, so a test can tell that a button is not offered.
        // Activating may remove the wheel, so the item is not read afterwards.
        if (!item || !item->isEnabled()) return false;
        item->activate();
        return true;
    }
    // Frames until the payout popup shows, at most the spin and its 0.5 s wait.
    void untilPayout() {
        // 800 steps of 0.01 s make 8 s. Running out of them is not reported here, so the caller's
        // own checks must notice a popup that did not come.
        for (int i = 0; i < 800 && !wheel->getChildByTag(GrandWheelLayer::kPayoutTag); ++i)
            advance(0.01);
    }
    // Then the popup's 2.0 s timer.
    void turnAndCountUp() {
        untilPayout();
        advance(2.0);
    }

    GameApplication* app = nullptr;
    Lobby* lobby = nullptr;
    GrandWheelLayer* wheel = nullptr;
};

TEST_F(GrandWheelPaidTest, ASpinDrawsItsSegmentBuysItAndTurnsToItOnceVerified) {
    engine::Random::seed(7);
    QMUserDefault::getInstance()->setIntegerForKey("vip", 6000);  // level 2: 30 percent more
    ASSERT_TRUE(press(GrandWheelLayer::kSpinTag));
    const int segment = wheel->getPreDrawnSegment();
    const int coins = GrandWheelRules::kPaidCoins[segment];
    EXPECT_EQ(wheel->getPayWheelCoins(), coins);
    EXPECT_EQ(wheel->wheelArt()->getRotation(), 0.0f) << "nothing turns before the verdict";
    verify(kVerified);
    // Multiplied before it is divided, since whole numbers would turn 13 / 10 into 1 and drop the
    // bonus: 1,000 coins give 1,300.
    const uint64_t paid = uint64_t(coins) * 13 / 10;
    EXPECT_EQ(PurchaseDetails::getInstance()->getChips(), paid) << "the VIP bonus inside";
    EXPECT_EQ(engine::MenuItem::findBelow(wheel, GrandWheelLayer::kCloseTag), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 5000u) << "paid when collected";
    turnAndCountUp();
    EXPECT_EQ(wheel->getSegment(), segment);
    EXPECT_EQ(wheel->getWin(), int(paid));
    EXPECT_EQ(wheel->getShown(), int(paid));
    ASSERT_TRUE(press(GrandWheelLayer::kCollectTag));
    EXPECT_EQ(lobby->getChildByTag(PAID_GRAND_WHEEL_TAG), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 5000u + paid);
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
}

// The top segment has a weight of 1 and is never drawn: its coins are laid in by hand.
TEST_F(GrandWheelPaidTest, TheTopSegmentPaysTwoMillionCountingInStepsOf13245) {
    wheel->setPayWheelCoins(GrandWheelRules::kPaidCoins[14]);
    // The purchase is started directly, because the spin button would draw a segment and replace
    // the coins just set.
    app->purchaseNow(102, 162);
    verify(kVerified);
    untilPayout();
    ASSERT_NE(wheel->getChildByTag(GrandWheelLayer::kPayoutTag), nullptr);
    EXPECT_EQ(wheel->getWin(), 2000000);
    advance(0.085);
    EXPECT_EQ(wheel->getShown(), 2 * 13245);
    advance(0.08);
    EXPECT_EQ(wheel->getShown(), 3 * 13245);
    // At 13,245 a step two million takes 152 steps, while the pace above gives about forty by the
    // end of this wait, so the full sum comes from the popup's 2.0 s timer and not from the
    // counting.
    advance(2.0);
    EXPECT_EQ(wheel->getShown(), 2000000);
    ASSERT_TRUE(press(GrandWheelLayer::kCollectTag));
    EXPECT_EQ(GameManager::getInstance()->getChips(), 2005000u);
}

TEST_F(GrandWheelPaidTest, ARefusedPurchaseLeavesTheWheelOfferedAndTheCloseEndsTheOffer) {
    engine::Random::seed(3);
    ASSERT_TRUE(press(GrandWheelLayer::kSpinTag));
    verify(kRefused);
    // Longer than the 8 s allowed for a spin and its popup, so a late turn would show.
    advance(10);
    EXPECT_EQ(wheel->wheelArt()->getRotation(), 0.0f);
    EXPECT_NE(engine::MenuItem::findBelow(wheel, GrandWheelLayer::kCloseTag), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 5000u);
    ASSERT_TRUE(press(GrandWheelLayer::kCloseTag));
    EXPECT_EQ(lobby->getChildByTag(PAID_GRAND_WHEEL_TAG), nullptr);
    EXPECT_TRUE(PopUps::getInstance()->popupQueue.empty());
}

// A second verdict while the wheel turns (a purchase retried, or bought again) is not this
// wheel's: it is paid as coins, and the wheel still pays the spin it turns for.
TEST_F(GrandWheelPaidTest, AVerdictThatArrivesWhileTheWheelTurnsIsPaidAsCoins) {
    engine::Random::seed(7);
    ASSERT_TRUE(press(GrandWheelLayer::kSpinTag));
    // Kept now because the coins on the wheel are overwritten below, once the first verdict has
    // started the turn.
    const uint64_t coins = uint64_t(wheel->getPayWheelCoins());
    verify(kVerified);
    wheel->setPayWheelCoins(GrandWheelRules::kPaidCoins[14]);
    app->purchaseNow(102, 162);
    advance(1.1);
    receipt("t-2");
    answerWhere("verify_receipt", kVerified);
    advance(0.6);
    while (handler->pendingCredit()) handler->menuCB2();
    turnAndCountUp();
    EXPECT_EQ(wheel->getWin(), int(coins));
    ASSERT_TRUE(press(GrandWheelLayer::kCollectTag));
    EXPECT_EQ(GameManager::getInstance()->getChips(), 5000u + coins + 2000000u);
}

// The store never answers, or the verification goes unanswered and then fails: the wheel stays
// offered as it was, nothing paid, and its close still ends the offer.
class GrandWheelUnansweredTest : public GrandWheelPaidTest,
                                 public testing::WithParamInterface<bool> {};

TEST_P(GrandWheelUnansweredTest, LeavesTheWheelOfferedAsItWas) {
    // True: the receipt comes and the server stays silent. False: the store itself does not
    // answer, and the test goes straight to the last wait.
    const bool storeAnswers = GetParam();
    engine::Random::seed(5);
    ASSERT_TRUE(press(GrandWheelLayer::kSpinTag));
    advance(1.1);
    // Runs twice when the store answers: while the verification is still open, and again after it
    // has failed.
    auto expectAsItWas = [this] {
        EXPECT_EQ(wheel->wheelArt()->getRotation(), 0.0f);
        EXPECT_EQ(wheel->getChildByTag(GrandWheelLayer::kPayoutTag), nullptr);
        EXPECT_NE(engine::MenuItem::findBelow(wheel, GrandWheelLayer::kCloseTag), nullptr);
        EXPECT_EQ(GameManager::getInstance()->getChips(), 5000u);
    };
    if (storeAnswers) {
        receipt("t-9");
        advance(30);
        EXPECT_EQ(openWhere("verify_receipt"), 1u);
        expectAsItWas();
        settle();
    }
    advance(30);
    expectAsItWas();
    ASSERT_TRUE(press(GrandWheelLayer::kCloseTag));
    EXPECT_EQ(lobby->getChildByTag(PAID_GRAND_WHEEL_TAG), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 5000u);
}

INSTANTIATE_TEST_SUITE_P(StoreOrServerSilent, GrandWheelUnansweredTest, testing::Bool());

}  // namespace
