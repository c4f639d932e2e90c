/*
 * Runs purchases through IAPHandler from the tap to the verdict and checks where the coins end up:
 * the balance sent to the server, the success popup, the chips on the device, or the feature that
 * sold them. A purchase starts with makePurchase or a feature's own button, then needs a charge, a
 * receipt and a server answer, and the fixture's helpers play these steps in that order on the
 * test clock. The popup is replaced by a recorder, so a test calls menuCB2 itself to close it and
 * move the coins to the device. Handler, server script and stored user data are shared between
 * loop passes, so each pass resets what it relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "bonus/BuyerCompensateWheel.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/LottoMiniBonus.h"
#include "bonus/ReveZuVuvuZorAv.h"
#include "engine/AssetCatalog.h"
#include "engine/JavaSide.h"
#include "engine/JsonTree.h"
#include "engine/Layer.h"
#include "engine/MainLoopQueue.h"
#include "engine/MenuItem.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/LobbyBottomBarTags.h"
#include "store/IAPHandler.h"
#include "store/PiggyBank.h"
#include "store/PurchaseDetails.h"
#include "store/ZXKDeal.h"
#include "tests/support/PopUpTestLobby.h"
#include "tests/support/PurchaseRoadTest.h"

namespace {

// The server's accepting reply. It serves both as the verdict on a receipt and as the plain
// success answer that answerAll gives to other requests.
const char* const kVerified = "{\"result\":1}";

// Verified purchases credited in the lobby or a machine, against a scripted server, a Java side
// that records messages and the test clock.
class IAPHandlerCreditingTest : public testing_support::PurchaseRoadTest {
  protected:
    // The base fixture is set up first and torn down last, because the handler, script, server and
    // message list used here come from it.
    void SetUp() override {
        PurchaseRoadTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        handler = IAPHandler::getInstance();
        // Recording the credit instead of opening a popup leaves it pending on the handler, so a
        // test can look at the device balance before and after menuCB2. The lambda captures the
        // fixture, so it must not be called once the fixture is gone.
        handler->showSuccessPopup = [this](const PurchaseCredit& credit) {
            popups.push_back(credit);
        };
    }
    void TearDown() override {
        // The scenes go first, then the purchase objects, and the application only after both.
        director()->reset();
        destroyPurchaseRoad();
        delete app;
        PurchaseRoadTest::TearDown();
    }
    // Each call runs a new lobby and moves the handler under it. Loops call it once per pass, so
    // no feature layer from the pass before is still on the running scene.
    Lobby* inLobby() {
        Lobby* lobby = testing_support::PopUpTestLobby::run();
        handler->attachTo(lobby);
        return lobby;
    }
    // Builds the machine as a bare layer that is known only by its tag. One frame runs before the
    // handler is attached, so that it joins a scene already on screen.
    engine::Node* inMachine() {
        engine::Scene* scene = runScene();
        engine::Layer* machine = engine::Layer::create();
        scene->addChild(machine, 0, MACHINE_LAYER_TAG);
        frame();
        handler->attachTo(machine);
        return machine;
    }
    // Starts the purchase and sees it through to the verdict. Where a feature's own button starts
    // the purchase, the test calls charged alone, since buy would start a second one.
    void buy(int product, int page, const std::string& transaction) {
        handler->makePurchase(product, page);
        charged(transaction);
    }
    // The purchase under way: the store charges, the server verifies.
    void charged(const std::string& transaction) {
        // The handler waits about a second after makePurchase, so 1.1 seconds takes it past that
        // delay before the receipt arrives. The 0.6 seconds after the verdict let the delayed
        // crediting steps finish before a test checks anything.
        advance(1.1);
        receipt(transaction);
        answerWhere("verify_receipt", kVerified);
        advance(0.6);
    }
    // The balance last sent with the VIP points; empty when none went.
    engine::ValueMap balance() const {
        // The list is held in a local so that rbegin and rend come from the same vector. It is
        // read from the back because requests of earlier purchases may still be in it.
        std::vector<Received> all = received();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // The path is tested first, so "action" is looked up only in update_data bodies. The
            // balance itself travels as text inside "data" and has to be parsed into a map.
            if (it->path == "game_user/update_data" &&
                it->body.at("action").asString() == "multiplereplace")
                return GameManager::convertStringToValue(it->body.at("data").asString().c_str())
                    .asValueMap();
        }
        // An empty map lets a test assert that a purchase sent no balance at all, as the paid box
        // game does.
        return {};
    }
    // The coin amount the device reported in its newest receipt check. It includes the VIP bonus:
    // 250000 coins with a bonus of 25000 read "275000".
    std::string verifiedChips() const {
        std::vector<Received> all = received();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->path == "game_user/inapp/verify_receipt")
                return it->body.at("chips").asString();
        }
        return "";
    }
    // The newest balance sent, as the purchase road's replace or a bonus game's "coins".
    std::string lastCoinsSent() const {
        std::vector<Received> all = received();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // Both kinds of balance update share this path, so the action decides where the coins
            // are read from. A single replace of another column is passed over and the search goes
            // on to older requests.
            if (it->path != "game_user/update_data") continue;
            const std::string action = it->body.at("action").asString();
            if (action == "multiplereplace")
                return GameManager::convertStringToValue(it->body.at("data").asString().c_str())
                    .asValueMap()
                    .at("coins")
                    .asString();
            if (action == "singlereplace" && it->body.at("column").asString() == "coins")
                return it->body.at("column_value").asString();
        }
        return "";
    }
    size_t requestsTo(const std::string& path) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Received& r : received()) n += r.path == path;
        return n;
    }
    // Returns the first message of that name, not the newest, and an empty string when there is
    // none. Tests use the empty string to show that a message has not been sent yet.
    std::string message(const std::string& name) const {
        for (const auto& m : messages)
            if (m.first == name) return m.second;
        return "";
    }
    // Every open request succeeds, so that no update is held back for the next purchase.
    void answerAll() {
        while (script->unanswered() > 0) answer(kVerified);
    }
    // Sets the device balance outright rather than adding to it, so a test starts from a known
    // number.
    static void chips(uint64_t value) {
        GameManager::getInstance()->chipsAccount().setChips(value, ChipsSource::Set);
    }
    static QMUserDefault* record() { return QMUserDefault::getInstance(); }
    // Returns a reference to the live map, so clearing it here clears what the handler sees.
    static engine::ValueMap& custom() { return userDataInfo::getInstance()->custom_data; }

    GameApplication* app = nullptr;
    // Credits handed to the success popup, in order. Tests that loop clear it at the start of each
    // pass so that popups[0] belongs to the current purchase.
    std::vector<PurchaseCredit> popups;
};

// The worked examples of crediting, one purchase each in the lobby.
TEST_F(IAPHandlerCreditingTest, TheWorkedExamplesOfCrediting) {
    // The first group of fields is the state before the purchase, the second what must hold after
    // it. Coins and bonus stay apart because the popup shows them separately while the server
    // receives their sum.
    struct Case {
        const char* name;
        uint64_t chips;
        int vip;
        bool buyer;
        int frequency;
        int product;
        int page;
        // Expected.
        int vipAfter;
        std::string reported;
        uint64_t coins;
        uint64_t bonus;
        int easyModeBet300;
        int betLowerLimit;
        int easyModeBet;
    };
    // Two rows get the boost, with easyModeBet_300 at three times the coins: 3 x 80000 = 240000
    // and 3 x 250000 = 750000. The other rows are buyers with a frequency of 0 or with 12000000
    // coins, and get an easyModeBet of a tenth of the coins instead: 250000 / 10 = 25000. In the
    // last row 1500 points rise to 2500 and the bonus is a tenth of the coins, 25000.
    const Case cases[] = {
        {"first purchase", 100000, 0, false, 0, 103, 152, 250, "80000", 80000, 0, 240000, 500, 0},
        {"a buyer, no purchase frequency", 1000, 0, true, 0, 105, 154, 1000, "250000", 250000, 0, 0,
         0, 25000},
        {"a buyer with 12,000,000 coins", 12000000, 0, true, 1, 105, 154, 1000, "250000", 250000, 0,
         0, 0, 25000},
        {"a buyer's boost", 1000000, 0, true, 1, 105, 154, 1000, "250000", 250000, 0, 750000, 1000,
         0},
        {"across a VIP threshold", 1000, 1500, true, 0, 105, 154, 2500, "275000", 250000, 25000, 0,
         0, 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        inLobby();
        chips(c.chips);
        record()->setIntegerForKey("vip", c.vip);
        record()->setBoolForKey("is_buyer", c.buyer);
        // These values carry over from the row before, so they are zeroed; otherwise a bet left by
        // one row could pass for the result of the next.
        record()->setIntegerForKey("iap_count", 0);
        record()->setIntegerForKey("easyModeBet_300", 0);
        record()->setIntegerForKey("easyModeBet", 0);
        record()->setIntegerForKey("bet_lower_limit", 0);
        custom().clear();
        server->setserver_purchase_frequency(c.frequency);
        // Pending purchases are keyed by transaction, so each row gets an id of its own.
        buy(c.product, c.page, std::string("t-") + c.name);

        EXPECT_EQ(verifiedChips(), c.reported);
        EXPECT_EQ(record()->getIntegerForKey("vip"), c.vipAfter);
        // The server is told the full new balance, not the difference. For the last row that is
        // 1000 + 250000 + 25000 = 276000.
        EXPECT_EQ(balance().at("coins").asString(), std::to_string(c.chips + c.coins + c.bonus));
        EXPECT_EQ(balance().at("vip_points").asInt(), c.vipAfter);
        EXPECT_EQ(record()->getIntegerForKey("iap_count"), 1);
        EXPECT_TRUE(record()->getBoolForKey("is_buyer"));
        EXPECT_EQ(record()->getIntegerForKey("easyModeBet_300"), c.easyModeBet300);
        EXPECT_EQ(engine::valueAt(custom(), "easyModeBet_300").asInt(), c.easyModeBet300);
        EXPECT_EQ(record()->getIntegerForKey("bet_lower_limit"), c.betLowerLimit);
        EXPECT_EQ(record()->getIntegerForKey("easyModeBet"), c.easyModeBet);
        // A fatal check, because the lines below index popups[0].
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].coins, c.coins);
        EXPECT_EQ(popups[0].bonus, c.bonus);
        EXPECT_EQ(popups[0].firstPurchase, !c.buyer);
        // The server already has the new balance here, but the device still shows the old one.
        // Only closing the popup with menuCB2 adds the coins and bonus, so a second credit on
        // either side would show up in these two checks.
        EXPECT_EQ(GameManager::getInstance()->getChips(), c.chips);
        handler->menuCB2();
        EXPECT_EQ(GameManager::getInstance()->getChips(), c.chips + c.coins + c.bonus);
        answerAll();
    }
}

TEST_F(IAPHandlerCreditingTest, TheAnalyticsMessageCarriesThePriceAndTheDollarsSpentBefore) {
    inLobby();
    record()->setIntegerForKey("dollars_spent", 4);
    // The message must carry the total from before this purchase, 4, beside the price of 4.99. The
    // stored total is a whole number, so afterwards it reads 8 and not 8.99.
    buy(103, 154, "t-1");
    EXPECT_NE(
        message("sendDataToAppLovin").find("{\"amt\":\"4.990000\",\"dollars_spent\":\"4.000000\"}"),
        std::string::npos);
    EXPECT_EQ(record()->getIntegerForKey("dollars_spent"), 8);
}

TEST_F(IAPHandlerCreditingTest, APaidGrandWheelPaysTheBonusInsideItsCoins) {
    Lobby* lobby = inLobby();
    GrandWheelLayer* wheel = GrandWheelLayer::create(GrandWheelLayer::kPaidWheel, nullptr);
    wheel->setPayWheelCoins(100000);
    lobby->addChild(wheel, 50, GrandWheelLayer::kPaidWheel);
    chips(5000);
    record()->setIntegerForKey("vip", 6000);  // level 2: 30 percent
    // The wheel offers 100000 and level 2 adds 30 percent, 30000, so 130000 is reported as one
    // amount. With the 5000 already held, the server balance becomes 135000.
    buy(102, 162, "t-1");
    EXPECT_EQ(verifiedChips(), "130000");
    EXPECT_EQ(PurchaseDetails::getInstance()->getChips(), 130000u);
    EXPECT_EQ(balance().at("coins").asString(), "135000");
    // The wheel turns, and its close is gone for the spin.
    EXPECT_GT(wheel->wheelArt()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(engine::MenuItem::findBelow(wheel, GrandWheelLayer::kCloseTag), nullptr);
    // The wheel shows the win itself, so a popup here would announce the same coins twice.
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(director()->getRunningScene()));
}

// A timed-deal purchase is credited as the deal: its coins, and the product it sold.
TEST_F(IAPHandlerCreditingTest, ATimedDealPurchaseRecordsTheProductItSold) {
    inLobby();
    record()->setBoolForKey("is_buyer", true);
    record()->setStringForKey("deal_reward_chips", "300000");
    record()->setStringForKey("deal_product_id", "2");
    // With this flag set, the page passed to makePurchase, 154, is not the one recorded. The
    // pending entry carries page 161 and takes its coins and product from the stored deal.
    ZXKDeal::getInstance()->setPurchaseInitiatedFromDeal(true);
    handler->makePurchase(103, 154);
    advance(1.1);
    receipt("t-1");
    // A copy taken between receipt and verdict, while the purchase is still pending. Crediting
    // after a restart has only such an entry to work from, so the deal's data must already be in
    // it.
    const engine::ValueMap entry = handler->pendingPurchases().at("t-1").asValueMap();
    EXPECT_EQ(entry.at("last_page_id").asInt(), 161);
    EXPECT_EQ(entry.at("Product_id").asString(), "com.brivant.tamberlyn_pack3");
    EXPECT_EQ(entry.at("last_buy_coins").asString(), "300000");
    answerWhere("verify_receipt", kVerified);
    advance(0.6);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].pageId, 161);
    EXPECT_EQ(popups[0].coins, 300000u);
    EXPECT_EQ(popups[0].productId, 103);
    // The flag must be cleared once the deal is credited, or the next ordinary purchase would be
    // recorded as a deal too.
    EXPECT_FALSE(ZXKDeal::getInstance()->getPurchaseInitiatedFromDeal());
}

// Each feature page: its hook when the feature is open, and coins through the success popup
// and the server balance when it is not (also after a restart, when nothing is open).
TEST_F(IAPHandlerCreditingTest, AFeatureThatIsGoneGetsItsPurchaseAsCoins) {
    struct Case {
        int page;
        bool lobby;
        bool open;
        bool popup;
    };
    // Page 165 is the one page here whose hook also works in a machine, and 164 is listed only as
    // gone, so it ends in the popup in both places.
    const Case cases[] = {
        {162, true, true, false}, {162, true, false, true},  {162, false, false, true},
        {163, true, true, false}, {163, true, false, true},  {163, false, false, true},
        {164, true, false, true}, {164, false, false, true}, {165, true, true, false},
        {165, true, false, true}, {165, false, true, false}, {165, false, false, true},
        {167, true, true, false}, {167, true, false, true},  {167, false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << (c.lobby ? " lobby" : " machine")
                                        << (c.open ? " open" : " gone"));
        popups.clear();
        engine::Node* layer = c.lobby ? static_cast<engine::Node*>(inLobby()) : inMachine();
        // Fixes the price of a feature's coins at 70000 for each page that asks, so that one
        // expected amount fits open and closed features alike. The piggy bank pays its own stored
        // coins, 995, instead.
        PurchaseDetails::getInstance()->featureCoins = [](int) { return uint64_t(70000); };
        userDataInfo::getInstance()->setpiggy_bank_coins("995");
        userDataInfo::getInstance()->setpiggy_bank_id("4.99");
        chips(1000);
        record()->setIntegerForKey("vip", 6000);
        PiggyBank* piggy = nullptr;
        LottoMiniBonus* lotto = nullptr;
        BuyerCompensateWheel* wheel = nullptr;
        if (c.open) {
            switch (c.page) {
                case 162: {
                    // This local hides the outer wheel pointer, which stays null. Page 162
                    // therefore goes through buy below and is not held to the isSpinning check
                    // meant for the wheel of page 163.
                    auto* wheel = GrandWheelLayer::create(GrandWheelLayer::kPaidWheel, nullptr);
                    layer->addChild(wheel, 50, GrandWheelLayer::kPaidWheel);
                    break;
                }
                case 163:
                    // The wheel's paid spin starts the purchase itself.
                    BonusTimer::getInstance()->setTime("buyer_compensate_hour", 86400);
                    wheel = BuyerCompensateWheel::create();
                    layer->addChild(wheel, 6, BUYER_WHEEL_LAYER_TAG);
                    frame();
                    wheel->spinMenuCB(wheel->getSpinButton());
                    break;
                case 165:
                    piggy = PiggyBank::create(0);
                    layer->addChild(piggy, 6);
                    break;
                case 167:
                    // Its paid card's play button starts the purchase.
                    BonusTimer::getInstance()->setTime("mega_cash_ball_time", 86400);
                    BonusTimer::getInstance()->updateTimeForLottoBonus();
                    lotto = LottoMiniBonus::create();
                    layer->addChild(lotto, 6, MEGA_LOTTO_LAYER_TAG);
                    // The play button appears only after the opening animation, so time runs frame
                    // by frame for up to 240 frames, four seconds, until it is there.
                    for (int i = 0; i < 240 && !lotto->getPlayButton(); ++i) advance(1.0 / 60);
                    lotto->getPlayButton()->activate();
                    break;
            }
        }
        // Counted before the purchase, since the list may already hold resets from earlier rows;
        // the check below looks for exactly one more.
        const size_t piggyResets = requestsTo("game/user/piggy_bank/init");
        // The wheel and the lotto have already started their purchase from their own button, so
        // only the charge and verdict remain. The other rows start one here.
        if (wheel || lotto) {
            charged("t-" + std::to_string(++n));
        } else {
            buy(103, c.page, "t-" + std::to_string(++n));
        }
        // The expected balances are 1000 + 995 = 1995 for page 165, 1000 + 70000 + 21000 = 92000
        // for page 162, where 21000 is 30 percent of 70000, and 71000 for the rest.
        const uint64_t coins = c.page == 165 ? 995 : 70000;
        // The wheel pays the bonus of 162 inside its coins; the other features earn none.
        const uint64_t bonus = c.page == 162 ? 21000 : 0;
        EXPECT_EQ(balance().at("coins").asString(), std::to_string(1000 + coins + bonus));
        EXPECT_EQ(popups.size(), c.popup ? 1u : 0u);
        // The count check above does not stop the test when it fails, so the list is tested again
        // before it is indexed.
        if (c.popup && !popups.empty()) {
            EXPECT_EQ(popups[0].total(), coins + bonus);
        }
        EXPECT_FALSE(IAPHandler::hasBusyOverlay(director()->getRunningScene()));
        if (c.page == 165) {
            // The piggy is emptied either way.
            EXPECT_EQ(requestsTo("game/user/piggy_bank/init"), piggyResets + 1);
            if (piggy) {
                EXPECT_EQ(piggy->getStage(), PiggyBank::Stage::ReadyToBreak);
            }
        }
        if (lotto) {
            EXPECT_TRUE(lotto->getISMegaLottoPurchased());
        }
        if (wheel) {
            EXPECT_TRUE(wheel->isSpinning());
        }
        while (handler->pendingCredit()) handler->menuCB2();
        // Leaves no request open, so the next row starts with nothing held back.
        answerAll();
    }
}

// A verdict that reaches an open wheel or lotto not waiting on it (a purchase retried or
// settled after a restart) pays its coins, as for a closed feature; the game stays as it was.
TEST_F(IAPHandlerCreditingTest, AFeatureNotWaitingOnThePurchaseLeavesItToTheSuccessPopup) {
    for (int page : {163, 167}) {
        SCOPED_TRACE(page);
        popups.clear();
        Lobby* lobby = inLobby();
        chips(1000);
        PurchaseDetails::getInstance()->featureCoins = [](int) { return uint64_t(70000); };
        BonusTimer::getInstance()->setTime("buyer_compensate_hour", 86400);
        BonusTimer::getInstance()->setTime("mega_cash_ball_time", 86400);
        BonusTimer::getInstance()->updateTimeForLottoBonus();
        BuyerCompensateWheel* wheel = nullptr;
        LottoMiniBonus* lotto = nullptr;
        if (page == 163) {
            // The wheel is opened but its spin button is not pressed, so it has no purchase of its
            // own under way. The lotto below is likewise opened without pressing play.
            wheel = BuyerCompensateWheel::create();
            lobby->addChild(wheel, 6, BUYER_WHEEL_LAYER_TAG);
        } else {
            lotto = LottoMiniBonus::create();
            lobby->addChild(lotto, 6, MEGA_LOTTO_LAYER_TAG);
        }
        // The purchase starts from outside the feature, with the feature's page. Being open under
        // the right tag must not be enough for the game to claim it.
        buy(103, page, "t-idle-" + std::to_string(page));
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].total(), 70000u);
        EXPECT_EQ(balance().at("coins").asString(), "71000");
        if (wheel) {
            EXPECT_FALSE(wheel->isSpinning());
        }
        if (lotto) {
            EXPECT_FALSE(lotto->getISMegaLottoPurchased());
        }
        while (handler->pendingCredit()) handler->menuCB2();
        answerAll();
    }
}

// An earlier purchase of a feature's page, left pending and verified on its retry while the
// open feature waits on a purchase of its own, is paid as coins; the feature plays its own
// purchase once, and at the end the server holds what the device holds.
TEST_F(IAPHandlerCreditingTest, AnEarlierPurchaseVerifiedWhileTheFeatureWaitsIsPaidAsCoins) {
    const uint64_t kEarlier = 70000;
    for (int page : {162, 163, 167}) {
        SCOPED_TRACE(page);
        popups.clear();
        Lobby* lobby = inLobby();
        chips(1000);
        // Purchases add VIP points, so they go back to 0 for each page. At this level no bonus is
        // earned and the totals below are exactly the two coin amounts.
        record()->setIntegerForKey("vip", 0);
        const int product = page == 162 ? 102 : 103;
        const std::string earlier = "t-earlier-" + std::to_string(page);

        // The earlier purchase: charged, its verification unanswered both times.
        PurchaseDetails::getInstance()->featureCoins = [&](int) { return kEarlier; };
        // This purchase starts before the feature is opened, so nothing on screen is waiting for
        // it.
        handler->makePurchase(product, page);
        advance(1.1);
        receipt(earlier);
        // A null answer stands for no reply. The handler asks a second time, and after that also
        // fails it drops the overlay but keeps the entry, which is what the retry further down
        // picks up.
        answerWhere("verify_receipt", nullptr);
        answerWhere("verify_receipt", nullptr);
        ASSERT_EQ(handler->pendingPurchases().count(earlier), 1u);
        ASSERT_FALSE(IAPHandler::hasBusyOverlay(director()->getRunningScene()));
        // The fixed price was for the earlier purchase only. Without it the feature sells its own
        // amount, which must differ from 70000 for the checks to tell the two apart.
        PurchaseDetails::getInstance()->featureCoins = nullptr;
        engine::MessageBox::clear();

        // The feature opens and buys.
        GrandWheelLayer* grand = nullptr;
        BuyerCompensateWheel* wheel = nullptr;
        LottoMiniBonus* lotto = nullptr;
        uint64_t own = 0;
        // A fixed seed gives the same amounts and spins on each run.
        engine::Random::seed(11);
        if (page == 162) {
            grand = GrandWheelLayer::create(GrandWheelLayer::kPaidWheel, nullptr);
            lobby->addChild(grand, 50, GrandWheelLayer::kPaidWheel);
            engine::MenuItem::findBelow(grand, GrandWheelLayer::kSpinTag)->activate();
            own = uint64_t(grand->getPayWheelCoins());
        } else if (page == 163) {
            BonusTimer::getInstance()->setTime("buyer_compensate_hour", 86400);
            wheel = BuyerCompensateWheel::create();
            lobby->addChild(wheel, 6, BUYER_WHEEL_LAYER_TAG);
            frame();
            wheel->spinMenuCB(wheel->getSpinButton());
            own = wheel->getpayWheelSpinNowCoins();
        } else {
            BonusTimer::getInstance()->setTime("mega_cash_ball_time", 86400);
            BonusTimer::getInstance()->updateTimeForLottoBonus();
            lotto = LottoMiniBonus::createMegaLotto(lobby);
            lobby->addChild(lotto, 6, MEGA_LOTTO_LAYER_TAG);
            for (int i = 0; i < 240 && !lotto->getPlayButton(); ++i) advance(1.0 / 60);
            lotto->getPlayButton()->activate();
            own = uint64_t(lotto->getWin());
        }
        ASSERT_GT(own, 0u);
        // With equal amounts, paying the wrong purchase to the popup would go unnoticed.
        ASSERT_NE(own, kEarlier);
        // A login sends the earlier one again before the store charges this one.
        handler->retryPendingPurchases();
        advance(1.1);
        receipt("t-own-" + std::to_string(page));

        // The earlier verdict: coins through the popup, the feature still waiting.
        answerWhere("verify_receipt", kVerified);
        advance(0.6);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].total(), kEarlier);
        // Only the earlier coins are in the balance so far: 1000 + 70000 = 71000.
        EXPECT_EQ(balance().at("coins").asString(), std::to_string(1000 + kEarlier));
        EXPECT_TRUE(IAPHandler::hasBusyOverlay(director()->getRunningScene()))
            << "the purchase under way keeps its overlay";
        if (grand) {
            EXPECT_EQ(grand->wheelArt()->getNumberOfRunningActions(), 0u);
        }
        if (wheel) {
            EXPECT_FALSE(wheel->isSpinning());
        }
        if (lotto) {
            EXPECT_FALSE(lotto->getISMegaLottoPurchased());
        }

        // Its own verdict plays the feature, with the earlier coins still counted.
        answerWhere("verify_receipt", kVerified);
        advance(0.6);
        answerAll();
        EXPECT_EQ(popups.size(), 1u);
        // The second balance has to build on the first. If it were worked out from the device's
        // 1000 alone, it would wipe the 70000 whose popup is still open.
        EXPECT_EQ(balance().at("coins").asString(), std::to_string(1000 + kEarlier + own));
        EXPECT_FALSE(IAPHandler::hasBusyOverlay(director()->getRunningScene()));
        handler->menuCB2();
        // Closing the popup pays only the earlier coins to the device. The feature's own win stays
        // out until it is collected, although the server already counts it.
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000 + kEarlier);

        if (grand) {
            EXPECT_GT(grand->wheelArt()->getNumberOfRunningActions(), 0u);
            // Small steps for up to eight seconds until the payout appears; two more seconds let
            // it finish before the win is read and collected.
            for (int i = 0; i < 800 && !grand->getChildByTag(GrandWheelLayer::kPayoutTag); ++i)
                advance(0.01);
            advance(2.0);
            EXPECT_EQ(grand->getWin(), int(own));
            engine::MenuItem::findBelow(grand, GrandWheelLayer::kCollectTag)->activate();
        } else if (wheel) {
            ASSERT_TRUE(wheel->isSpinning());
            // The spin has to end before its collect button is used, and the 150 frames after it,
            // 2.5 seconds, let the collected coins arrive. The lotto branch does the same after 18
            // seconds of play.
            advance(14.0);
            wheel->spinMenuCB(wheel->getCollectButton());
            for (int i = 0; i < 150; ++i) advance(1.0 / 60);
        } else {
            ASSERT_TRUE(lotto->getISMegaLottoPurchased());
            for (int i = 0; i < 18 * 60; ++i) advance(1.0 / 60);
            lotto->getCollectButton()->activate();
            for (int i = 0; i < 150; ++i) advance(1.0 / 60);
        }
        answerAll();
        // Device and server must agree at the end, with each purchase counted once. lastCoinsSent
        // is used because the game's collect may send the balance as a single column.
        EXPECT_EQ(GameManager::getInstance()->getChips(), 1000 + kEarlier + own);
        EXPECT_EQ(lastCoinsSent(), std::to_string(1000 + kEarlier + own));
        EXPECT_TRUE(handler->pendingPurchases().empty());
        EXPECT_EQ(handler->pendingCredit(), nullptr);
        answerAll();
    }
}

TEST_F(IAPHandlerCreditingTest, EachPaidBoxGameIsOwedInTheWriteThatSettlesIt) {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    Lobby* lobby = inLobby();
    // A box game is paid for in games, not coins: the count owed goes up as the pending entry goes
    // away, and no balance or popup follows.
    buy(103, 166, "t-1");
    EXPECT_EQ(device->getIntegerForKey("paid_box_games_owed"), 1);
    EXPECT_TRUE(handler->pendingPurchases().empty());
    EXPECT_TRUE(balance().empty());
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(IAPHandler::hasBusyOverlay(director()->getRunningScene()));

    // Opened, the game plays the one owed in place of its page; one bought meanwhile waits in
    // the count, each owed until its result.
    ReveZuVuvuZorAv* game = ReveZuVuvuZorAv::create(0);
    lobby->addChild(game, 5);
    advance(20);
    // The game in play still counts as owed, so the second purchase brings the count to 2 and not
    // back to 1.
    EXPECT_TRUE(game->paidGameInPlay());
    EXPECT_EQ(game->paidPage(), nullptr);
    buy(103, 166, "t-2");
    EXPECT_EQ(device->getIntegerForKey("paid_box_games_owed"), 2);
    EXPECT_TRUE(balance().empty());
}

// The handler's queued Java messages and delayed steps wait through a scene change and run
// under the next layer that carries it.
TEST_F(IAPHandlerCreditingTest, QueuedStepsSurviveASceneChange) {
    inLobby();
    handler->makePurchase(103, 154);
    // Half of the handler's one-second delay has now run. The rest must carry over to the next
    // lobby.
    advance(0.5);
    // The store answers as another lobby replaces this one: the message lands after the frame's
    // actions, and the scene changes at the end of the same frame.
    engine::Scene* nextScene = engine::Scene::create();
    Lobby* next = testing_support::PopUpTestLobby::create();
    nextScene->addChild(next, 0, LOBBY_LAYER_TAG);
    director()->replaceScene(nextScene);
    engine::JsonTree java = engine::JsonTree::parse(
        "{\"calling_method_name\":\"ReceiptVerificationCBAndroid\",\"params\":{\"transactionID\":"
        "\"t-1\",\"signature\":\"s\",\"receipt\":\"r\"}}");
    // The lambda holds java by reference and runs later, in the frame below, so java has to stay
    // alive until then.
    engine::MainLoopQueue::post([&java] {
        NDKHelper::HandleMessage(java.root()["calling_method_name"], java.root()["params"]);
    });
    frame();
    EXPECT_EQ(director()->getRunningScene(), nextScene);
    // The old lobby is gone and the handler has no parent, so its delayed steps stand still. Two
    // seconds, well over the whole delay, therefore bring neither the message nor a pending entry.
    EXPECT_EQ(handler->getParent(), nullptr);
    advance(2.0);
    EXPECT_TRUE(message("doTransaction").empty());
    EXPECT_TRUE(handler->pendingPurchases().empty());

    // The next lobby carries the handler: the message runs, then the rest of the second.
    handler->attachTo(next);
    frame();
    EXPECT_EQ(handler->pendingPurchases().count("t-1"), 1u);
    EXPECT_TRUE(message("doTransaction").empty());
    // 0.5 seconds before the change and 0.6 after it make 1.1, just past the delay. Had the wait
    // begun anew under the new lobby, 0.6 seconds would not be enough.
    advance(0.6);
    EXPECT_FALSE(message("doTransaction").empty());
}

}  // namespace
