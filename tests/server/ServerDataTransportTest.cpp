/*
 * Drives ServerData's waiting actions and its HTTP posts with a simulated clock and a scripted
 * transport. An action that can't run yet is parked and a scheduler job looks again once a second;
 * the tests move time with advance() and flip the network or the user id to see when the action
 * runs. For HTTP, a request is recorded first, a scripted reply is queued and delivered, and the
 * callback runs on the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engine/Scheduler.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/ScriptedTransport.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::ScriptedTransport;

namespace {

class ServerDataTransportTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        loggedOut();
    }
    void setOnline(bool value) { online = value; }
    ServerData* server() { return ServerData::getInstance(); }
    // Scheduler jobs are found by key and target together, so this sees only the polls of the
    // current ServerData object.
    bool waiting(const char* key) {
        return director()->getScheduler()->isScheduled(key, ServerData::getInstance());
    }
    // Offline, "coins" parked and "spin" half a second after it; each goes into `sent`.
    void parkCoinsThenSpin(std::vector<std::string>& sent) {
        setOnline(false);
        server()->checkInternetAvailability([&sent] { sent.push_back("coins"); });
        // Half a second between the two parks makes it visible which of them the poll counts from.
        advance(0.5);
        server()->checkInternetAvailability([&sent] { sent.push_back("spin"); });
    }
};

TEST_F(ServerDataTransportTest, OnlineActionsRunAtOnceAndNothingWaits) {
    int runs = 0;
    server()->checkInternetAvailability([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(waiting("checkInternetAvail"));
}

TEST_F(ServerDataTransportTest, ParkedCallsAreAllSentInOrderWhenTheNetworkReturns) {
    std::vector<std::string> sent;
    parkCoinsThenSpin(sent);
    EXPECT_EQ(server()->parkedCountForTest(false), 2u);
    advance(5.0);
    EXPECT_TRUE(sent.empty());  // still offline: polled, nothing sent
    setOnline(true);
    // The second park restarted the poll at 0.5 s, so checks fall at 1.5, 2.5 and so on up to 5.5
    // s, which is now. The next is due at 6.5 s: 0.999 stops just short of it and 0.05 more passes
    // it.
    advance(0.999);
    EXPECT_TRUE(sent.empty());  // the poll comes once a second
    advance(0.05);
    EXPECT_EQ(sent, (std::vector<std::string>{"coins", "spin"}));
    EXPECT_FALSE(waiting("checkInternetAvail"));
    advance(3.0);
    EXPECT_EQ(sent.size(), 2u);  // once each
}

TEST_F(ServerDataTransportTest, FirstCheckComesOneSecondAfterParking) {
    setOnline(false);
    int runs = 0;
    server()->checkInternetAvailability([&] { ++runs; });
    setOnline(true);
    // 59 of the 60 frames in a second: the check is still one frame away, although the network is
    // already back.
    advance(59.0 / 60);
    EXPECT_EQ(runs, 0);
    advance(1.0 / 60);
    EXPECT_EQ(runs, 1);
}

TEST_F(ServerDataTransportTest, EachParkCountsTheSecondAgainFromItself) {
    std::vector<std::string> sent;
    parkCoinsThenSpin(sent);
    setOnline(true);
    // The parks were at 0 and 0.5 s, so this reaches 1.45 s. A poll counted from the first park
    // would have fired at 1.0 s; the one counted from the second is due at 1.5 s, within the next
    // 0.1.
    advance(0.95);  // past the first park's second, short of the latest's
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(waiting("checkInternetAvail"));
    advance(0.1);
    EXPECT_EQ(sent, (std::vector<std::string>{"coins", "spin"}));
    EXPECT_FALSE(waiting("checkInternetAvail"));
}

TEST_F(ServerDataTransportTest, UserIdSlotWaitsForTheIdNotTheNetwork) {
    int runs = 0;
    server()->checkUserIdAvailability([&] { ++runs; });
    // The network is up all this time, so only the empty user id can be holding the action back.
    advance(3.0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(waiting("checkUserIdAvail"));
    userDataInfo::getInstance()->setuser_id("42");
    advance(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(waiting("checkUserIdAvail"));
    server()->checkUserIdAvailability([&] { ++runs; });
    EXPECT_EQ(runs, 2);  // known now: at once
}

TEST_F(ServerDataTransportTest, DestroyedClientLeavesNoPollBehind) {
    setOnline(false);
    server()->checkInternetAvailability([] {});
    ServerData::destroyInstance();
    // A job that outlived its object would call into freed memory on its next turn, so the
    // scheduler must be empty.
    EXPECT_EQ(director()->getScheduler()->jobCount(), 0u);
}

TEST_F(ServerDataTransportTest, CallServicePostsTheBodyWithOneHeaderAndParsesTheReply) {
    struct Case {
        const char* name;
        bool fail;
        long status;
        std::string body;
        bool succeed;
        const char* reply;  // the reply value's JSON, "" for null
    };
    // A 200 reply counts as a success even when its body can't be parsed; the value is then null.
    // With status 500 the body is ignored although it is valid JSON. In the NUL row the 12
    // characters of JSON are followed by a NUL and "junk", 17 bytes in all, and only the part
    // before the NUL is parsed.
    const Case cases[] = {
        {"result 1", false, 200, "{\"result\":1,\"x\":\"y\"}", true, "{\"result\":1,\"x\":\"y\"}"},
        {"empty body", false, 200, "", true, ""},
        {"not json", false, 200, "<html>", true, ""},
        {"cut at NUL", false, 200, std::string("{\"result\":1}\0junk", 17), true, "{\"result\":1}"},
        {"server error", false, 500, "{\"result\":1}", false, ""},
        {"no connection", true, 0, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        bool succeed = false;
        std::string reply;
        // The explicit length 11 keeps the NUL inside the string; without it the literal would
        // already end at "sealed" and the cut checked below would prove nothing.
        server()->callService(
            "http://127.0.0.1:9/api/game_user/ping", std::string("sealed\0tail", 11),
            [&](const engine::Value& value, engine::network::HttpResponse* response) {
                called = true;
                succeed = response && response->isSucceed();
                reply = value.isNull() ? "" : YQUtils::convertValueToString(value);
            });
        // The request is on record as soon as callService returns, before any reply has been
        // queued.
        const engine::network::HttpExchange& sent = script->exchanges().back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.url, "http://127.0.0.1:9/api/game_user/ping");
        EXPECT_EQ(sent.headers,
                  std::vector<std::string>{
                      "Content-Type: application/x-www-form-urlencoded; charset=utf-8"});
        EXPECT_EQ(sent.body, "sealed");
        if (c.fail) {
            script->queueFailure("refused");
        } else {
            script->queueResponse(c.status, c.body);
        }
        script->deliverNext();
        EXPECT_FALSE(called);  // replies arrive on the main loop
        frame();
        ASSERT_TRUE(called);
        EXPECT_EQ(succeed, c.succeed);
        EXPECT_EQ(reply, c.reply);
    }
}

}  // namespace
