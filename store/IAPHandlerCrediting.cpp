// Crediting a verified purchase: VIP points and bonus, the balance sent to the server first,
// the page's own hook, the payout-level budget and the success popup.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "bonus/BuyerCompensateWheel.h"
#include "bonus/GrandWheelLayer.h"
#include "bonus/LottoMiniBonus.h"
#include "bonus/ReveZuVuvuZorAv.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/IAPHandler.h"
#include "store/PiggyBank.h"
#include "store/PurchaseCreditRules.h"
#include "store/PurchaseDetails.h"
#include "store/ZXKDeal.h"

namespace {

// A child tag on the lobby, unrelated to the result codes 501, 503 and 504 that setResultPop
// takes.
const int kPaidGrandWheelTag = 502;

// A missing key gives an empty string and is not inserted, so the number conversions built on this
// read it as 0.
std::string text(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// Coins travel as decimal text and are parsed to the full 64 bits. Empty or non-numeric text gives
// 0, and parsing stops at the first character that is not a digit.
uint64_t decimal(const std::string& value) {
    return std::strtoull(value.c_str(), nullptr, 10);
}

engine::Node* runningLayer(int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

Lobby* runningLobby() {
    return dynamic_cast<Lobby*>(runningLayer(LOBBY_LAYER_TAG));
}

GameScene* runningMachine() {
    return dynamic_cast<GameScene*>(runningLayer(MACHINE_LAYER_TAG));
}

// Gives null when no lobby is running, when the tag is absent or when the node is of another type,
// so one check at the call covers all three.
template <class T>
T* lobbyFeature(int tag) {
    Lobby* lobby = runningLobby();
    return lobby ? dynamic_cast<T*>(lobby->getChildByTag(tag)) : nullptr;
}

// The piggy popup open on the lobby, else on the machine.
PiggyBank* openPiggyBank() {
    // The machine is looked at only when the scene has no lobby layer; a lobby without the popup
    // gives null.
    engine::Node* layer = runningLayer(LOBBY_LAYER_TAG);
    if (!layer) layer = runningLayer(MACHINE_LAYER_TAG);
    return layer ? dynamic_cast<PiggyBank*>(layer->getChildByTag(PiggyBank::kPopupTag)) : nullptr;
}

// Returns the first product with this store identifier, or 0 when none matches. It relies on
// product() having an entry for each id from kFirstProduct to kLastProduct.
int productOfStoreId(const std::string& storeProductId) {
    for (int id = PurchaseDetails::kFirstProduct; id <= PurchaseDetails::kLastProduct; ++id) {
        if (storeProductId == PurchaseDetails::product(id)->storeProductId) return id;
    }
    return 0;
}

// For sums made in 64 bits but stored as int: 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative number.
int clampedInt(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int(value);
}

// The stored entry wins over the values in the server's answer. Without an entry the page stays 0,
// so runPageHook finds no feature for it and the coins go to the success popup.
PurchaseRecord recordOf(const std::string& transaction, const engine::ValueMap* entry,
                        const engine::ValueMap& purchase) {
    PurchaseRecord out;
    out.transaction = transaction;
    if (!entry) {
        // A receipt without a record of its own: the verified "chips" are paid as they are.
        out.storeProductId = text(purchase, "product_id");
        out.price = std::atof(text(purchase, "product_price").c_str());
        out.coins = out.reported = decimal(text(purchase, "chips"));
        out.vipPoints = std::atoi(text(purchase, "vip_points").c_str());
        out.inAppType = std::atoi(text(purchase, "is_deal").c_str());
        out.bonusIncluded = true;
        return out;
    }
    out.storeProductId = text(*entry, "Product_id");
    out.pageId = engine::valueAt(*entry, "last_page_id").asInt();
    out.price = engine::valueAt(*entry, "product_price").asDouble();
    out.coins = decimal(text(*entry, "last_buy_coins"));
    std::string reported = text(*entry, "chips");
    // When no total was reported, reported equals coins, and creditPurchase works out the VIP
    // bonus itself.
    out.reported = reported.empty() ? out.coins : decimal(reported);
    out.vipPoints = engine::valueAt(*entry, "last_vip_points").asInt();
    out.inAppType = engine::valueAt(*entry, "inAppPurchseType").asInt();
    return out;
}

}  // namespace

void IAPHandler::setVariablesFromJSON(int responseValue) {
    engine::ValueMap response;
    response["responseValue"] = engine::Value(responseValue);
    ReceiptVerificationCB(engine::Value(response));
}

void IAPHandler::ReceiptVerificationCB(engine::Value response) {
    if (!response.isMap()) return;
    const engine::ValueMap& map = response.asValueMap();
    // A verdict of 2 shows the Internet message (504), and a value other than 1 or 2 shows the
    // general failure (503). Both end the running purchase through removeBusyOverlay.
    int verdict = engine::valueAt(map, "responseValue").asInt();
    // The Java side reports failures only; coins come from the server's verification.
    if (verdict == 1) {
        log_printf("IAP: a positive verdict from the store side is not credited");
    } else {
        setResultPop(verdict == 2 ? 504 : 503, 0, false);
    }
    ZXKDeal::getInstance()->setPurchaseInitiatedFromDeal(false);
}

// Can run twice for one purchase: first with atOnce, which credits and marks the entry but keeps
// it pending, then on the final verdict, which erases the entry and pays nothing more. Without the
// first call, the verdict does both the erasing and the crediting.
void IAPHandler::creditVerifiedPurchase(const engine::ValueMap& purchase, bool atOnce) {
    std::string transaction = text(purchase, "transaction_id");
    engine::ValueMap pending = pendingPurchases();
    auto stored = pending.find(transaction);
    const engine::ValueMap* entry =
        stored != pending.end() && stored->second.isMap() ? &stored->second.asValueMap() : nullptr;
    // A trusted purchase credited at once in an earlier run is only settled now.
    bool marked = entry && engine::valueAt(*entry, "credited_at_once").asBool();
    // Two guards against paying twice: the mark in the pending entry still holds after a restart,
    // while the set covers this run even when there is no entry.
    bool credit = !marked && !_creditedTransactions.count(transaction);
    if (atOnce && !credit) return;
    // Must come before the changes below: entry points into pending, and both the erase and the
    // assignment to stored->second would leave it dangling.
    PurchaseRecord record = recordOf(transaction, entry, purchase);

    // One write settles the purchase (or marks the at-once credit) and owes a paid game.
    engine::UserDefault* device = engine::UserDefault::getInstance();
    if (entry && atOnce) {
        // Marked on a copy, because entry points inside the very value that the next assignment
        // replaces.
        engine::ValueMap markedEntry = *entry;
        markedEntry["credited_at_once"] = true;
        stored->second = engine::Value(markedEntry);
    } else if (entry) {
        pending.erase(stored);
    }
    // Counted before crediting, since for page 166 runPageHook only tells an open game and pays no
    // coins. With two games owed, this purchase makes three.
    if (credit && record.pageId == 166) {
        device->setIntegerForKey(ReveZuVuvuZorAv::kOwedGamesKey,
                                 ReveZuVuvuZorAv::owedPaidGames() + 1);
    }
    device->setStringForKey("receipt", "");
    storePendingPurchases(pending);
    if (!credit) {
        // A receipt the store handed over again: the purchase under the overlay ends here.
        if (!atOnce && transaction == _currentTransaction) removeBusyOverlay();
        return;
    }
    // Recorded before the credit starts, so another answer for the same transaction finds it here
    // and pays nothing.
    _creditedTransactions.insert(transaction);
    // An earlier purchase settled while another runs (a retry, a late verdict) leaves the
    // running one, and the feature waiting on it, alone.
    const bool underOverlay =
        _purchaseRunning && !transaction.empty() && transaction == _currentTransaction;
    // Once cleared, a repeated answer for this transaction no longer matches, and cannot end the
    // overlay ahead of the delayed step in setResultPop.
    if (underOverlay) _currentTransaction.clear();
    // False only when some other purchase is running. endCreditedPurchase and the 501 branch of
    // setResultPop read it during creditPurchase, which is why it can be set back right after the
    // call.
    _creditEndsPurchase = underOverlay || !_purchaseRunning;
    creditPurchase(record, underOverlay);
    _creditEndsPurchase = true;
}

// The order matters: VIP points come before the bonus, PurchaseDetails before the page hook, and
// the hook before the budget, because each step reads what the one before it wrote. The is_buyer
// and dollars_spent values from before the purchase are read early, as both are overwritten
// further down.
void IAPHandler::creditPurchase(const PurchaseRecord& purchase, bool underOverlay) {
    QMUserDefault* record = QMUserDefault::getInstance();
    int dollarsBefore = record->getIntegerForKey("dollars_spent");
    engine::ValueMap analytics;
    analytics["amt"] = purchasecredit::dollarsText(purchase.price);
    analytics["dollars_spent"] = purchasecredit::dollarsText(double(dollarsBefore));
    SendMessageWithParams("sendDataToAppLovin", engine::Value(analytics));

    int vipAfter = record->getIntegerForKey("vip") + purchase.vipPoints;
    record->setIntegerForKey("vip", vipAfter);
    PurchaseDetails* details = PurchaseDetails::getInstance();
    // From here on PurchaseDetails describes the purchase being credited, which may not be the one
    // last started. updateChipsOnServer and takeCredit both read it.
    details->setPageId(purchase.pageId);
    details->setProductId(productOfStoreId(purchase.storeProductId));
    details->setVIP(purchase.vipPoints);
    uint64_t coins = purchase.coins;
    purchaseVipBonus = 0;
    if (!purchase.bonusIncluded && purchasecredit::earnsVipBonus(purchase.pageId)) {
        // The bonus the verification reported, so that server and device agree.
        purchaseVipBonus = purchase.reported > coins ? int64_t(purchase.reported - coins)
                                                     : int64_t(vipBonus(coins, vipAfter));
    }
    details->setChips(coins);

    const bool buyerBefore = record->getBoolForKey("is_buyer");
    if (Lobby* lobby = runningLobby()) lobby->correctBonusCoinsUI(true);
    if (GameScene* machine = runningMachine(); machine && !buyerBefore) machine->resetSpinRewards();
    // coins goes in by reference and may come back changed, by the wheel's bonus or the piggy's
    // own amount. The budget and the bet share below work with the changed value.
    const bool popup = runPageHook(purchase.pageId, coins, underOverlay);

    const int purchases = record->getIntegerForKey("iap_count") + 1;
    record->setIntegerForKey("iap_count", purchases);
    ServerData* server = ServerData::getInstance();
    // A first purchase gets the budget without a further test; for later ones periodicBoost
    // decides from the server's settings, the purchase count and the chips.
    const bool budget = !buyerBefore || purchasecredit::periodicBoost(
                                            buyerBefore, server->getserver_purchase_frequency(),
                                            server->getserver_buyer_strategy(), purchases,
                                            GameManager::getInstance()->getChips());
    if (budget) applyPurchaseBudget(coins, !buyerBefore);
    record->setBoolForKey("is_buyer", true);
    record->setIntegerForKey("dollars_spent",
                             purchasecredit::dollarsSpent(dollarsBefore, purchase.price));
    const int64_t divisor = server->getserver_machine_tunning_buyer();
    // Purchases without a budget add a share of their coins to easyModeBet: 5,000 coins with a
    // divisor of 10 add 500. Testing the divisor first also prevents a division by zero.
    if (!budget && divisor > 0) {
        engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
        int easyModeBet = std::max(0, record->getIntegerForKey("easyModeBet"));
        int64_t share = int64_t(coins / uint64_t(divisor));
        // The custom data takes the sum as text at full size, while the device value below is
        // clamped to an int. A negative stored bet has already been raised to 0.
        custom["easyModeBet"] = std::to_string(share + easyModeBet);
        record->setIntegerForKey("easyModeBet", clampedInt(easyModeBet + share));
        GameScene* machine = runningMachine();
        if (machine && record->getIntegerForKey("machine_tunning") == 0 &&
            engine::valueAt(custom, "easyModeBet").asInt() > 0) {
            machine->payoutLevel = 3;
            machine->changeTotalProbabilities();
        }
    }
    // Sent after both branches, since either the budget or the bet share may have changed
    // custom_data.
    server->updateCustomDataOnServer();
    if (!buyerBefore) server->setNewBuyPageStrategy();

    // With a popup, openSuccessPopup resets the deal for a first purchase when it opens; without
    // one, the reset has to happen here.
    if (popup) {
        setResultPop(501, purchaseVipBonus, !buyerBefore);
    } else if (!buyerBefore) {
        resetDeal();
    }
    ZXKDeal::getInstance()->setPurchaseInitiatedFromDeal(false);
}

void IAPHandler::endCreditedPurchase() {
    if (_creditEndsPurchase) removeBusyOverlay();
}

// A feature that is not open (gone, or never open after a restart), or open and waiting on
// another purchase, takes its coins as the store pages do: through the success popup.
bool IAPHandler::runPageHook(int pageId, uint64_t& coins, bool underOverlay) {
    PurchaseDetails* details = PurchaseDetails::getInstance();
    switch (pageId) {
        case 162:
            // The wheel takes the coins only if it is open, is waiting for a purchase and this is
            // the purchase under the overlay. Otherwise the break leads to the common ending and
            // the popup.
            if (auto* wheel = lobbyFeature<GrandWheelLayer>(kPaidGrandWheelTag);
                underOverlay && wheel && wheel->isPurchasePending()) {
                // Inside the wheel's coins, so that the wheel pays the bonus.
                coins += uint64_t(purchaseVipBonus);
                // Moved, not added: 1,000 coins and a bonus of 200 become 1,200 and 0. Left in
                // place, the bonus would be counted twice in the balance that updateChipsOnServer
                // sends.
                purchaseVipBonus = 0;
                details->setChips(coins);
                updateChipsOnServer();
                removeBusyOverlay();
                runningLobby()->rotatePaidBonusWheel();
                return false;
            }
            break;
        case 163:
            // Only a wheel waiting on this purchase turns for it; a purchase settled later (a
            // retry, a restart) pays its coins.
            if (auto* wheel = lobbyFeature<BuyerCompensateWheel>(BUYER_WHEEL_LAYER_TAG);
                underOverlay && wheel && wheel->isPurchasePending()) {
                updateChipsOnServer();
                removeBusyOverlay();
                // runningLobby() is not checked for null because the wheel was just found as a
                // child of that lobby.
                runningLobby()->rotatePaidSpinNowBonusWheel();
                return false;
            }
            break;
        case 165:
            // An open popup takes the coins even when another purchase is under the overlay. That
            // is why this case calls endCreditedPurchase, which leaves the other purchase running,
            // and not removeBusyOverlay.
            if (PiggyBank* piggy = openPiggyBank()) {
                // The popup's own copy: its collect credits it.
                coins = decimal(piggy->getpiggy_bank_coins());
                details->setChips(coins);
                updateChipsOnServer();
                endCreditedPurchase();
                piggy->piggyInAppSucceed();
                return false;
            }
            // The piggy is emptied all the same.
            ServerData::getInstance()->updateDataPiggyInitOnServer();
            break;
        case 166:
            // Owed already; the game plays it now if it is open, else when it opens.
            if (auto* game = lobbyFeature<ReveZuVuvuZorAv>(MEGA_BONUS_LAYER_TAG))
                game->inAppSuceed();
            endCreditedPurchase();
            // No balance is sent and no popup follows, as this page gives a game and not coins.
            return false;
        case 167:
            if (auto* lotto = lobbyFeature<LottoMiniBonus>(MEGA_LOTTO_LAYER_TAG);
                underOverlay && lotto && lotto->isPurchasePending()) {
                lotto->lotoInAppSucceed();
                updateChipsOnServer();
                removeBusyOverlay();
                return false;
            }
            break;
        default:
            break;
    }
    // Reached by pages without a feature of their own and by those whose feature did not take the
    // purchase. The balance goes out before the popup, so the server has the coins while the
    // credit still waits for its OK.
    updateChipsOnServer();
    return true;
}

// Must run before takeCredit, which adds this purchase to _unpaidCredits; afterwards it would be
// counted twice. With 5,000 chips on the device, 1,200 unpaid, 1,000 coins bought and a bonus of
// 200, it sends 7,400.
void IAPHandler::updateChipsOnServer() {
    // Credits still waiting for their OK are the server's already.
    uint64_t balance = GameManager::getInstance()->getChips() + _unpaidCredits +
                       PurchaseDetails::getInstance()->getChips() + uint64_t(purchaseVipBonus);
    engine::ValueMap map;
    map["coins"] = std::to_string(balance);
    map["vip_points"] = QMUserDefault::getInstance()->getIntegerForKey("vip");
    ServerData::getInstance()->updateActiveMultipleReplaceOnServer(map);
}

void IAPHandler::applyPurchaseBudget(uint64_t coins, bool firstPurchase) {
    QMUserDefault* record = QMUserDefault::getInstance();
    ServerData* server = ServerData::getInstance();
    // Only a first purchase starts the 1,800-second deal, which is set on the device and sent to
    // the server with the same length. The budget below applies to both kinds of purchase.
    if (firstPurchase) {
        if (server->getbuy_page_offer_new_user() != 0 && server->getserver_buy_page() == 2)
            server->setserver_buy_page(4);
        userDataInfo* user = userDataInfo::getInstance();
        user->deal_remaining_seconds = 1800;
        user->deal_reflush_remaining_seconds = -1;
        server->updateDealActive(
            1800, record->getStringForKey("deal_product_id"),
            std::strtoll(record->getStringForKey("deal_reward_chips", "0").c_str(), nullptr, 10),
            1);
        if (GameApplication* app = GameApplication::running()) app->setDealShownInSession(false);
    }
    const int64_t budget =
        purchasecredit::purchaseBudget(server->getserver_buyer_strategy(), coins);
    engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    // Added in 64 bits and then clamped, so the raise cannot overflow the int. The device record
    // and the custom data get the same limit.
    int lowerLimit = clampedInt(int64_t(engine::valueAt(custom, "bet_lower_limit").asInt()) +
                                purchasecredit::betLowerLimitRaise(budget));
    record->setIntegerForKey("bet_lower_limit", lowerLimit);
    // The device record holds the budget of this purchase alone, while the custom data adds it to
    // what was there: 300 before and a budget of 500 give 500 here and 800 there.
    record->setIntegerForKey("easyModeBet_300", int(budget));
    record->setIntegerForKey("easyModeWinChips_300", int(budget));
    int easyModeBet300 =
        clampedInt(int64_t(engine::valueAt(custom, "easyModeBet_300").asInt()) + budget);
    custom["easyModeBet_300"] = easyModeBet300;
    custom["bet_lower_limit"] = lowerLimit;
    custom["easyModeWinChips_300"] = easyModeBet300;
}

void IAPHandler::resetDeal() {
    ZXKDeal* deal = ZXKDeal::getInstance();
    if (deal->getDealOnScreen()) {
        // A deal on screen is stopped and hidden before its panel is removed, so its callbacks do
        // not run on while the panel goes.
        deal->unscheduleAllCallbacks();
        if (GameApplication* app = GameApplication::running()) app->dealHiding(true);
    }
    if (deal->dealPanel) {
        deal->dealPanel->removeFromParentAndCleanup(true);
        // Cleared because the removal may free the panel; the next call then skips this block.
        deal->dealPanel = nullptr;
    }
    deal->setDealData(1);
}
