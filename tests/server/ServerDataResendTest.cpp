#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/network/ScriptedTransport.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::HttpResult;

namespace {

// How an exchange ends, as the transport reports it.
enum class Failure {
    Status503,
    Status502,
    Status504,
    Status500,
    Status404,
    Refused,        // no connection: nothing left the device
    LostAfterSent,  // the whole request left, the reply never came
    ResultZero,     // the server answered and refused
};

const char* nameOf(Failure failure) {
    switch (failure) {
        case Failure::Status503: return "503";
        case Failure::Status502: return "502";
        case Failure::Status504: return "504";
        case Failure::Status500: return "500";
        case Failure::Status404: return "404";
        case Failure::Refused: return "refused";
        case Failure::LostAfterSent: return "lost after sent";
        case Failure::ResultZero: return "result 0";
    }
    return "";
}

class ServerDataResendTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        server->isLoggedIn = true;
    }
    // Ends the oldest open exchange that way and runs the frame that delivers it.
    void end(Failure failure) {
        switch (failure) {
            case Failure::Status503: script->queueResponse(503, ""); break;
            case Failure::Status502: script->queueResponse(502, ""); break;
            case Failure::Status504: script->queueResponse(504, ""); break;
            case Failure::Status500: script->queueResponse(500, ""); break;
            case Failure::Status404: script->queueResponse(404, ""); break;
            case Failure::Refused: script->queueResult(HttpResult{false, 0, "", "refused", false}); break;
            case Failure::LostAfterSent:
                script->queueResult(HttpResult{false, 200, "", "reply cut off", true});
                break;
            case Failure::ResultZero: script->queueResponse(200, R"({"result":0})"); break;
        }
        script->deliverNext();
        frame();
    }
    void ok() { answer(R"({"result":1})"); }
    size_t sent() const { return script->exchanges().size(); }
    // What each update on the wire set, in order: "column=value" or the data of a multiple.
    std::vector<std::string> updates() const {
        std::vector<std::string> out;
        for (const Received& r : received()) {
            if (r.path != "game_user/update_data") continue;
            const std::string column = engine::valueAt(r.body, "column").asString();
            out.push_back(column.empty() ? engine::valueAt(r.body, "data").asString()
                                         : column + "=" +
                                               engine::valueAt(r.body, "column_value").asString());
        }
        return out;
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : engine::Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ServerDataResendTest, EachFailureKindIsSentAgainOnlyWhenTheServerCanTakeItTwice) {
    using F = Failure;
    enum Kind { Replace, Multiple, Increment, Spin, Ping };
    struct Row {
        Kind kind;
        Failure failure;
        bool sentAgain;
    };
    const Row rows[] = {
        {Replace, F::Status503, true},       {Replace, F::Status502, true},
        {Replace, F::Status504, true},       {Replace, F::Refused, true},
        {Replace, F::LostAfterSent, true},   {Replace, F::Status500, false},
        {Replace, F::Status404, false},      {Replace, F::ResultZero, false},
        {Multiple, F::Status503, true},      {Multiple, F::LostAfterSent, true},
        {Increment, F::Status503, true},     {Increment, F::Status502, true},
        {Increment, F::Status504, true},     {Increment, F::Refused, true},
        {Increment, F::LostAfterSent, false}, {Increment, F::Status500, false},
        {Increment, F::ResultZero, false},   {Spin, F::Status503, true},
        {Spin, F::Refused, true},            {Spin, F::LostAfterSent, true},
        {Spin, F::ResultZero, false},        {Ping, F::Status503, false},
        {Ping, F::Refused, false},           {Ping, F::LostAfterSent, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(row.kind) + ", " + nameOf(row.failure));
        const size_t before = sent();
        switch (row.kind) {
            case Replace: server->updateData("coins", "12345", "", "singlereplace"); break;
            case Multiple:
                server->updateActiveGameMachineOnServer("Lobby", "Lobby");
                break;
            case Increment: server->updateData("jackpot_win_count", "1", "", "singleincrement"); break;
            case Spin: server->updateReelSpin(100, 0, 0, nullptr, 50, 0); break;
            case Ping: server->pingServer(); break;
        }
        ASSERT_EQ(sent(), before + 1);
        const std::string body = script->exchanges()[before].body;
        end(row.failure);
        advance(1.01);
        ASSERT_EQ(sent(), before + (row.sentAgain ? 2 : 1));
        if (!row.sentAgain) continue;
        // The same request, byte for byte.
        EXPECT_EQ(script->exchanges()[before + 1].body, body);
        ok();
        EXPECT_EQ(server->heldCountForTest(), 0u);
        EXPECT_EQ(server->serverRetryWait, 1.0);
    }
}

