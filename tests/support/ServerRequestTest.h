#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/network/ScriptedTransport.h"
#include "server/ServerData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ServerJavaSide.h"

namespace testing_support {

// The server client with a logged-in player ("u7", "token-1") whose requests a script
// answers; the bodies stay readable, so a test reads what the game server would receive.
class ServerRequestTest : public EngineTest {
  protected:
    // One request as the game server receives it: the path after the base URL and the body.
    struct Received {
        std::string path;
        engine::ValueMap body;
    };

    void SetUp() override {
        EngineTest::SetUp();
        resetPlayer();
        installServerJavaSide(&online);
        script = engine::network::ScriptedTransport::install();
        server = ServerData::getInstance();
        server->serverBaseUrl = "http://127.0.0.1:9/api/";
        server->sessionToken = "token-1";
        userDataInfo::getInstance()->setuser_id("u7");
    }
    void TearDown() override {
        resetPlayer();
        EngineTest::TearDown();
    }
    static void resetPlayer() {
        ServerData::destroyInstance();
        GameManager::destroyInstance();
        userDataInfo::destroyInstance();
        QMUserDefault::destroyInstance();
    }

    std::vector<Received> received() const {
        std::vector<Received> out;
        for (const engine::network::HttpExchange& e : script->exchanges()) {
            std::string path = e.url.substr(server->serverBaseUrl.size());
            out.push_back({path, GameManager::convertStringToValue(e.body.c_str()).asValueMap()});
        }
        return out;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const Received& r : received()) out.push_back(r.path);
        return out;
    }
    // Answers the oldest open request and runs the frame that delivers the reply.
    void answer(const std::string& body) {
        script->queueResponse(200, body);
        script->deliverNext();
        frame();
    }
    void answerFailure() {
        script->queueFailure("refused");
        script->deliverNext();
        frame();
    }

    bool online = true;
    engine::network::ScriptedTransport* script = nullptr;
    ServerData* server = nullptr;
};

}  // namespace testing_support
