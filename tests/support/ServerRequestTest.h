#pragma once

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

// A logged-in server client on the scripted transport, with readable bodies and a network
// switch: the ground of the request tests.
class ServerRequestTest : public EngineTest {
  protected:
    // What the game server receives: the URL and the opened body.
    struct Received {
        std::string url;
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
        userDataInfo::destroyInstance();
        QMUserDefault::destroyInstance();
        GameManager::destroyInstance();
    }

    std::vector<Received> received() const {
        std::vector<Received> out;
        for (const engine::network::HttpExchange& e : script->exchanges())
            out.push_back({e.url, GameManager::convertStringToValue(e.body.c_str()).asValueMap()});
        return out;
    }
    // The path after the base URL of each request, in order.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const Received& r : received())
            out.push_back(r.url.substr(std::string(kBaseUrl).size()));
        return out;
    }
    // Answers the oldest unanswered request: a failed exchange for null, else status 200.
    void answer(const char* body) {
        if (body) {
            script->queueResponse(200, body);
        } else {
            script->queueFailure("refused");
        }
        script->deliverNext();
        frame();
    }

    static constexpr const char* kBaseUrl = "http://127.0.0.1:9/api/";
    bool online = true;
    engine::network::ScriptedTransport* script = nullptr;
    ServerData* server = nullptr;
};

}  // namespace testing_support
