#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {
class Scene;
}

// What a verified purchase credits, as its success popup shows it and its OK pays it.
struct PurchaseCredit {
    int productId = 0;
    int pageId = 0;
    uint64_t coins = 0;  // C, the page's coins
    uint64_t bonus = 0;  // the VIP bonus on C
    int vipPoints = 0;
    bool firstPurchase = false;
    uint64_t total() const { return coins + bonus; }
};

// Runs store purchases: the busy overlay, the store transaction through the Java side, the
// receipt check with the server and the credit of a verified purchase.
class IAPHandler : public engine::Node {
  public:
    // The busy overlay's tag on the running scene.
    static constexpr int kBusyOverlayTag = 2324;

    static IAPHandler* getInstance();
    static void destroyInstance();

    // Starts a purchase of the product from the page; the store screens call it (through
    // GameApplication::purchaseNow for pages 151-164).
    void makePurchase(int productId, int pageId);
    // The steps after the network check: the store transaction through the Java side.
    void goForPurchaseNow(bool online);
    void BuyCoins(const std::string& storeProductId);
    void removeBusyOverlay();
    // The store screens ignore their product buttons while a purchase is running on the scene.
    static bool hasBusyOverlay(engine::Scene* scene);

    // Opens the success popup of the credit that was verified (after the 0.5 s of the result
    // popup); the popup's OK button calls menuCB2, which pays it into the chips account.
    void setSuccessFulPop(int64_t bonus, bool firstPurchase);
    // 501 success (the popup after 0.5 s), 503 and 504 failures.
    void setResultPop(int tag, int64_t bonus, bool firstPurchase);
    void menuCB2();
    // Set by the store screens' side: shows the success popup for a verified credit.
    std::function<void(const PurchaseCredit& credit)> showSuccessPopup;
    // The credit waiting for its OK, if any.
    const PurchaseCredit* pendingCredit() const {
        return _hasPendingCredit ? &_pendingCredit : nullptr;
    }

    // The catalogue as the handler reads it.
    static double getDollarPriceValue(const std::string& storeProductId, int productId);
    void getProductIds(int index);
    const std::string& getStoreProductId() const { return _storeProductId; }
    int currentVIPLevel() const;

    // Runs the verdict handler with {"responseValue": value}; 1 credits the purchase.
    void setVariablesFromJSON(int responseValue);
    // The same for the purchase whose receipt was verified, given as the map of its receipt
    // ("transaction_id", "product_id", "chips", "vip_points", "is_deal", ...) under "purchase".
    void setVariablesFromJSON(int responseValue, const engine::ValueMap& purchase);
    // The store's receipt {"transactionID", "signature", "receipt"}: recorded as pending, then
    // sent for verification.
    void ReceiptVerificationCBServer(const engine::Value& receipt);
    // Sends every unsettled purchase again with its stored values; after each login.
    void retryPendingPurchases();
    // The unsettled purchases by transaction id, as "iap_retry_obj" keeps them.
    engine::ValueMap pendingPurchases() const;
    // The VIP bonus on the coins at the level of the given points.
    static uint64_t vipBonus(uint64_t coins, int vipPoints);
    void ReceiptVerificationCB(engine::Value response);

    IAPHandler() = default;

    // The verdicts handed over so far, until the store credits them itself.
    std::vector<engine::Value> verdicts;

  private:
    void registerJavaHandlers();
    void sendForVerification(const engine::ValueMap& entry, int retryFlag);
    void storePendingPurchases(const engine::ValueMap& pending);
    void creditVerifiedPurchase(const engine::ValueMap& purchase);

    std::string _storeProductId;
    // A transaction is credited at most once in a run.
    std::set<std::string> _creditedTransactions;
    PurchaseCredit _pendingCredit;
    bool _hasPendingCredit = false;
};
