#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/JXNotificationsHandler.h"
#include "engine/JavaSide.h"
#include "engine/network/ScriptedTransport.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InstantDealPopup.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ServerJavaSide.h"

namespace testing_support {

// The server client with a logged-in player ("u7", "token-1") whose requests a script
// answers, with a network switch; the bodies stay readable, so a test reads what the game
// server would receive.
class ServerRequestTest : public EngineTest {
  protected:
    // One request as the game server receives it: the URL, its path after the base URL and
    // the opened body.
    struct Received {
        std::string url;
        std::string path;
        engine::ValueMap body;
    };

    void SetUp() override {
        EngineTest::SetUp();
        destroySingletons();
        installServerJavaSide(&online);
        script = engine::network::ScriptedTransport::install();
        server = ServerData::getInstance();
        server->serverBaseUrl = kBaseUrl;
        server->sessionToken = "token-1";
        userDataInfo::getInstance()->setuser_id("u7");
    }
    void TearDown() override {
        destroySingletons();
        EngineTest::TearDown();
    }
    virtual void destroySingletons() {
        ServerData::destroyInstance();
        GameManager::destroyInstance();
        userDataInfo::destroyInstance();
        QMUserDefault::destroyInstance();
        // What a login reply fills, so that no test's login reaches the next test.
        PopUps::destroyInstance();
        InstantDealPopup::destroyInstance();
        AdvertiseHandler::destroyInstance();
        JXNotificationsHandler::destroyInstance();
        JXDailyChallenge::destroyInstance();
        BonusTimer::destroyInstance();
    }
    // The country the Java side names, before the country service answers.
    static void javaSideCountry(const std::string& country) {
        engine::JavaSide::registerString(engine::JavaSide::mainActivityClass(), "getCountryName",
                                         "()Ljava/lang/String;",
                                         [country](const std::string&) { return country; });
    }
    // The client as the app starts it: no player's id and no session yet.
    void loggedOut() {
        server->sessionToken.clear();
        userDataInfo::getInstance()->setuser_id("");
    }

    std::vector<Received> received() const {
        std::vector<Received> out;
        const std::string base = kBaseUrl;
        for (const engine::network::HttpExchange& e : script->exchanges()) {
            std::string path =
                e.url.compare(0, base.size(), base) == 0 ? e.url.substr(base.size()) : e.url;
            out.push_back(
                {e.url, path, GameManager::convertStringToValue(e.body.c_str()).asValueMap()});
        }
        return out;
    }
    // The body of the latest request, opened.
    engine::ValueMap lastBody() const { return received().back().body; }
    // The path after the base URL of each request, in order.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const Received& r : received()) out.push_back(r.path);
        return out;
    }
    // Answers the oldest open request and runs the frame that delivers the reply: a failed
    // exchange for null, else status 200 with the body.
    void answer(const char* body) {
        if (body) {
            script->queueResponse(200, body);
        } else {
            script->queueFailure("refused");
        }
        script->deliverNext();
        frame();
    }
    void answer(const std::string& body) { answer(body.c_str()); }
    void answerFailure() { answer(nullptr); }
    // Answers the oldest open request with that status and body.
    void answer(long status, const std::string& body) {
        script->queueResponse(status, body);
        script->deliverNext();
        frame();
    }
    // Every open request fails, so that the next answer reaches the next request made.
    void settle() {
        while (script->unanswered() > 0) {
            script->queueFailure("not served here");
            script->deliverNext();
        }
        frame();
    }
    // Answers the oldest open request whose URL holds the text; the open requests before it
    // get a plain success.
    void answerWhere(const std::string& urlPart, const char* body) {
        while (script->unanswered() > 0) {
            const auto& all = script->exchanges();
            const engine::network::HttpExchange& oldest = all[all.size() - script->unanswered()];
            if (oldest.url.find(urlPart) != std::string::npos) {
                answer(body);
                return;
            }
            answer("{\"result\":1}");
        }
        ADD_FAILURE() << "no open request to " << urlPart;
    }
    // Open requests whose URL holds the text.
    size_t openWhere(const std::string& urlPart) const {
        const auto& all = script->exchanges();
        size_t n = 0;
        for (size_t i = all.size() - script->unanswered(); i < all.size(); ++i)
            n += all[i].url.find(urlPart) != std::string::npos;
        return n;
    }
    // Answers the newest request; the ones before it fail.
    void answerLatest(const std::string& body) {
        while (script->unanswered() > 1) {
            script->queueFailure("not served here");
            script->deliverNext();
        }
        answer(body);
    }
    // A login reply accepted by the server, with the members of "user_info" and "app_config".
    static std::string loginReply(const std::string& userInfo, const std::string& appConfig) {
        return "{\"result\":1,\"session_token\":\"s-42\",\"user_info\":{" + userInfo +
               "},\"app_config\":{" + appConfig + "}}";
    }

    static constexpr const char* kBaseUrl = "http://127.0.0.1:9/api/";
    bool online = true;
    engine::network::ScriptedTransport* script = nullptr;
    ServerData* server = nullptr;
};

}  // namespace testing_support
