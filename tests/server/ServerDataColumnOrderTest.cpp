#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/network/ScriptedTransport.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::HttpResult;

namespace {

class ServerDataColumnOrderTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        server->isLoggedIn = true;
    }
    void coins(const char* value) { server->updateData("coins", value, "", "singlereplace"); }
    void ok() { answer(R"({"result":1})"); }
    // What each update on the wire set, in order: "column=value", "column+amount" for an
    // increment, or the data of a multiple.
    // Every request on the wire: the update's change, or the path of another.
    std::vector<std::string> updates(bool others = false) const {
        std::vector<std::string> out;
        for (const Received& r : received()) {
            if (r.path != "game_user/update_data") {
                if (others) out.push_back(r.path);
                continue;
            }
            const std::string column = engine::valueAt(r.body, "column").asString();
            const std::string value = engine::valueAt(r.body, "column_value").asString();
            const bool increment =
                engine::valueAt(r.body, "action").asString() == "singleincrement";
            out.push_back(column.empty() ? engine::valueAt(r.body, "data").asString()
                                         : column + (increment ? "+" : "=") + value);
        }
        return out;
    }
};

TEST_F(ServerDataColumnOrderTest, AReplaceWaitsForTheReplyOfTheOneBeforeWhateverItIs) {
    struct Row {
        const char* reply;
        HttpResult result;
        std::vector<std::string> wire;
    };
    const Row rows[] = {
        {"answered", HttpResult{true, 200, R"({"result":1})", "", true}, {"coins=1", "coins=2"}},
        {"refused by the server", HttpResult{true, 200, R"({"result":0})", "", true},
         {"coins=1", "coins=2"}},
        {"an error page", HttpResult{true, 500, "", "", true}, {"coins=1", "coins=2"}},
        // Sent again first, so the server still ends with the newer.
        {"never received", HttpResult{true, 503, "", "", true},
         {"coins=1", "coins=1", "coins=2"}},
        {"reply lost", HttpResult{false, 200, "", "reply cut off", true},
         {"coins=1", "coins=1", "coins=2"}},
        {"no connection", HttpResult{false, 0, "", "refused", false},
         {"coins=1", "coins=1", "coins=2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        script = engine::network::ScriptedTransport::install();
        coins("1");
        coins("2");
        EXPECT_EQ(updates(), std::vector<std::string>{"coins=1"});
        EXPECT_EQ(server->waitingChangeCountForTest(), 1u);
        EXPECT_TRUE(server->hasUnsentRequests());
        script->queueResult(row.result);
        script->deliverNext();
        frame();
        for (int i = 0; i < 4 && (server->hasUnsentRequests() || script->unanswered()); ++i) {
            advance(1.01);
            if (script->unanswered() > 0) ok();
        }
        EXPECT_EQ(updates(), row.wire);
        EXPECT_EQ(server->waitingChangeCountForTest(), 0u);
        EXPECT_EQ(server->heldCountForTest(), 0u);
        EXPECT_FALSE(server->hasUnsentRequests());
    }
}

TEST_F(ServerDataColumnOrderTest, CreditsOfTheColumnGoBetweenItsUpdatesAndOtherRequestsAtOnce) {
    coins("1");
    // Credits made after it: added onto the older value it would overwrite, they would be
    // lost; and the next update, which holds them, must not have them added again.
    server->updateData("coins", "1000", "", "singleincrement");
    server->collectBonus("HOURLY_BONUS", 500);
    coins("2");
    EXPECT_EQ(server->waitingChangeCountForTest(), 3u);
    server->updateReelSpin(100, 0, 0, nullptr, 50, 0);
    server->updateData("vip_points", "20", "", "singlereplace");
    server->updateData("jackpot_win_count", "1", "", "singleincrement");
    server->pingServer();
    std::vector<std::string> wire = {"coins=1", "game_user/spin", "vip_points=20",
                                     "jackpot_win_count+1", "game_user/ping"};
    EXPECT_EQ(updates(true), wire);
    ok();
    // The credits together, the next update after both.
    wire.push_back("coins+1000");
    wire.push_back("game_user/bonus/collect");
    EXPECT_EQ(updates(true), wire);
    for (int i = 0; i < 5; ++i) ok();
    EXPECT_EQ(updates(true), wire);
    ok();
    wire.push_back("coins=2");
    EXPECT_EQ(updates(true), wire);
    ok();
    EXPECT_FALSE(server->hasUnsentRequests());

    // A credit on the wire keeps back the next update, not another credit.
    server->collectBonus("HOURLY_BONUS", 500);
    server->collectBonus("DAILY_BONUS", 700);
    coins("3");
    EXPECT_EQ(server->waitingChangeCountForTest(), 1u);
    ok();
    ok();
    EXPECT_EQ(updates(true).back(), "coins=3");
}

TEST_F(ServerDataColumnOrderTest, OfThoseWaitingOnlyTheNewestGoes) {
    coins("1");
    coins("2");
    coins("3");
    coins("4");
    EXPECT_EQ(server->waitingChangeCountForTest(), 1u);
    ok();
    ok();
    EXPECT_EQ(updates(), (std::vector<std::string>{"coins=1", "coins=4"}));
    // Nothing on the wire: the next goes at once.
    coins("5");
    EXPECT_EQ(updates().back(), "coins=5");
}

TEST_F(ServerDataColumnOrderTest, AMultipleReplaceKeepsOrderWithTheColumnsItSets) {
    const std::string purchase = R"({"coins":"2","vip_points":30})";
    coins("1");
    server->updateData("", "", purchase, "multiplereplace");
    // It sets vip_points too: a later coins alone does not stand for it.
    coins("3");
    server->updateData("vip_points", "40", "", "singlereplace");
    EXPECT_EQ(updates(), std::vector<std::string>{"coins=1"});
    EXPECT_EQ(server->waitingChangeCountForTest(), 3u);
    ok();
    EXPECT_EQ(updates(), (std::vector<std::string>{"coins=1", purchase}));
    ok();
    ok();
    ok();
    EXPECT_EQ(updates(),
              (std::vector<std::string>{"coins=1", purchase, "coins=3", "vip_points=40"}));

    // A newer multiple that sets every column of a waiting single stands for it.
    coins("5");
    coins("6");
    server->updateData("", "", R"({"coins":"7","vip_points":50})", "multiplereplace");
    EXPECT_EQ(server->waitingChangeCountForTest(), 1u);
}

TEST_F(ServerDataColumnOrderTest, UpdatesParkedOfflineGoInOrderWhenTheNetworkReturns) {
    online = false;
    coins("1");
    coins("2");
    coins("3");
    EXPECT_TRUE(updates().empty());
    online = true;
    advance(1.01);
    EXPECT_EQ(updates(), std::vector<std::string>{"coins=1"});
    ok();
    EXPECT_EQ(updates(), (std::vector<std::string>{"coins=1", "coins=3"}));
}

TEST_F(ServerDataColumnOrderTest, AReplyToTheClientBeforeReleasesNothingOfTheNewOne) {
    coins("1");
    // A fresh login's client while that is still on the wire.
    ServerData::destroyInstance();
    server = ServerData::getInstance();
    server->serverBaseUrl = kBaseUrl;
    server->sessionToken = "token-2";
    server->isLoggedIn = true;
    coins("2");
    coins("3");
    ok();
    EXPECT_EQ(updates(), (std::vector<std::string>{"coins=1", "coins=2"}));
    EXPECT_EQ(server->waitingChangeCountForTest(), 1u);
    ok();
    EXPECT_EQ(updates().back(), "coins=3");
}

}  // namespace
