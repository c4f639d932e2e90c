/*
 * Buys through the game's own store screens and checks that a purchase pays exactly once: in the
 * client's chips, in the server's coins and as a single purchase change on the chips account. The
 * usual course is to note the balance, work out the credit, start counting, press the item and
 * play until both sides have settled, which buyOnce bundles for screens with a product menu. The
 * other tests cover the piggy bank, a receipt reused by a second player, a trusted player and the
 * store's different answers. Balance and credit have to be read before the purchase, since it
 * changes both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"
#include "host/DesktopStore.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/BuyPages.h"
#include "store/IAPHandler.h"
#include "store/InsufficientPop.h"
#include "store/PiggyBank.h"
#include "store/PurchaseDetails.h"
#include "store/SpecialOffers.h"
#include "tests/support/PurchaseGameTest.h"

namespace {

class PurchaseScreensE2ETest : public testing_support::PurchaseGameTest {
  protected:
    // C and the VIP bonus of a product bought from a page, at the player's level after it.
    static uint64_t creditOf(int product, int page) {
        // The product has to be in the table, as the entry is used without a check.
        const PurchaseDetails::Product* pack = PurchaseDetails::product(product);
        const uint64_t coins =
            pack->baseCoins * uint64_t(PurchaseDetails::coinMultiplier(page, product));
        // Adds this purchase's own points, so the call belongs before the purchase: 90 points and
        // a pack of 20 give the bonus for 110, while a call afterwards would work with 130.
        const int vipAfter =
            QMUserDefault::getInstance()->getIntegerForKey("vip") + pack->vipPoints;
        return coins + IAPHandler::vipBonus(coins, vipAfter);
    }
    // Counts the purchase credits of the chips account from now on.
    void countCredits() {
        credits = 0;
        // The new subscription takes the place of the last one. Tests that buy several times rely
        // on this, as two live listeners would count one credit twice.
        listening =
            GameManager::getInstance()->chipsAccount().subscribe([this](const ChipsChange& change) {
                // The comparison adds 1 or 0, so this counts changes and not coins: a purchase
                // paid in two parts gives 2, and credits from other sources leave it alone.
                credits += change.source == ChipsSource::Purchase;
            });
    }
    // The purchase under way is verified, confirmed and sent on, and the sides agree.
    void finishPurchase() {
        // The store's second of loading before it asks the Java side.
        play([] { return false; }, 1.5);
        // A fatal failure here leaves only this method. A caller that goes on to use the result
        // has to ask HasFatalFailure itself.
        ASSERT_TRUE(play([this] { return settled() && quiet(); }, 30))
            << "chips " << clientChips() << ", server " << serverAmount("coins");
    }
    // Menu items carry their product number as tag. A missing menu, a missing tag and a child of
    // another type all give null, which the caller asserts on.
    static engine::MenuItem* item(engine::Node* menu, int tag) {
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }
    // Buys the product from the screen's menu and checks that both sides grew by its credit,
    // once.
    void buyOnce(engine::Node* menu, int product, int page, const char* screen) {
        const uint64_t start = clientChips();
        const uint64_t credit = creditOf(product, page);
        countCredits();
        engine::MenuItem* pack = item(menu, product);
        ASSERT_NE(pack, nullptr) << screen;
        pack->activate();
        finishPurchase();
        EXPECT_EQ(clientChips(), start + credit) << screen;
        EXPECT_EQ(uint64_t(serverAmount("coins")), start + credit) << screen;
        EXPECT_EQ(credits, 1) << screen;
    }

    int credits = 0;
    // Kept in the fixture because counting goes on after countCredits has returned.
    ChipsAccount::Subscription listening;
};

TEST_F(PurchaseScreensE2ETest, TheCoinStoreFromTheTopBarCreditsOnce) {
    startRun();
    const bool buyer = QMUserDefault::getInstance()->getBoolForKey("is_buyer");
    engine::MenuItem* buy = engine::MenuItem::findBelow(lobby()->topBar, BUY_BUTTON_TAG);
    ASSERT_NE(buy, nullptr);
    // Calls the bar's handler with the button as sender, as a press would.
    lobby()->topBar->menuCloseCallback(buy);
    auto* store = dynamic_cast<BuyPages*>(lobby()->getChildByTag(2618));
    ASSERT_NE(store, nullptr);
    // The coin multiplier depends on the page, so the expected credit uses the page the store
    // really opened with.
    const int page = store->getPageId();
    EXPECT_FALSE(buyer);
    buyOnce(store->getBackground()->getChildren().at(0), 105, page, "coin store");
}

TEST_F(PurchaseScreensE2ETest, TheOutOfCoinsPopupAndTheSpecialOfferCreditOnceEach) {
    startRun();
    struct Screen {
        const char* name;
        int page;
        int product;
    };
    for (const Screen& screen :
         {Screen{"out of coins", 152, 107}, Screen{"special offer", 160, 106}}) {
        // getMenu is called on each popup's own class, so the branches fetch the menu and the rest
        // of the loop works with plain nodes.
        engine::Node* popup = nullptr;
        engine::Node* menu = nullptr;
        if (screen.page == 152) {
            auto* out = InsufficientPop::create(screen.page);
            lobby()->addChild(out, 400, 2614);
            popup = out;
            menu = out->getMenu();
        } else {
            auto* offer = SpecialOffers::create(screen.page);
            lobby()->addChild(offer, 75, POPUP_SPECIAL_OFFER);
            popup = offer;
            menu = offer->getMenu();
        }
        buyOnce(menu, screen.product, screen.page, screen.name);
        // Takes the first popup away before the next one is opened over the same lobby.
        popup->removeFromParent();
    }
}

// Over a machine, as a player out of coins meets it.
TEST_F(PurchaseScreensE2ETest, TheOutOfCoinsPopupOverAMachineCreditsOnce) {
    // Set before the start, so that the lobby is built with a button for this machine.
    feature(2007);
    startRun();
    CustomButton* button = lobby()->buttonOf(2007);
    ASSERT_NE(button, nullptr);
    // A tap takes both events, the touch and its release.
    button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::BEGAN);
    button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
    GameScene* machine = nullptr;
    ASSERT_TRUE(play(
        [&] {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            machine =
                scene ? dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)) : nullptr;
            // The layer appears before the machine is usable, so the wait also asks for the end of
            // loading, the spin button and a quiet network.
            return machine && !machine->isLoading && machine->spinButton && quiet();
        },
        60));
    // Opens the popup directly, so the chips need not be played away first.
    machine->setInsufficientPage();
    auto* popup = dynamic_cast<InsufficientPop*>(machine->getChildByTag(2614));
    ASSERT_NE(popup, nullptr);
    buyOnce(popup->getMenu(), 107, popup->getPageId(), "out of coins over a machine");
}

TEST_F(PurchaseScreensE2ETest, ThePiggyFromTheLobbyIsBoughtBrokenAndCollectedOnce) {
    startRun();
    const uint64_t start = clientChips();
    // What the spins saved, as their replies bring it.
    userDataInfo::getInstance()->setpiggy_bank_coins("120000");
    // A guest's lobby has it on the top bar.
    engine::MenuItem* button =
        engine::MenuItem::findBelow(lobby()->topBar, TOP_BAR_PIGGY_BUTTON_TAG);
    ASSERT_NE(button, nullptr);
    lobby()->topBar->menuCloseCallback(button);
    auto* piggy = dynamic_cast<PiggyBank*>(lobby()->getChildByTag(PiggyBank::kPopupTag));
    ASSERT_NE(piggy, nullptr);
    // The credit comes from the saved coins, but the product bought comes from the price tier.
    EXPECT_EQ(piggy->getTierProduct(), 103) << "the server's ladder price 4.99";
    countCredits();
    piggy->getBreakButton()->activate();
    play([] { return false; }, 1.5);
    // Settled alone is not enough: the popup must also have left its offer stage before the piggy
    // can be broken.
    ASSERT_TRUE(
        play([&] { return settled() && piggy->getStage() != PiggyBank::Stage::Offer; }, 30));
    piggy->breakPiggy();
    play([&] { return piggy->getStage() == PiggyBank::Stage::AfterBreak; }, 5);
    play([] { return false; }, 2);
    // The button is pressed only if this stage has one; the balance below shows whether the coins
    // were collected.
    if (piggy->getCollectButton()) piggy->getCollectButton()->activate();
    finishPurchase();
    // Exactly the saved coins: no pack coins and no VIP bonus are added on this road.
    EXPECT_EQ(clientChips(), start + 120000);
    EXPECT_EQ(uint64_t(serverAmount("coins")), start + 120000);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(lobby()->getChildByTag(PiggyBank::kPopupTag), nullptr);
}

// The receipt of one player sent by another: refused, and neither is credited again.
TEST_F(PurchaseScreensE2ETest, AnotherPlayersCopyOfAReceiptIsRefused) {
    startRun();
    app->purchaseNow(105, 151);
    finishPurchase();
    // An assertion that failed inside finishPurchase does not end this test by itself, and the
    // steps below need a finished purchase.
    if (HasFatalFailure()) return;
    // Kept in a local vector, because verified and first point into it until the end of the test.
    std::vector<Arrival> arrivals = received();
    const Arrival* verified = nullptr;
    for (const Arrival& a : arrivals)
        if (a.path == "game_user/inapp/verify_receipt") verified = &a;
    ASSERT_NE(verified, nullptr);
    const Arrival& first = *verified;
    ASSERT_FALSE(first.text("receipt_data").empty());
    // Read before quitting, since the next start brings another user.
    const std::string owner = userDataInfo::getInstance()->getuser_id();
    quit();

    // Another install on another device: a new guest.
    std::filesystem::remove_all(writablePath());
    std::filesystem::create_directories(writablePath());
    startRun();
    // Without a different user the rest would only test the same player sending twice.
    ASSERT_NE(userDataInfo::getInstance()->getuser_id(), owner);
    const int64_t before = serverAmount("coins");
    received(true);
    // Signature, product, price, chips, transaction id and receipt are repeated from the first
    // request, so the sender is what differs.
    ServerData::getInstance()->updateInAppOnServer(
        first.text("signature"), first.text("product_id"), first.text("product_price"),
        first.text("chips"), 0, first.text("transaction_id"), first.text("receipt_data"), 250, 1,
        1);
    // Waits until the second verification path has been asked too, so that the balances are not
    // read after the first refusal alone.
    play(
        [this] {
            return count("inappservice/index.php/v2/slots/emergency_inapp/verify_receipt") > 0;
        },
        10);
    play([] { return false; }, 2);
    EXPECT_EQ(serverAmount("coins"), before);
    EXPECT_EQ(int64_t(clientChips()), before);
}

// A trusted player is credited at once; the server only records, and whatever it answers the
// purchase pays once.
TEST_F(PurchaseScreensE2ETest, ATrustedPlayerIsCreditedOnceWhateverTheReply) {
    startRun();
    ServerData::getInstance()->updateData("is_inapp_verified", "1", "", "singlereplace");
    // The update has to reach the server before the game quits, because the next start takes the
    // flag from there.
    ASSERT_TRUE(play([this] { return quiet(); }, 10));
    quit();
    startRun();
    ASSERT_TRUE(userDataInfo::getInstance()->is_inapp_verified);
    // The three replies run in one session, so every round measures from its own starting balance.
    struct Reply {
        const char* name;
        const char* command;  // on both verification paths; empty: a positive reply
    };
    for (const Reply& reply :
         {Reply{"positive", ""}, Reply{"negative", "script"}, Reply{"failed", "fail"}}) {
        const uint64_t start = clientChips();
        // The refusal is scripted once for each path, so that a second try on the other path is
        // refused as well.
        if (std::string(reply.command) == "script") {
            for (const char* path :
                 {"game_user/inapp/verify_receipt",
                  "inappservice/index.php/v2/slots/emergency_inapp/verify_receipt"})
                command(
                    std::string(R"({"command":"script","times":1,"reply":{"result":0},"path":")") +
                    path + "\"}");
        } else if (std::string(reply.command) == "fail") {
            serverFault("fail", 2);
        }
        // Worked out anew each round, as the previous purchase raised the VIP points and perhaps
        // the bonus.
        const uint64_t credit = creditOf(105, 151);
        // With a credit of 0 the balance checks would pass without any payment.
        ASSERT_GT(credit, 0u);
        countCredits();
        app->purchaseNow(105, 151);
        play([] { return false; }, 5);
        // Seventy seconds leave room for a retry after a minute.
        ASSERT_TRUE(
            play([this] { return quiet() && !IAPHandler::getInstance()->pendingCredit(); }, 70))
            << reply.name;
        EXPECT_EQ(clientChips(), start + credit) << reply.name;
        EXPECT_EQ(uint64_t(serverAmount("coins")), start + credit) << reply.name;
        EXPECT_EQ(credits, 1) << reply.name;
    }
}

// What the store answers decides: only a receipt credits, however late; a cancel, a failed
// charge or silence give the screen back without a coin.
TEST_F(PurchaseScreensE2ETest, OnlyAReceiptCreditsAndEveryOtherAnswerGivesTheScreenBack) {
    using Answer = host::DesktopStore::Behaviour::Answer;
    struct Case {
        Answer answer;
        int verdict;
        double delay;
        double wait;        // game seconds until the screen is back
        const char* title;  // the message shown, empty for none
        bool credited;
    };
    // The late receipt comes after 30 seconds and has 40 to be credited. With Silent nothing
    // arrives at all, so the game has to give the screen back on its own within 125. The verdict
    // matters only in the Verdict rows.
    const Case cases[] = {
        {Answer::Receipt, 0, 30, 40, "", true},
        {Answer::Cancel, 0, 0, 3, "", false},
        {Answer::Verdict, 2, 0, 3, "Internet Error!", false},
        {Answer::Verdict, 3, 0, 3, "Sorry!", false},
        {Answer::Silent, 0, 0, 125, "Sorry!", false},
    };
    startRun();
    for (const Case& c : cases) {
        const std::string name = std::to_string(int(c.answer)) + "/" + std::to_string(c.verdict);
        play([] { return false; }, 1);
        host::DesktopStore::Behaviour how;
        how.answer = c.answer;
        how.verdict = c.verdict;
        how.delaySeconds = c.delay;
        host::DesktopStore::setBehaviour(how);
        // Emptied for each case, so that the messages read below belong to this purchase alone.
        engine::MessageBox::clear();
        const uint64_t start = clientChips();
        // A credit of 0 lets the same balance checks prove that nothing was paid.
        const uint64_t credit = c.credited ? creditOf(105, 151) : 0;
        countCredits();
        app->purchaseNow(105, 151);
        // The overlay covers the second before the store is asked.
        play([] { return false; }, 0.5);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The overlay must be seen first, or the wait for it to vanish could end before the
        // purchase had begun.
        ASSERT_TRUE(IAPHandler::hasBusyOverlay(scene)) << name;
        EXPECT_TRUE(play(
            [&] {
                return !IAPHandler::hasBusyOverlay(scene) &&
                       !IAPHandler::getInstance()->pendingCredit() && settled() && quiet();
            },
            c.wait))
            << name;
        const std::vector<engine::MessageBox::Shown>& shown = engine::MessageBox::shown();
        // A case with a title expects exactly one message; an empty title expects none.
        if (*c.title) {
            ASSERT_EQ(shown.size(), 1u) << name;
            EXPECT_EQ(shown[0].title, c.title) << name;
        } else {
            EXPECT_TRUE(shown.empty()) << name;
        }
        EXPECT_EQ(clientChips(), start + credit) << name;
        EXPECT_EQ(uint64_t(serverAmount("coins")), start + credit) << name;
        EXPECT_EQ(credits, c.credited ? 1 : 0) << name;
    }
}

}  // namespace
