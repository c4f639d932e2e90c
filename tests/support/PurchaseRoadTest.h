#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/JavaSide.h"
#include "engine/MessageBox.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "store/ZXKDeal.h"
#include "tests/support/ServerRequestTest.h"

namespace testing_support {

// The purchase road against a scripted server and a Java side that only records messages; the
// handler and its record made afresh for each test.
class PurchaseRoadTest : public ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        destroyPurchaseRoad();
        engine::MessageBox::clear();
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string& text) {
                messages.emplace_back(name, text);
            });
    }
    void TearDown() override {
        destroyPurchaseRoad();
        ServerRequestTest::TearDown();
    }
    static void destroyPurchaseRoad() {
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
        ZXKDeal::destroyInstance();
    }
    // The store's answer to "doTransaction", as the Java side sends it.
    void receipt(const std::string& transaction) {
        engine::ValueMap map;
        map["transactionID"] = transaction;
        map["signature"] = "sig-" + transaction;
        map["receipt"] = "{\"transaction\":\"" + transaction + "\"}";
        handler->ReceiptVerificationCBServer(engine::Value(map));
    }

    IAPHandler* handler = nullptr;
    std::vector<std::pair<std::string, std::string>> messages;
};

}  // namespace testing_support
