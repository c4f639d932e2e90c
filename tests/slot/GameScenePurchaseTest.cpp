#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/JavaSide.h"
#include "engine/Scene.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/MachineSceneTest.h"

namespace {

using testing_support::ProbeMachine;

// Purchases made over a machine: the handler rides on the machine the way the app adds it.
class GameScenePurchaseTest : public testing_support::MachineSceneTest {
  protected:
    void SetUp() override {
        MachineSceneTest::SetUp();
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string&) { messages.push_back(name); });
        handler = IAPHandler::getInstance();
        app->purchaseHandler = handler;
    }
    void TearDown() override {
        director()->reset();
        app->purchaseHandler = nullptr;
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
        MachineSceneTest::TearDown();
    }
    // The store's receipt as the Java side hands it over, through the main loop.
    void receiptFromJava(const std::string& transaction) {
        std::string text =
            "{\"calling_method_name\":\"ReceiptVerificationCBAndroid\",\"calling_method_params\":"
            "{\"transactionID\":\"" +
            transaction + "\",\"signature\":\"s\",\"receipt\":\"r\"}}";
        engine::JavaSide::nativeEntry(text.c_str());
        frame();
        frame();
    }
    bool sent(const std::string& name) const {
        for (const std::string& m : messages)
            if (m == name) return true;
        return false;
    }

    IAPHandler* handler = nullptr;
    std::vector<std::string> messages;
};

// A buyer's purchase feeds the level-3 budget, and a machine on automatic tuning plays it at
// once.
TEST_F(GameScenePurchaseTest, ABuyersPurchaseTurnsTheMachineToPayoutLevelThree) {
    ProbeMachine* machine = openLoadedProbe();
    ASSERT_EQ(handler->getParent(), machine);
    QMUserDefault* record = QMUserDefault::getInstance();
    record->setBoolForKey("is_buyer", true);
    record->setIntegerForKey("machine_tunning", 0);
    machine->payoutLevel = 1;
    handler->makePurchase(105, 154);
    advance(1.1);
    ASSERT_TRUE(sent("doTransaction"));
    receiptFromJava("t-1");
    answerWhere("verify_receipt", "{\"result\":1}");
    EXPECT_TRUE(handler->creditedInRun("t-1"));
    EXPECT_EQ(engine::valueAt(userDataInfo::getInstance()->custom_data, "easyModeBet").asString(),
              "25000");
    EXPECT_EQ(machine->payoutLevel, 3);
}

// A machine that goes lets the handler go without cleanup: the purchase's delayed step waits
// and runs under the next machine.
TEST_F(GameScenePurchaseTest, LeavingTheMachineKeepsThePurchasesDelayedStep) {
    openLoadedProbe();
    handler->makePurchase(103, 154);
    advance(0.5);
    director()->runWithScene(engine::Scene::create());
    frame();
    EXPECT_EQ(handler->getParent(), nullptr);
    advance(2.0);
    EXPECT_FALSE(sent("doTransaction"));

    ProbeMachine* next = openLoadedProbe();
    EXPECT_EQ(handler->getParent(), next);
    advance(0.6);
    EXPECT_TRUE(sent("doTransaction"));
}

}  // namespace
