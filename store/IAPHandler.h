#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Value.h"

// Runs store purchases: the busy overlay, the store transaction through the Java side, the
// receipt check with the server and the credit of a verified purchase.
class IAPHandler : public engine::Node {
  public:
    static IAPHandler* getInstance();
    static void destroyInstance();

    void makePurchase(int productId, int pageId);
    // Runs the verdict handler with {"responseValue": value}; 1 credits the purchase.
    void setVariablesFromJSON(int responseValue);
    // The same for the purchase whose receipt was verified, given as the map of its receipt
    // ("transaction_id", "product_id", "chips", "vip_points", "is_deal", ...) under "purchase".
    void setVariablesFromJSON(int responseValue, const engine::ValueMap& purchase);
    void ReceiptVerificationCBServer();
    void ReceiptVerificationCB(engine::Value response);

    IAPHandler() = default;

    // The verdicts handed over so far, until the store credits them itself.
    std::vector<engine::Value> verdicts;
};
