/*
 * Runs purchases from makePurchase to the server's verdict and checks what each stage leaves
 * behind. A test starts a purchase, advances the clock past a one-second delay, hands in a store
 * receipt and then answers the verification requests. The results are read from the busy overlay,
 * the pending record, the user defaults, the message boxes and the credit. Order matters: a
 * receipt gets up to two attempts, and its entry stays pending until a verdict settles it. That
 * stored entry is also what resends, new sessions and a recreated handler work from.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/JavaSide.h"
#include "engine/MessageBox.h"
#include "engine/UserDefault.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/PurchaseRoadTest.h"

namespace {

// verifyRequests compares the whole path with this, while answerWhere is given just the
// verify_receipt part of it.
const char* const kVerifyPath = "game_user/inapp/verify_receipt";

// The purchase road on a bare scene.
class IAPHandlerTest : public testing_support::PurchaseRoadTest {
  protected:
    // The scene is running and has had a frame before the handler joins it, because the tests look
    // for the overlay on this scene. The handler is a singleton, so this pointer goes stale after
    // destroyInstance and has to be fetched again.
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        scene = runScene();
        frame();
        handler = IAPHandler::getInstance();
        scene->addChild(handler);
    }
    std::vector<std::string> messageNames() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.first);
        return out;
    }
    // Counts exact matches of the path. The emergency attempt goes elsewhere and is left out, so a
    // receipt that fails twice adds 1 here, not 2.
    size_t verifyRequests() const {
        size_t n = 0;
        for (const Received& r : received()) n += r.path == kVerifyPath;
        return n;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(IAPHandlerTest, TheOverlayStaysASecondThenTheTransactionCarriesItsKeys) {
    handler->makePurchase(102, 156);
    EXPECT_TRUE(IAPHandler::hasBusyOverlay(scene));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("inApp_Type", -1), 0);
    // The two steps put a check on either side of the one-second mark: no message at 0.9 s, one at
    // 1.1 s.
    advance(0.9);
    EXPECT_TRUE(messages.empty());
    advance(0.2);
    ASSERT_EQ(messageNames(), std::vector<std::string>{"doTransaction"});
    const std::string& text = messages[0].second;
    EXPECT_NE(text.find("\"chips_to_credit\":\"24000\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"prod_Id\":\"com.brivant.tamberlyn_pack8\""), std::string::npos);
    EXPECT_NE(text.find("\"strPriceValue\":\"com.brivant.tamberlyn_pack8\""), std::string::npos);
    QMUserDefault* record = QMUserDefault::getInstance();
    // Price, page and points are on record before any receipt comes. The overlay is still up
    // because the store has not answered.
    EXPECT_DOUBLE_EQ(record->getDoubleForKey("product_price"), 1.99);
    EXPECT_EQ(record->getIntegerForKey("last_page_id"), 156);
    EXPECT_EQ(record->getIntegerForKey("last_vip_points"), 100);
    EXPECT_TRUE(IAPHandler::hasBusyOverlay(scene));
}

TEST_F(IAPHandlerTest, OfflineTheMessageShowsAndNothingIsRecorded) {
    online = false;
    handler->makePurchase(105, 154);
    advance(1.1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(scene));
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].text, "Check your Internet Connection");
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "No Internet");
    // The default of -1 coming back shows that the page was not written, so the offline purchase
    // stopped before it recorded anything.
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("last_page_id", -1), -1);
    EXPECT_EQ(PurchaseDetails::getInstance()->getChips(), 0u);
}

// A player at 2,000 VIP points buying 1,000 points' worth: the bonus at the level the
// purchase reaches, the same for the report and the credit.
TEST_F(IAPHandlerTest, TheReceiptIsPendingUntilTheServerVerifiesItAndOkCreditsOnce) {
    QMUserDefault::getInstance()->setIntegerForKey("vip", 5000);
    PurchaseCredit shown;
    int popups = 0;
    handler->showSuccessPopup = [&](const PurchaseCredit& credit) {
        shown = credit;
        ++popups;
    };
    ChipsAccount& account = GameManager::getInstance()->chipsAccount();
    account.setChips(1000, ChipsSource::Purchase);
    handler->makePurchase(105, 154);
    advance(1.1);
    receipt("t-9");

    // The record is keyed by transaction id. Its last_buy_coins is the amount before the bonus,
    // 250000, whereas the request's chips field carries the total with the bonus.
    engine::ValueMap pending = handler->pendingPurchases();
    ASSERT_EQ(pending.count("t-9"), 1u);
    const engine::ValueMap& entry = pending.at("t-9").asValueMap();
    EXPECT_EQ(entry.at("last_buy_coins").asString(), "250000");
    EXPECT_EQ(entry.at("signature").asString(), "sig-t-9");
    EXPECT_EQ(entry.at("last_page_id").asInt(), 154);
    ASSERT_EQ(verifyRequests(), 1u);
    // 5,000 + 1,000 points is level 2: 30 percent.
    EXPECT_EQ(lastBody().at("chips").asString(), "325000");
    EXPECT_EQ(lastBody().at("transaction_id").asString(), "t-9");

    answer("{\"result\":1}");
    // The popup gets 0.6 s to appear before it is counted. The later counts wait as long, so that
    // an unwanted second popup would be seen too.
    advance(0.6);
    EXPECT_EQ(popups, 1);
    // The credit splits the reported total: 250000 bought plus 30 percent of it, 75000, makes the
    // 325000 sent to the server.
    EXPECT_EQ(shown.coins, 250000u);
    EXPECT_EQ(shown.bonus, 75000u);
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(scene));
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("vip"), 6000);
    EXPECT_TRUE(handler->pendingPurchases().empty());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("receipt", "x"), "");
    // The second call must find nothing left to credit: the balance ends at 326000, where two
    // credits would make it 651000.
    handler->menuCB2();
    handler->menuCB2();
    EXPECT_EQ(account.chips(), 1000u + 325000u);

    // The same transaction verified again credits nothing more.
    handler->receiptAnswered({{"transaction_id", engine::Value("t-9")}},
                             IAPHandler::ReceiptAnswer::Verified);
    advance(0.6);
    EXPECT_EQ(popups, 1);
    // Nor does the store handing the same receipt over again; its purchase ends quietly.
    handler->makePurchase(105, 154);
    advance(1.1);
    // This id was already credited in this run, so the purchase ends and its entry is settled, but
    // no popup or coins follow.
    receipt("t-9");
    answerWhere("verify_receipt", "{\"result\":1}");
    advance(0.6);
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(scene));
    EXPECT_TRUE(handler->pendingPurchases().empty());
    EXPECT_EQ(account.chips(), 1000u + 325000u);
}

TEST_F(IAPHandlerTest, TheJavaSideReportsFailuresOnlyAndARefusalSettlesThePurchase) {
    handler->makePurchase(103, 151);
    advance(1.1);
    handler->setVariablesFromJSON(1);
    advance(0.6);
    // Code 1 brings no credit and does not lift the overlay; the coins wait for the receipt.
    EXPECT_EQ(handler->pendingCredit(), nullptr);
    EXPECT_TRUE(IAPHandler::hasBusyOverlay(scene));
    handler->setVariablesFromJSON(2);
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "Internet Error!");
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(scene));
    handler->setVariablesFromJSON(7);
    // The box from code 2 is still in the list, so the newest one is read with back().
    EXPECT_EQ(engine::MessageBox::shown().back().title, "Sorry!");

    // Refused on the last attempt: settled, with nothing credited.
    receipt("t-3");
    answer("{\"result\":0}");
    answer("{\"result\":0}");
    EXPECT_EQ(handler->pendingPurchases().count("t-3"), 0u);
    EXPECT_EQ(handler->pendingCredit(), nullptr);
    // Being gone from the pending record does not mean credited, so the two are checked apart.
    EXPECT_FALSE(handler->creditedInRun("t-3"));
}

TEST_F(IAPHandlerTest, AReceiptThatIsNotAMapIsIgnored) {
    // A plain text value has no fields to take a transaction id from, so it must neither make a
    // pending entry nor reach the server.
    handler->ReceiptVerificationCBServer(engine::Value("text"));
    EXPECT_TRUE(handler->pendingPurchases().empty());
    EXPECT_EQ(verifyRequests(), 0u);
}

TEST_F(IAPHandlerTest, AStoreThatNeverAnswersGivesTheScreenBackAfterTwoMinutes) {
    handler->makePurchase(104, 157);
    advance(1.1);
    // This brings the time since makePurchase to 119.1 s, and the next step to 121.1 s. The two
    // checks enclose the limit whether it runs from the call or from the transaction a second
    // later.
    advance(118.0);
    EXPECT_TRUE(IAPHandler::hasBusyOverlay(scene));
    advance(2.0);
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(scene));
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "Sorry!");
    // A late answer is still verified.
    receipt("t-late");
    // The timeout gives up the overlay, not the purchase, so the receipt still causes a request.
    EXPECT_EQ(verifyRequests(), 1u);
}

TEST_F(IAPHandlerTest, APendingPurchaseIsSentAgainAfterLoginAndCreditedOnce) {
    int popups = 0;
    handler->showSuccessPopup = [&](const PurchaseCredit&) { ++popups; };
    handler->makePurchase(103, 154);
    advance(1.1);
    receipt("t-5");
    answerFailure();
    answerFailure();
    ASSERT_EQ(handler->pendingPurchases().count("t-5"), 1u);
    // Kept to check that the resend carries the same amount as the earlier attempts.
    const std::string chips = lastBody().at("chips").asString();

    handler->retryPendingPurchases();
    // The first send and this one; the emergency service had the second.
    ASSERT_EQ(verifyRequests(), 2u);
    EXPECT_EQ(lastBody().at("retry_flag").asString(), "2");
    EXPECT_EQ(lastBody().at("chips").asString(), chips);
    EXPECT_EQ(lastBody().at("transaction_id").asString(), "t-5");
    answer("{\"result\":1}");
    advance(0.6);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(handler->pendingPurchases().empty());
    // The entry is settled, so there is nothing left to send and the count stays at 2.
    handler->retryPendingPurchases();
    EXPECT_EQ(verifyRequests(), 2u);
}

}  // namespace

namespace {

// Decision table of how a verification ends for the purchase under the overlay: what settles
// it, what leaves it pending, and the word the player gets when no coins come.
TEST_F(IAPHandlerTest, AVerdictSettlesAPurchaseAndAFailedExchangeLeavesItPending) {
    // The replies are used up in order, so their number is also the number of attempts a row
    // expects. No row has pending and credited both true; both false is a refusal settled without
    // coins.
    struct Case {
        const char* name;
        std::vector<const char*> replies;  // attempt 1, then the emergency attempt
        bool pending;
        bool credited;
        bool sorry;  // popup 503 as the overlay goes
    };
    // A null reply makes the exchange itself fail, as opposed to an answer from the server that
    // says no.
    const char* const kFailed = nullptr;
    // The last attempt decides. A plain refusal there settles the purchase, but error_code 706 or
    // a failed exchange leaves it pending, even when attempt 1 was plainly refused. In these rows
    // sorry is true exactly where credited is false.
    const Case cases[] = {
        {"verified", {"{\"result\":1}"}, false, true, false},
        {"verified by the emergency service",
         {"{\"result\":0}", "{\"result\":1}"},
         false,
         true,
         false},
        {"refused twice", {"{\"result\":0}", "{\"result\":0}"}, false, false, true},
        {"refused, then an invalid session",
         {"{\"result\":0}", "{\"result\":0,\"error_code\":706}"},
         true,
         false,
         true},
        {"failed twice", {kFailed, kFailed}, true, false, true},
        {"refused, then failed", {"{\"result\":0}", kFailed}, true, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes pile up across rows; without this a "Sorry!" from an earlier row would be
        // taken for this one's.
        engine::MessageBox::clear();
        // Each row needs a fresh id, since the handler remembers what it credited and some rows
        // leave their entry pending.
        const std::string transaction = "t-" + std::to_string(++n);
        handler->makePurchase(103, 154);
        advance(1.1);
        receipt(transaction);
        for (const char* reply : c.replies) answerWhere("verify_receipt", reply);
        advance(0.6);
        EXPECT_EQ(handler->pendingPurchases().count(transaction), c.pending ? 1u : 0u);
        EXPECT_EQ(handler->creditedInRun(transaction), c.credited);
        // The screen comes back and the handler is free again even when the purchase itself stays
        // pending.
        EXPECT_FALSE(IAPHandler::hasBusyOverlay(scene));
        EXPECT_FALSE(handler->purchaseRunning());
        bool sorry = !engine::MessageBox::shown().empty() &&
                     engine::MessageBox::shown().back().title == "Sorry!";
        EXPECT_EQ(sorry, c.sorry);
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("receipt", "x").empty(),
                  !c.pending);
        handler->menuCB2();
        settle();
    }
}

TEST_F(IAPHandlerTest, PendingPurchasesGoAgainEachMinuteOnlineWithNoPurchaseRunning) {
    handler->makePurchase(103, 154);
    advance(1.1);
    receipt("t-1");
    answerFailure();
    answerFailure();
    ASSERT_EQ(handler->pendingPurchases().count("t-1"), 1u);
    // Copied before the resend, so that the request can be compared with the entry as it was
    // stored.
    const engine::ValueMap stored = handler->pendingPurchases().at("t-1").asValueMap();
    size_t sent = verifyRequests();

    // Offline the minute passes without a send.
    online = false;
    advance(IAPHandler::kRetrySeconds);
    EXPECT_EQ(verifyRequests(), sent);
    online = true;
    advance(IAPHandler::kRetrySeconds);
    // Two minutes have passed but one request is expected: the offline minute is not made up for.
    ASSERT_EQ(verifyRequests(), sent + 1);
    EXPECT_EQ(lastBody().at("retry_flag").asString(), "2");
    EXPECT_EQ(lastBody().at("chips").asString(), stored.at("chips").asString());
    EXPECT_EQ(lastBody().at("signature").asString(), "sig-t-1");
    EXPECT_TRUE(handler->underVerification("t-1"));
    // Under verification it is not sent twice.
    advance(IAPHandler::kRetrySeconds);
    EXPECT_EQ(verifyRequests(), sent + 1);
    answerFailure();  // attempt 1
    answerFailure();  // the emergency attempt
    EXPECT_FALSE(handler->underVerification("t-1"));

    // A purchase running holds the minute's resend back.
    handler->makePurchase(101, 154);
    sent = verifyRequests();
    // This minute ends within the two minutes a purchase may wait for the store, so the purchase
    // is still running when the resend would be due.
    advance(IAPHandler::kRetrySeconds);
    EXPECT_EQ(verifyRequests(), sent);
}

TEST_F(IAPHandlerTest, AReplyThatComesBackAfterANewLoginIsIgnoredAndTheLoginSendsItAgain) {
    int popups = 0;
    handler->showSuccessPopup = [&](const PurchaseCredit&) { ++popups; };
    handler->makePurchase(105, 154);
    advance(1.1);
    receipt("t-1");
    // A new session begins before the reply comes.
    server->sessionToken = "token-2";
    // A request counts as under verification just for the session that sent it. If the old one
    // still counted, the resend after login would skip this entry.
    EXPECT_FALSE(handler->underVerification("t-1"));
    handler->retryPendingPurchases();
    EXPECT_TRUE(handler->underVerification("t-1"));
    answerWhere("verify_receipt", "{\"result\":1}");  // the old session's request
    advance(0.6);
    // The old reply says verified, yet it neither credits nor settles; the entry waits for the
    // reply to the second request.
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(handler->pendingPurchases().count("t-1"), 1u);
    answerWhere("verify_receipt", "{\"result\":1}");  // the new session's
    advance(0.6);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(handler->pendingPurchases().empty());
}

// A trusted player is credited at once and the record marks it; the mark survives a restart,
// after which the purchase is only settled.
TEST_F(IAPHandlerTest, ATrustedPurchaseIsCreditedAtOnceAndNeverAgain) {
    userDataInfo::getInstance()->is_inapp_verified = true;
    int popups = 0;
    handler->showSuccessPopup = [&](const PurchaseCredit&) { ++popups; };
    handler->makePurchase(103, 154);
    advance(1.1);
    receipt("t-1");
    advance(0.6);
    // No reply has come yet, so the popup is due to the flag alone. The entry stays because the
    // server has still to settle it.
    EXPECT_EQ(popups, 1);
    ASSERT_EQ(handler->pendingPurchases().count("t-1"), 1u);
    EXPECT_TRUE(handler->pendingPurchases().at("t-1").asValueMap().at("credited_at_once").asBool());
    answerWhere("verify_receipt", nullptr);  // the reply is lost
    EXPECT_EQ(handler->pendingPurchases().count("t-1"), 1u);
    // Read after the first credit, so that a second one would show as a change in the points.
    int vip = QMUserDefault::getInstance()->getIntegerForKey("vip");

    // The next run.
    IAPHandler::destroyInstance();
    // The new instance has neither the old one's callback nor a place in the scene, so both are
    // set again. The stored entry with its mark is what must hold back a second credit.
    handler = IAPHandler::getInstance();
    handler->showSuccessPopup = [&](const PurchaseCredit&) { ++popups; };
    scene->addChild(handler);
    server->sessionToken = "token-2";
    handler->retryPendingPurchases();
    advance(0.6);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(lastBody().at("retry_flag").asString(), "2");
    answerWhere("verify_receipt", "{\"result\":1}");
    advance(0.6);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("vip"), vip);
    EXPECT_TRUE(handler->pendingPurchases().empty());
}

}  // namespace
