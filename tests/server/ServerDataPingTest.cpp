/*
 * Checks how ServerData counts unanswered pings and what a ping reply changes. Each ping raises a
 * counter, and a readable reply sets it back to 0 while also carrying the in-app flag and the
 * state of the session. Going offline stops the sending but not the counting.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameManager.h"
#include "app/userDataInfo.h"
#include "engine/Scene.h"
#include "engine/network/HttpClient.h"
#include "engine/network/ScriptedTransport.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::ScriptedTransport;

namespace {

class ServerDataPingTest : public testing_support::ServerRequestTest {
  protected:
    // Hides the base class's answer, so the call inside has to name ServerRequestTest or it would
    // not compile.
    void answer(bool fail, const std::string& body) {
        if (fail) {
            answerFailure();
        } else {
            ServerRequestTest::answer(body);
        }
    }
};

TEST_F(ServerDataPingTest, RepliesResetTheCounterAndCarryTheSessionState) {
    struct Case {
        const char* name;
        bool fail;
        std::string body;
        bool resets;  // the counter, after three pings and one reply
        bool verifiedAfter;
        bool invalidSession;
    };
    // An error reply still proves the server is there, so it resets the counter but leaves the
    // flag alone. A success without the flag clears it. Only code 706 puts up the node for an
    // invalid session.
    const Case cases[] = {
        {"verified", false, "{\"result\":1,\"is_inapp_verified\":true}", true, true, false},
        {"flag absent clears it", false, "{\"result\":1}", true, false, false},
        {"invalid session", false, "{\"result\":0,\"error_code\":706}", true, true, true},
        {"other error", false, "{\"result\":0,\"error_code\":500}", true, true, false},
        {"not json", false, "oops", false, true, false},
        {"failed exchange", true, "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case keeps that node from being found again in later cases.
        engine::Scene* scene = runScene();
        script = ScriptedTransport::install();  // nothing left in flight from the last case
        server->unansweredPingCount = 0;
        // Starts as true so that clearing it can be seen.
        userDataInfo::getInstance()->is_inapp_verified = true;
        for (int i = 0; i < 3; ++i) server->pingServer();
        EXPECT_EQ(server->unansweredPingCount, 3);
        EXPECT_EQ(script->exchanges().back().url, "http://127.0.0.1:9/api/game_user/ping");
        answer(c.fail, c.body);
        // One reply settles all three pings: the counter drops to 0, not to 2.
        EXPECT_EQ(server->unansweredPingCount, c.resets ? 0 : 3);
        EXPECT_EQ(userDataInfo::getInstance()->is_inapp_verified, c.verifiedAfter);
        EXPECT_EQ(scene->getChildByTag(2355) != nullptr, c.invalidSession);
    }
}

TEST_F(ServerDataPingTest, OfflinePingsCountButSendNothing) {
    online = false;
    // Compared with the count at the start, so exchanges made during set-up do not matter.
    size_t before = script->exchanges().size();
    server->pingServer();
    server->pingServer();
    EXPECT_EQ(server->unansweredPingCount, 2);
    EXPECT_EQ(script->exchanges().size(), before);
}

}  // namespace
