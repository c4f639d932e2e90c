#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "engine/AssetCatalog.h"
#include "engine/JsonTree.h"
#include "lobby/PopUps.h"
#include "store/IAPHandler.h"
#include "tests/support/PopUpTestLobby.h"
#include "tests/support/PurchaseRoadTest.h"

namespace testing_support {

// A bonus game over a lobby on the test clock, with an application object, the purchase road
// against a scripted server and a Java side that records messages.
class BonusLobbyTest : public PurchaseRoadTest {
  protected:
    static constexpr const char* kVerified = "{\"result\":1}";

    void SetUp() override {
        PurchaseRoadTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        handler = IAPHandler::getInstance();
        lobby = PopUpTestLobby::run();
        handler->attachTo(lobby);
    }
    void TearDown() override {
        director()->reset();
        destroyPurchaseRoad();
        delete app;
        PurchaseRoadTest::TearDown();
    }
    // The purchase the game started: the store charges, the server verifies it.
    void charge(const std::string& transaction) {
        advance(1.1);
        receipt(transaction);
        answerWhere("verify_receipt", kVerified);
        advance(0.1);
    }
    // The store reports a failed charge.
    void storeError() {
        engine::JsonTree java = engine::JsonTree::parse(
            "{\"calling_method_name\":\"removeLoaderOnInAppPurchaseError\",\"params\":{}}");
        NDKHelper::HandleMessage(java.root()["calling_method_name"], java.root()["params"]);
        frame();
    }
    bool busy() const { return IAPHandler::hasBusyOverlay(director()->getRunningScene()); }
    // Game time in frames of a sixtieth of a second, as the main loop runs.
    void play(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) advance(1.0 / 60);
    }
    std::vector<Received> requests(const std::string& path) const {
        std::vector<Received> out;
        for (const Received& r : received())
            if (r.path == path) out.push_back(r);
        return out;
    }
    // Every open request succeeds.
    void answerAll() {
        while (script->unanswered() > 0) answer(kVerified);
    }
    // The totals the game sent as the new balance, in order.
    static std::vector<std::string> coinsSent() {
        std::vector<std::string> out;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            if (call.name == "updateData" && !call.args.empty() && call.args[0] == "coins")
                out.push_back(call.args[1]);
        return out;
    }
    static void chips(uint64_t value) {
        GameManager::getInstance()->chipsAccount().setChips(value, ChipsSource::Set);
    }
    static uint64_t chips() { return GameManager::getInstance()->getChips(); }
    // A promotion's link opened the feature: its popup waits in the queue.
    void openedByAPromotion() {
        app->promotionOpenedFeature = true;
        PopUps::getInstance()->popupQueue.push_back(POPUP_PROMOTION);
    }
    // The feature gone, the promotion's flag is cleared and its popup left the queue.
    void expectThePromotionDropped() {
        const std::vector<int>& queue = PopUps::getInstance()->popupQueue;
        EXPECT_FALSE(app->promotionOpenedFeature);
        EXPECT_EQ(std::count(queue.begin(), queue.end(), int(POPUP_PROMOTION)), 0);
    }

    GameApplication* app = nullptr;
    PopUpTestLobby* lobby = nullptr;
};

}  // namespace testing_support