TEST_F(ServerDataResendTest, AnIncrementWhoseFateIsUnknownIsLoggedAndNotRepeated) {
    server->updateData("win_tournament", "1", "", "singleincrement");
    end(Failure::LostAfterSent);
    advance(40);
    EXPECT_EQ(sent(), 1u);
    EXPECT_TRUE(logged("not sent again, the server may have it already: "
                       "game_user/update_data singleincrement win_tournament 1"));
}

TEST_F(ServerDataResendTest, HeldRequestsGoAgainInTheOrderTheyWereFirstSent) {
    server->updateData("coins", "1", "", "singlereplace");
    // Another column, so that both are on the wire together.
    server->updateData("vip_points", "2", "", "singlereplace");
    // The second fails first; each still goes back in its place.
    script->queueResponse(503, "");
    script->queueResponse(503, "");
    script->deliverAll();
    frame();
    // Made while those wait: it queues behind them rather than overtake.
    server->updateData("coins", "3", "", "singlereplace");
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(server->heldCountForTest(), 3u);
    advance(1.01);
    ok();
    ok();
    ok();
    EXPECT_EQ(updates(), (std::vector<std::string>{"coins=1", "vip_points=2", "coins=1",
                                                   "vip_points=2", "coins=3"}));
    EXPECT_EQ(server->heldCountForTest(), 0u);
    // Back to normal: the next goes out at once.
    server->updateData("coins", "4", "", "singlereplace");
    EXPECT_EQ(updates().back(), "coins=4");
}

TEST_F(ServerDataResendTest, TheWaitDoublesWhileTheServerStaysAwayUpToThirtySeconds) {
    server->updateData("coins", "1", "", "singlereplace");
    end(Failure::Status503);
    const double waits[] = {1, 2, 4, 8, 16, 30, 30};
    double elapsed = 0;
    size_t expected = 1;
    for (double wait : waits) {
        advance(wait - 0.02);
        elapsed += wait - 0.02;
        EXPECT_EQ(sent(), expected) << "after " << elapsed << " s";
        advance(0.03);
        elapsed += 0.03;
        EXPECT_EQ(sent(), ++expected) << "after " << elapsed << " s";
        end(Failure::Status503);
    }
    advance(30.01);
    ok();
    EXPECT_EQ(server->heldCountForTest(), 0u);
    EXPECT_EQ(server->serverRetryWait, 1.0);
}

TEST_F(ServerDataResendTest, HeldRequestsWaitForTheNetworkWhenTheDeviceGoesOffline) {
    server->updateReelSpin(100, 0, 0, nullptr, 50, 0);
    online = false;
    end(Failure::Refused);
    advance(10);
    EXPECT_EQ(sent(), 1u);
    online = true;
    advance(1.01);
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(received().back().path, "game_user/spin");
}

TEST_F(ServerDataResendTest, AHeldRequestGoesWithTheSessionOfTheMomentItIsSentAgain) {
    server->updateData("coins", "7", "", "singlereplace");
    end(Failure::Status503);
    server->sessionToken = "token-2";
    advance(1.01);
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(engine::valueAt(lastBody(), "session_token").asString(), "token-2");
}

}  // namespace
