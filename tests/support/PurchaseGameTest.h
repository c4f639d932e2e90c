#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/Director.h"
#include "engine/MainLoopQueue.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/network/CurlTransport.h"
#include "engine/network/HttpClient.h"
#include "host/DesktopStore.h"
#include "host/PurchaseWatch.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"
#include "store/PurchaseSuccessPopup.h"
#include "tests/support/LoopbackGameTest.h"
#include "tests/support/LoopbackOnlyTransport.h"
#include "tools/gameserver/JsonRef.h"

namespace testing_support {

// Purchases end to end: the game against the loopback server, its transactions answered by
// the desktop store and its verifications watched by the host's purchase watch, which can cut
// a run by a crash or an outage. A crash drops the process as it stands: no settings write
// after it, nothing more on the wire; a fresh app then starts on the same writable folder.
class PurchaseGameTest : public LoopbackGameTest {
  protected:
    // Game seconds a frame of the fast clock.
    static constexpr double kFastFrame = 0.1;

    void SetUp() override {
        LoopbackGameTest::SetUp();
        host::DesktopStore::setSessionToken([] { return ServerData::getInstance()->sessionToken; });
        host::DesktopStore::setBehaviour({});
    }
    void TearDown() override {
        // Every run of a purchase talks to the loopback server alone.
        for (const std::string& url : *outside) ADD_FAILURE() << "left the loopback: " << url;
        host::DesktopStore::setSessionToken(nullptr);
        host::DesktopStore::setBehaviour({});
        LoopbackGameTest::TearDown();
        PopUps::destroyInstance();
    }

    // A run of the app from its launch to its login, watched for the given cuts.
    void startRun(host::PurchasePoint crashAt = host::PurchasePoint::None,
                  host::PurchasePoint offlineAt = host::PurchasePoint::None) {
        auto watched = std::make_unique<host::PurchaseWatch>(
            std::make_unique<LoopbackOnlyTransport>(
                std::make_unique<engine::network::CurlTransport>(), base, outside),
            crashAt, offlineAt);
        watch = watched.get();
        watch->onOffline([this](host::PurchasePoint) {
            online = false;
            engine::network::HttpClient::getInstance()->setLinkUp(false);
            offlineLeft = offlineSeconds;
        });
        engine::network::HttpClient::getInstance()->setTransport(std::move(watched));
        pointAtServer();
        logIn();
        ServerData::getInstance()->emergencyReceiptUrl = ServerData::emergencyReceiptUrlOn(base);
        PurchaseSuccessPopup::install();
        // The lobby, built behind the privacy popup of a fresh install, holds the handler.
        ASSERT_TRUE(pumpUntil([this] { return lobbyBuilt() || privacyAccept(); }, 10));
        if (engine::MenuItem* accept = privacyAccept()) accept->activate();
        ASSERT_TRUE(pumpUntil([this] { return lobbyBuilt(); }, 10));
        // The lobby's opening gifts are in on both sides before anything is bought.
        ASSERT_TRUE(play([this] { return quiet(); }, 60))
            << "chips " << clientChips() << ", server " << serverAmount("coins");
    }
    // Nothing on the wire, and both sides agree unless a purchase is still on its way.
    bool quiet() {
        return engine::network::HttpClient::getInstance()->inFlight() == 0 &&
               !ServerData::getInstance()->hasUnsentRequests() &&
               (!IAPHandler::getInstance()->pendingPurchases().empty() ||
                int64_t(clientChips()) == serverAmount("coins"));
    }
    Lobby* lobby() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
    }
    bool lobbyBuilt() const { return lobby() && lobby()->isBuilt(); }
    engine::MenuItem* privacyAccept() const {
        engine::Node* popup = lobby() ? lobby()->getChildByTag(POPUP_PRIVACY_POLICY) : nullptr;
        return popup ? engine::MenuItem::findBelow(popup, PRIVACY_ACCEPT_TAG) : nullptr;
    }
    // The process is gone at once: what it had not written stays unwritten.
    void crash() {
        engine::UserDefault::setFailAfterForTest(engine::UserDefault::WriteStep::TempWritten);
        endRun();
        engine::UserDefault::setFailAfterForTest(engine::UserDefault::WriteStep::None);
    }
    // The player leaves the app as a phone's user does: it goes to the background and ends.
    void quit() {
        app->applicationDidEnterBackground();
        endRun();
    }
    // Nothing of the run reaches the next: its replies, scenes and singletons go.
    void endRun() {
        engine::network::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        delete app;
        app = nullptr;
        PopUps::destroyInstance();
        ServerData::destroyInstance();
        engine::UserDefault::destroyInstance();
        watch = nullptr;
        restoreNetwork();
    }
    void restoreNetwork() {
        online = true;
        offlineLeft = 0;
        engine::network::HttpClient::getInstance()->setLinkUp(true);
    }

    // Fast-clock frames until done holds, the run crashes or the game time is spent. The
    // success popup is confirmed as the player would; an outage ends after its seconds.
    bool play(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds / kFastFrame); ++i) {
            if (watch && watch->crashed()) return false;
            if (done()) return true;
            if (offlineLeft > 0 && (offlineLeft -= kFastFrame) <= 0) restoreNetwork();
            auto* client = engine::network::HttpClient::getInstance();
            if (client->inFlight() > 0)
                engine::MainLoopQueue::waitForPending(std::chrono::steady_clock::now() +
                                                      std::chrono::seconds(2));
            advance(kFastFrame);
            if (!app) return false;
            const bool popupUp = IAPHandler::getInstance()->pendingCredit() != nullptr;
            if (watch) watch->afterFrame(popupUp);
            if (popupUp && !(watch && watch->crashed())) pressOk();
        }
        return done();
    }
    // The success popup's OK, on the screen when it is there.
    static void pressOk() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (PurchaseSuccessPopup* popup = findPopup(scene)) {
            popup->menuCB2();
        } else {
            IAPHandler::getInstance()->menuCB2();
        }
    }
    static PurchaseSuccessPopup* findPopup(engine::Node* node) {
        if (!node) return nullptr;
        if (auto* popup = dynamic_cast<PurchaseSuccessPopup*>(node)) return popup;
        for (engine::Node* child : node->getChildren())
            if (PurchaseSuccessPopup* found = findPopup(child)) return found;
        return nullptr;
    }
    // Nothing bought waits for its verification or its OK.
    static bool settled() {
        IAPHandler* handler = IAPHandler::getInstance();
        return handler->pendingPurchases().empty() && !handler->pendingCredit() &&
               engine::network::HttpClient::getInstance()->inFlight() == 0;
    }

    int64_t serverAmount(const char* key) {
        return int64_t(gameserver::JsonRef::integer(serverRecord().get(), key));
    }
    static uint64_t clientChips() { return GameManager::getInstance()->getChips(); }
    // The verification fault on the server: both attempts go to it, the second on the
    // emergency path.
    void serverFault(const std::string& command, int attempts) {
        const char* const paths[] = {
            "game_user/inapp/verify_receipt",
            "inappservice/index.php/v2/slots/emergency_inapp/verify_receipt"};
        for (int i = 0; i < attempts; ++i)
            this->command("{\"command\":\"" + command + "\",\"count\":1,\"path\":\"" + paths[i] +
                          "\"}");
    }

    host::PurchaseWatch* watch = nullptr;
    // The addresses outside the loopback server that any run asked for.
    std::shared_ptr<std::vector<std::string>> outside =
        std::make_shared<std::vector<std::string>>();
    // Game seconds an outage lasts, and what is left of the one under way.
    double offlineSeconds = 5;
    double offlineLeft = 0;
};

}  // namespace testing_support
