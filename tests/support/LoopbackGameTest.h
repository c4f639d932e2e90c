#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "app/userDataInfo.h"
#include "engine/AssetCatalog.h"
#include "engine/JavaSide.h"
#include "engine/MainLoopQueue.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "host/Cipher.h"
#include "host/DesktopJavaSide.h"
#include "host/HostOptions.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/ZXKDeal.h"
#include "tests/support/EngineTest.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/HttpFrontEnd.h"
#include "tools/gameserver/JsonRef.h"

namespace testing_support {

// The game in-process on the real HTTP client against the loopback server on a free port.
class LoopbackGameTest : public EngineTest {
  protected:
    // The payout level the server hands out with every spin reply.
    virtual int serverPayoutLevel() const { return 0; }
    static inline const std::string kKey = std::string(32, '\x3a');
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kConfigPath = "Assets/config.json";
    static constexpr const char* kUpdatePath = "game_user/update_data";

    // One request as the server received it, its body opened.
    struct Arrival {
        std::string method;
        std::string path;
        gameserver::JsonRef body;
        std::string text(const char* key) const {
            return gameserver::JsonRef::text(body.get(), key);
        }
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine::network::HttpClient::destroyInstance();
        engine::AssetCatalog::getInstance()->setActive(false);

        gameserver::GameServer::Settings settings;
        settings.stateFile = writablePath() + "players.json";
        settings.key = kKey;
        settings.payoutLevel = serverPayoutLevel();
        game = std::make_unique<gameserver::GameServer>(settings);
        std::string error;
        ASSERT_TRUE(game->start(error)) << error;
        front = std::make_unique<gameserver::HttpFrontEnd>(*game);
        int port = front->bind(0);
        ASSERT_GT(port, 0);
        runner = std::thread([this] { front->run(30); });
        base = "http://127.0.0.1:" + std::to_string(port) + "/";

        host::HostOptions options;
        options.writablePath = writablePath();
        host::DesktopJavaSide::install(options, std::make_shared<host::Cipher>(kKey));
        host::DesktopJavaSide::writeDeviceKeys(options);
        engine::JavaSide::registerBool(engine::JavaSide::mainActivityClass(),
                                       "currentNetworkStatus", "()Z",
                                       [this](const std::string&) { return online.load(); });
        pointAtServer();
    }
    // Every address the game reaches on its own goes to the loopback server, as the host has
    // them: a fresh ServerData starts on the outside world's, whose names the machine's resolver
    // answers slowly or not at all when many runs ask at once. Again after each restart.
    void pointAtServer() {
        ServerData::getInstance()->setConfigUrl(base + kConfigPath);
        // Tournament and profile pictures too.
        ServerData::getInstance()->setserver_cdn_url(base + "assets/images/%d.png");
        ServerData::getInstance()->geolocationUrl = base + "json.gp";
    }
    void TearDown() override {
        delete app;
        // Replies still on the way reach nobody once the client is gone.
        engine::network::HttpClient::destroyInstance();
        if (front) front->stop();
        if (runner.joinable()) runner.join();
        ServerData::destroyInstance();
        // A new launch is a new process: nothing of the last run's offers carries over.
        PromotionalHandler::destroyInstance();
        ZXKDeal::destroyInstance();
        InstantDealPopup::destroyInstance();
        AdvertiseHandler::destroyInstance();
        EngineTest::TearDown();
    }

    void launch() {
        app = new GameApplication();
        app->applicationDidFinishLaunching();
    }
    // Game frames until done holds, at most the given game seconds; between frames the
    // replies on the wire are awaited, each for a bounded real time. Long plays take longer
    // frames: the fast clock.
    bool pumpUntil(const std::function<bool()>& done, double seconds, double frame = kFrame) {
        auto* client = engine::network::HttpClient::getInstance();
        for (int i = 0; i < int(seconds / frame); ++i) {
            if (done()) return true;
            if (client->inFlight() > 0 || engine::network::Downloader::runningEverywhere() > 0)
                engine::MainLoopQueue::waitForPending(std::chrono::steady_clock::now() +
                                                      std::chrono::seconds(2));
            advance(frame);
        }
        return done();
    }
    bool loggedIn() const { return ServerData::getInstance()->isLoggedIn; }
    void logIn() {
        launch();
        ASSERT_TRUE(pumpUntil([this] { return loggedIn(); }, 10));
    }
    void command(const std::string& json) {
        ASSERT_EQ(game->handle("POST", "/_control", json).status, 200) << json;
    }
    // Before the login: the machine played stands featured, unlocked, in the lobby's hot
    // section, as the autoplay opens it from its lobby button.
    void feature(int machineCode) {
        command(R"({"command":"app_config","values":{"featured_machine_order":"0,)" +
                std::to_string(machineCode) + R"("}})");
    }
    std::vector<Arrival> received(bool clear = false) {
        std::string json =
            clear ? R"({"command":"received","clear":true})" : R"({"command":"received"})";
        gameserver::JsonRef reply =
            gameserver::JsonRef::parse(game->handle("POST", "/_control", json).body);
        std::vector<Arrival> out;
        size_t i;
        json_t* entry;
        json_array_foreach(json_object_get(reply.get(), "requests"), i, entry) {
            out.push_back({gameserver::JsonRef::text(entry, "method"),
                           gameserver::JsonRef::text(entry, "path"),
                           gameserver::JsonRef(json_incref(json_object_get(entry, "body")))});
        }
        return out;
    }
    static std::vector<std::string> paths(const std::vector<Arrival>& arrivals) {
        std::vector<std::string> out;
        for (const Arrival& a : arrivals) out.push_back(a.path);
        return out;
    }
    // The data of the record updates that arrived, in order.
    std::vector<std::string> updates() {
        std::vector<std::string> out;
        for (const Arrival& a : received())
            if (a.path == kUpdatePath) out.push_back(a.text("column") + "=" + a.text("data"));
        return out;
    }
    // The logged-in player's record as the server holds it now.
    gameserver::JsonRef serverRecord() {
        gameserver::JsonRef reply = gameserver::JsonRef::parse(
            game->handle("POST", "/_control", R"({"command":"players"})").body);
        json_t* players = json_object_get(reply.get(), "players");
        json_t* player =
            json_object_get(players, userDataInfo::getInstance()->getuser_id().c_str());
        return gameserver::JsonRef(json_incref(json_object_get(player, "user_info")));
    }
    // Hands over the URL and the opened body of every request in the order the client puts
    // them on the wire; the client sends in parallel, so the server may see two of one frame
    // the other way round.
    void watchWire(
        std::function<void(const std::string& url, const gameserver::JsonRef& body)> seen) {
        auto cipher = std::make_shared<host::Cipher>(kKey);
        engine::network::HttpClient::getInstance()->setObserver(
            [cipher, seen](const engine::network::HttpExchange& exchange,
                           const engine::network::HttpResult* result) {
                if (result) return;
                std::optional<std::string> plain = cipher->decrypt(exchange.body);
                // Bodies that do not open are not game requests (the country look-up).
                if (plain) seen(exchange.url, gameserver::JsonRef::parse(*plain));
            });
    }
    size_t count(const std::string& path) {
        size_t n = 0;
        for (const Arrival& a : received()) n += a.path == path;
        return n;
    }

    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<gameserver::HttpFrontEnd> front;
    std::thread runner;
    std::string base;
    std::atomic<bool> online{true};
    GameApplication* app = nullptr;
};

}  // namespace testing_support
