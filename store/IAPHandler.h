#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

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

// One purchase as its pending record keeps it: what it sold, from which page, for how much.
struct PurchaseRecord {
    std::string transaction;
    std::string storeProductId;
    int pageId = 0;
    double price = 0;
    uint64_t coins = 0;     // C
    uint64_t reported = 0;  // C and the VIP bonus, as the verification carries it
    int vipPoints = 0;
    int inAppType = 0;
    // The coins are C and the bonus together (a receipt without a record of its own).
    bool bonusIncluded = false;
};

// Runs store purchases: the busy overlay, the store transaction through the Java side, the
// receipt check with the server and the credit of a verified purchase. Every purchase the
// store charged stays in "iap_retry_obj" until a verdict settles it.
class IAPHandler : public engine::Node {
  public:
    // The busy overlay's tag on the running scene.
    static constexpr int kBusyOverlayTag = 2324;
    // Pending purchases go again this often while online and no purchase runs.
    static constexpr float kRetrySeconds = 60.0f;

    // How a receipt's verification ended, as the server client reports it.
    enum class ReceiptAnswer {
        Trusted,   // the server trusts the player: credited before any reply
        Verified,  // "result" 1
        Refused,   // a verdict on the last attempt: settled without credit
        Failed,    // no verdict (a failed exchange, an invalid session): still pending
    };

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
    // A purchase started and not yet ended (credited, refused, failed or given up).
    bool purchaseRunning() const { return _purchaseRunning; }

    // The lobby and the machines carry the handler, so that its queued Java messages and
    // delayed steps run; a layer that goes lets it go without cleanup, and they wait for the
    // next one.
    void attachTo(engine::Node* layer);
    static void detachFrom(engine::Node* layer);

    // Opens the success popup of the purchase just credited (after the 0.5 s of the result
    // popup); the popup's OK button calls menuCB2, which pays it into the chips account.
    void setSuccessFulPop(int64_t bonus, bool firstPurchase);
    // 501 success (the popup after 0.5 s), 503 and 504 failures.
    void setResultPop(int tag, int64_t bonus, bool firstPurchase);
    void menuCB2();
    // Set by the store screens' side: shows the success popup for a verified credit.
    std::function<void(const PurchaseCredit& credit)> showSuccessPopup;
    // The oldest credit waiting for its OK, if any.
    const PurchaseCredit* pendingCredit() const {
        return _credits.empty() ? nullptr : &_credits.front();
    }

    // The catalogue as the handler reads it.
    static double getDollarPriceValue(const std::string& storeProductId, int productId);
    void getProductIds(int index);
    const std::string& getStoreProductId() const { return _storeProductId; }
    int currentVIPLevel() const;

    // Runs the verdict handler with {"responseValue": value}: the Java side's verdicts,
    // which report failures only.
    void setVariablesFromJSON(int responseValue);
    void ReceiptVerificationCB(engine::Value response);
    // The store's receipt {"transactionID", "signature", "receipt"}: recorded as pending, then
    // sent for verification.
    void ReceiptVerificationCBServer(const engine::Value& receipt);
    // The end of one verification of a receipt ("transaction_id", "chips", ... as sent).
    void receiptAnswered(const engine::ValueMap& purchase, ReceiptAnswer answer);
    // Sends every pending purchase not under verification again with its stored values and
    // "retry_flag" 2; after each login and each minute online with no purchase running.
    void retryPendingPurchases();
    // The unsettled purchases by transaction id, as "iap_retry_obj" keeps them.
    engine::ValueMap pendingPurchases() const;
    // A verification of the transaction went out in this session and has not ended.
    bool underVerification(const std::string& transaction) const;
    // The transaction was credited in this run.
    bool creditedInRun(const std::string& transaction) const {
        return _creditedTransactions.count(transaction) > 0;
    }
    // The VIP bonus on the coins at the level of the given points.
    static uint64_t vipBonus(uint64_t coins, int vipPoints);

    // Sends the balance after the purchase being credited: the chips, C and the VIP bonus.
    void updateChipsOnServer();
    // Restarts the timed deal after a first purchase.
    void resetDeal();

    // The VIP bonus coins of the purchase being credited.
    int64_t purchaseVipBonus = 0;

    IAPHandler() = default;

  private:
    // The store's silence timer, an action on the handler.
    static constexpr int kStoreSilenceAction = 2324;

    void registerJavaHandlers();
    void retryTick(float dt);
    void sendForVerification(const engine::ValueMap& entry, int retryFlag);
    void storePendingPurchases(const engine::ValueMap& pending);
    void endPurchaseWithoutCredit(const std::string& transaction);
    void creditVerifiedPurchase(const engine::ValueMap& purchase, bool atOnce);
    // underOverlay: the purchase is the one running under the busy overlay, the only one an
    // open feature waiting on a purchase may take as its own.
    void creditPurchase(const PurchaseRecord& purchase, bool underOverlay);
    // The page's own handling; true when the coins go through the success popup.
    bool runPageHook(int pageId, uint64_t& coins, bool underOverlay);
    // Ends the purchase under the overlay, unless the credit is of another purchase.
    void endCreditedPurchase();
    void applyPurchaseBudget(uint64_t coins, bool firstPurchase);
    // The purchase being credited, as PurchaseDetails holds it, with its bonus.
    // Counted as awaiting its OK until menuCB2 pays it.
    PurchaseCredit takeCredit(int64_t bonus, bool firstPurchase);
    void openSuccessPopup(const PurchaseCredit& credit);

    std::string _storeProductId;
    bool _purchaseRunning = false;
    // The receipt that arrived for the purchase under the overlay.
    std::string _currentTransaction;
    // Verifications out, by transaction, with the session they went in.
    std::map<std::string, std::string> _verifying;
    // A transaction is credited at most once in a run.
    std::set<std::string> _creditedTransactions;
    std::deque<PurchaseCredit> _credits;
    // Verified coins the server holds and the device does not yet: credits waiting for their OK.
    uint64_t _unpaidCredits = 0;
    // False while a purchase other than the one under the overlay is credited: it leaves that
    // purchase running.
    bool _creditEndsPurchase = true;
};
