#pragma once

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
    void ReceiptVerificationCBServer();
    void ReceiptVerificationCB(engine::Value response);

    IAPHandler() = default;
};
