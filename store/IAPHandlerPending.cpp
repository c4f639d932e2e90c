// The pending purchases: the record kept from the store's receipt to the verdict that settles
// it, the sends for verification and their resends.
#include <cstdlib>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"
#include "store/PurchaseCreditRules.h"
#include "store/PurchaseDetails.h"
#include "store/ZXKDeal.h"

namespace {

// Under this key lies one JSON object keyed by transaction id, each value being the entry map that
// ReceiptVerificationCBServer builds.
const char* const kRetryKey = "iap_retry_obj";

std::string text(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// Returns a reference, so the map passed in must outlive its use; the static empty value serves a
// missing key without dangling.
const engine::Value& field(const engine::ValueMap& map, const char* key) {
    static const engine::Value kNone;
    auto it = map.find(key);
    return it == map.end() ? kNone : it->second;
}

// Text that is empty or does not start with a number gives 0, and reading stops at the first
// character that is not a digit.
uint64_t decimal(const std::string& value) {
    return std::strtoull(value.c_str(), nullptr, 10);
}

// The coins the verification carries: C and, on the pages that earn it, the bonus at the
// level the purchase's own points reach.
uint64_t reportedCoins(int pageId, uint64_t coins, int vipPoints) {
    if (!purchasecredit::earnsVipBonus(pageId)) return coins;
    // The purchase's own points are added to the stored ones first, so a purchase that lifts the
    // player to a new level earns its bonus at that level.
    int vipAfter = QMUserDefault::getInstance()->getIntegerForKey("vip") + vipPoints;
    return coins + IAPHandler::vipBonus(coins, vipAfter);
}

}  // namespace

uint64_t IAPHandler::vipBonus(uint64_t coins, int vipPointsAfter) {
    int percent = PurchaseDetails::vipBonusPercent(PurchaseDetails::vipLevel(vipPointsAfter));
    // The fraction is cut off, not rounded: 15 percent of 999 coins is 149.85 and gives 149.
    return uint64_t(double(percent) / 100.0 * double(coins));
}

// Gives a copy, so a change lasts only once it is handed to storePendingPurchases. An empty or
// unreadable store, or JSON that is not a map, counts as no pending purchases.
engine::ValueMap IAPHandler::pendingPurchases() const {
    std::string stored = engine::UserDefault::getInstance()->getStringForKey(kRetryKey, "");
    engine::Value parsed = engine::JsonConvert::parseJsonText(stored);
    return parsed.isMap() ? parsed.asValueMap() : engine::ValueMap();
}

// Writes the whole map over the old one, so callers start from pendingPurchases() and change their
// own entry; a map built from scratch would drop the other purchases.
void IAPHandler::storePendingPurchases(const engine::ValueMap& pending) {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    device->setStringForKey(kRetryKey, GameManager::convertValueToString(engine::Value(pending)));
    device->flush();
}

// Joins the receipt's transaction id, data and signature with what the user record holds about the
// purchase, files that as a pending entry and sends it off.
void IAPHandler::ReceiptVerificationCBServer(const engine::Value& receipt) {
    if (!receipt.isMap()) return;
    stopActionByTag(kStoreSilenceAction);
    const engine::ValueMap& map = receipt.asValueMap();
    std::string transaction = text(map, "transactionID");
    std::string receiptData = text(map, "receipt");
    QMUserDefault* record = QMUserDefault::getInstance();

    int pageId = record->getIntegerForKey("last_page_id");
    std::string coins = record->getStringForKey("last_buy_coins", "0");
    std::string storeProductId = record->getStringForKey("Product_id");
    // A timed-deal purchase: the deal's coins, and the product the deal sold.
    if (ZXKDeal::getInstance()->getPurchaseInitiatedFromDeal()) {
        // Replaces the recorded page before the entry is built, so both the bonus test and the
        // stored last_page_id go by the deal's page.
        pageId = 161;
        coins = record->getStringForKey("deal_reward_chips", "0");
        // The stored deal number counts from kFirstProduct. If the table has no such product, the
        // Product_id read above stays in place.
        if (const PurchaseDetails::Product* pack = PurchaseDetails::product(
                std::atoi(record->getStringForKey("deal_product_id", "0").c_str()) +
                PurchaseDetails::kFirstProduct))
            storeProductId = pack->storeProductId;
    }
    int vipPoints = record->getIntegerForKey("last_vip_points");
    engine::ValueMap entry;
    entry["receipt"] = receiptData;
    entry["transactionIdentifier"] = transaction;
    entry["product_price"] = record->getDoubleForKey("product_price");
    entry["last_buy_coins"] = coins;
    entry["Product_id"] = storeProductId;
    entry["last_vip_points"] = vipPoints;
    entry["inAppPurchseType"] = record->getIntegerForKey("inApp_Type");
    entry["signature"] = text(map, "signature");
    entry["last_page_id"] = pageId;
    // What the verification reports, kept so that every resend reports the same.
    entry["chips"] = std::to_string(reportedCoins(pageId, decimal(coins), vipPoints));
    engine::ValueMap pending = pendingPurchases();
    // Keyed by transaction, so a receipt delivered twice replaces its own entry instead of adding
    // a second.
    pending[transaction] = engine::Value(entry);
    // A receipt that comes with no purchase running is not made current, so a refusal or failure
    // of it later puts up no result screen.
    if (_purchaseRunning) _currentTransaction = transaction;
    engine::UserDefault::getInstance()->setStringForKey("receipt", receiptData);
    // The record is on disk before the receipt leaves.
    storePendingPurchases(pending);
    sendForVerification(entry, 1);
}

// A mark counts just for the session it was sent under. After a new login the token differs, so an
// unanswered purchase is free to be sent again.
bool IAPHandler::underVerification(const std::string& transaction) const {
    auto it = _verifying.find(transaction);
    return it != _verifying.end() && it->second == ServerData::getInstance()->sessionToken;
}

void IAPHandler::retryPendingPurchases() {
    // The loop walks a copy of the store, so an answer that rewrites the pending record meanwhile
    // does not disturb it.
    for (const auto& [transaction, entry] : pendingPurchases()) {
        if (!entry.isMap() || underVerification(transaction)) continue;
        log_printf("IAP: pending purchase %s sent again", transaction.c_str());
        sendForVerification(entry.asValueMap(), 2);
    }
}

// Waits out a running purchase, a lost connection and the time before a session token exists; the
// records stay stored, so a skipped tick loses nothing.
void IAPHandler::retryTick(float) {
    ServerData* server = ServerData::getInstance();
    if (_purchaseRunning || !server->isInternetAvailable() || server->sessionToken.empty()) return;
    retryPendingPurchases();
}

// Sends an entry as stored, first time or again. The retryFlag tells the two apart: 1 from the
// receipt's arrival, 2 from retryPendingPurchases.
void IAPHandler::sendForVerification(const engine::ValueMap& entry, int retryFlag) {
    std::string transaction = text(entry, "transactionIdentifier");
    int vipPoints = field(entry, "last_vip_points").asInt();
    std::string chips = text(entry, "chips");
    // An entry without chips gets them worked out here, from the vip points held at the time of
    // this send.
    if (chips.empty()) {
        chips = std::to_string(reportedCoins(field(entry, "last_page_id").asInt(),
                                             decimal(text(entry, "last_buy_coins")), vipPoints));
    }
    // Marked before the send, so the next retry tick passes this purchase over while its answer is
    // awaited.
    _verifying[transaction] = ServerData::getInstance()->sessionToken;
    // The price travels as text with six decimals: 4.99 becomes "4.990000".
    ServerData::getInstance()->updateInAppOnServer(
        text(entry, "signature"), text(entry, "Product_id"),
        engine::StringFormat::format("%f", field(entry, "product_price").asDouble()), chips,
        field(entry, "inAppPurchseType").asInt(), transaction, text(entry, "receipt"), vipPoints,
        retryFlag, 1);
}

// Settles one answer. Except for Trusted, each answer first drops the verification mark; only
// Refused deletes the pending record here.
void IAPHandler::receiptAnswered(const engine::ValueMap& purchase, ReceiptAnswer answer) {
    std::string transaction = text(purchase, "transaction_id");
    switch (answer) {
        case ReceiptAnswer::Trusted:
            // The mark is kept on purpose: the purchase is credited now, yet retries under this
            // session still pass it over until a further answer drops the mark.
            creditVerifiedPurchase(purchase, true);
            return;
        case ReceiptAnswer::Verified:
            _verifying.erase(transaction);
            creditVerifiedPurchase(purchase, false);
            return;
        case ReceiptAnswer::Refused: {
            _verifying.erase(transaction);
            engine::ValueMap pending = pendingPurchases();
            // The erase yields 0 for an unknown transaction, and then neither the saved receipt
            // nor the store is touched.
            if (pending.erase(transaction)) {
                engine::UserDefault::getInstance()->setStringForKey("receipt", "");
                storePendingPurchases(pending);
            }
            log_printf("IAP: purchase %s refused", transaction.c_str());
            endPurchaseWithoutCredit(transaction);
            return;
        }
        case ReceiptAnswer::Failed:
            // With the mark gone and the record kept, a later retry sends this purchase again.
            _verifying.erase(transaction);
            log_printf("IAP: purchase %s stays pending", transaction.c_str());
            endPurchaseWithoutCredit(transaction);
            return;
    }
}

// The purchase under the overlay ended without coins: the screen comes back with a word.
void IAPHandler::endPurchaseWithoutCredit(const std::string& transaction) {
    // The empty test matters because _currentTransaction is itself empty when no purchase is
    // current, and two empty ids would match.
    if (transaction.empty() || transaction != _currentTransaction) return;
    // Cleared before the screen comes up, so a second answer for the same transaction does not
    // bring it up again. One found in _creditedTransactions is cleared without the 503 result.
    _currentTransaction.clear();
    if (!_creditedTransactions.count(transaction)) setResultPop(503, 0, false);
}
