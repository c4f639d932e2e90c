/*
 * Drives a GameServer through handle, with no socket, to check the commands sent to its control
 * path. A test first sends commands that script, fail, drop, delay or silence coming requests,
 * then sends ordinary ones and looks at the replies. What belongs to the connection, such as a
 * delay or a dropped reply, comes back as fields of ServerReply. Most of the effects last for a
 * count of requests or until a clear command, so the order of calls within a test matters.
 */
#include "tools/gameserver/ServerControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Cipher.h"
#include "tests/tools/GameRequests.h"
#include "tools/gameserver/GameServer.h"

using gameserver::GameServer;
using gameserver::JsonRef;
using gameserver::ServerReply;

namespace {

const std::string kKey(32, '\x11');

class ServerControlTest : public ::testing::Test {
  protected:
    // Server and cipher are built with the same key; otherwise the server could not open the login
    // bodies.
    ServerControlTest() : server(settings()), cipher(kKey) {}

    static GameServer::Settings settings() {
        GameServer::Settings s;
        s.key = kKey;
        return s;
    }

    // Commands are plain JSON, while game requests are encrypted.
    ServerReply command(const std::string& json) {
        return server.handle("POST", "/_control", json);
    }
    ServerReply login() {
        return server.handle("POST", "/login",
                             cipher.encrypt(game_requests::login("guest", "", "dev-1")));
    }
    ServerReply config() { return server.handle("GET", "/Assets/config.json", ""); }
    // Asks through a command of its own, so it can be used without upsetting the counts that tests
    // set for game requests.
    size_t players() {
        JsonRef reply = JsonRef::parse(command(R"({"command":"players"})").body);
        return json_object_size(json_object_get(reply.get(), "players"));
    }

    GameServer server;
    host::Cipher cipher;
};

TEST_F(ServerControlTest, ScriptedRepliesQueueUpPerPathAndTouchNoPlayer) {
    ASSERT_EQ(
        command(R"({"command":"script","path":"/login","reply":"not json","times":1})").status,
        200);
    command(R"({"command":"script","path":"login","reply":{"result":0},"status":503,"times":2})");
    command(R"({"command":"script","path":"login","reply":"","times":1})");
    // The three commands line up in the order sent, and the one with times 2 fills two places. The
    // path counts as the same with or without its leading slash. A text reply is sent as it is,
    // even if it is not JSON, and an object is written out compactly.
    const std::pair<int, std::string> expected[] = {
        {200, "not json"}, {503, R"({"result":0})"}, {503, R"({"result":0})"}, {200, ""}};
    for (const auto& [status, body] : expected) {
        ServerReply reply = login();
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.body, body);
    }
    // Four logins have been answered by now, but none reached the real login. The fifth does, and
    // makes the first player.
    EXPECT_EQ(players(), 0u);
    EXPECT_EQ(JsonRef::integer(JsonRef::parse(login().body).get(), "result"), 1);
    EXPECT_EQ(players(), 1u);
}

TEST_F(ServerControlTest, FailuresTakeTheNextRequestsOfTheirPath) {
    command(R"({"command":"fail","count":2})");
    command(R"({"command":"fail","count":1,"path":"login","status":502,"body":"down"})");
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) statuses.push_back(config().status);
    // The failure without a path takes the next two requests and then runs out. The one for login
    // is still waiting, because config requests do not use it up.
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 200}));
    ServerReply failed = login();
    EXPECT_EQ(failed.status, 502);
    EXPECT_EQ(failed.body, "down");
    EXPECT_EQ(login().status, 200);
}

TEST_F(ServerControlTest, ADroppedReplyIsServedFirstAndOnlyForItsCount) {
    command(R"({"command":"drop_reply","count":1,"path":"login"})");
    // A request for another path neither meets the drop nor uses up its count.
    EXPECT_FALSE(config().dropped);
    ServerReply dropped = login();
    EXPECT_TRUE(dropped.dropped);
    // The player was made although its reply is lost.
    EXPECT_EQ(players(), 1u);
    EXPECT_FALSE(login().dropped);

    command(R"({"command":"drop_reply","count":2})");
    command(R"({"command":"fail","count":1})");
    ServerReply failed = config();
    // When both apply, the failure wins and its reply goes out undropped. The next request is then
    // dropped, and clear ends whatever is left.
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.dropped);
    EXPECT_TRUE(config().dropped);
    command(R"({"command":"clear"})");
    EXPECT_FALSE(config().dropped);
}

TEST_F(ServerControlTest, DelaysAndSilenceAreLeftToTheSocketSide) {
    command(R"({"command":"delay","ms":250,"count":1,"path":"login"})");
    // The delay is set for login, so this request passes without it and leaves it in place.
    EXPECT_EQ(config().delayMs, 0);
    ServerReply delayed = login();
    // The reply is complete and merely carries the wait as a number.
    EXPECT_EQ(delayed.delayMs, 250);
    EXPECT_EQ(JsonRef::integer(JsonRef::parse(delayed.body).get(), "result"), 1);
    EXPECT_EQ(login().delayMs, 0);

    command(R"({"command":"silent"})");
    EXPECT_TRUE(server.silent());
    EXPECT_TRUE(login().silent);
    // The count is itself read through a command, so control requests must still be answered
    // during silence. They have to be, or silence could not be switched off.
    EXPECT_EQ(players(), 1u);
    command(R"({"command":"silent","on":false})");
    EXPECT_FALSE(login().silent);
}

TEST_F(ServerControlTest, MaintenanceAndSettingsUntilCleared) {
    command(R"({"command":"maintenance","value":"1:600"})");
    command(R"({"command":"app_config","values":{"ping_time":2000}})");
    // Maintenance shows in the config file, while app_config values show in the login reply, so
    // both have to be read.
    EXPECT_EQ(JsonRef::text(JsonRef::parse(config().body).get(), "SERVER_UNDER_MAINTENANCE_DATA"),
              "1:600");
    JsonRef reply = JsonRef::parse(login().body);
    EXPECT_EQ(JsonRef::integer(json_object_get(reply.get(), "app_config"), "ping_time"), 2000);

    command(R"({"command":"clear"})");
    EXPECT_EQ(JsonRef::text(JsonRef::parse(config().body).get(), "SERVER_UNDER_MAINTENANCE_DATA"),
              "0:0");
    reply = JsonRef::parse(login().body);
    // Clear brings back the default of 30000 and does not just remove the value that was set.
    EXPECT_EQ(JsonRef::integer(json_object_get(reply.get(), "app_config"), "ping_time"), 30000);
}

TEST_F(ServerControlTest, ReceivedListsTheOpenedBodiesInOrder) {
    config();
    login();
    // This body does not open with the server's key. The request is listed all the same, with null
    // as its body.
    server.handle("POST", "/game_user/ping", "sealed by someone else");
    JsonRef reply = JsonRef::parse(command(R"({"command":"received","clear":true})").body);
    json_t* requests = json_object_get(reply.get(), "requests");
    // The control command asking for the list is not in it. Later entries are read by index, so
    // the test stops here if the count is wrong.
    ASSERT_EQ(json_array_size(requests), 3u);
    EXPECT_EQ(JsonRef::text(json_array_get(requests, 0), "method"), "GET");
    EXPECT_EQ(JsonRef::text(json_array_get(requests, 1), "path"), "login");
    EXPECT_EQ(JsonRef::text(json_object_get(json_array_get(requests, 1), "body"), "logged_as"),
              "guest");
    EXPECT_TRUE(json_is_null(json_object_get(json_array_get(requests, 2), "body")));
    // The clear flag emptied the list after it was answered.
    reply = JsonRef::parse(command(R"({"command":"received"})").body);
    EXPECT_EQ(json_array_size(json_object_get(reply.get(), "requests")), 0u);
}

TEST_F(ServerControlTest, GuestRecordFieldsAreMergedIntoEveryNewGuestOnly) {
    command(R"({"command":"guest_record","values":{"coins":9000,)"
            R"("app_onboarding":{"missions":[],"is_done":0},"custom_data":{"a":1}}})");
    // A second command adds to the first, objects merged at every depth.
    command(R"({"command":"guest_record","values":{"app_onboarding":{"is_started":1},)"
            R"("custom_data":{"b":{"c":2}},"daily_challenges_string":"[]"}})");
    JsonRef reply = JsonRef::parse(login().body);
    const json_t* record = json_object_get(reply.get(), "user_info");
    EXPECT_EQ(JsonRef::integer(record, "coins"), 9000);
    EXPECT_EQ(JsonRef::text(record, "daily_challenges_string"), "[]");
    // Fields of the first command stay and is_started joins them, so the second command did not
    // replace the object.
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "app_onboarding")),
              R"({"missions":[],"is_done":0,"is_started":1})");
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "custom_data")),
              R"({"a":1,"b":{"c":2}})");
    // The fields stay with the guest created, and a known player logging in again keeps its own.
    std::string userId = JsonRef::text(record, "user_id");
    command(R"({"command":"guest_record","values":{"coins":1}})");
    // This login names the player's id, so it finds the existing record. The coins value of 1 just
    // set must not reach it. The earlier record pointer leads into the reply replaced here, and
    // userId was copied from it before.
    reply = JsonRef::parse(
        server.handle("POST", "/login",
                      cipher.encrypt(game_requests::login("guest", userId, "dev-1")))
            .body);
    EXPECT_EQ(JsonRef::integer(json_object_get(reply.get(), "user_info"), "coins"), 9000);
    command(R"({"command":"clear"})");
    reply = JsonRef::parse(
        server.handle("POST", "/login",
                      cipher.encrypt(game_requests::login("guest", "", "dev-2")))
            .body);
    // After clear a new device gets the normal starting coins, neither 9000 nor 1.
    EXPECT_EQ(JsonRef::integer(json_object_get(reply.get(), "user_info"), "coins"), 250000);
    EXPECT_EQ(players(), 2u);
}

TEST_F(ServerControlTest, TheLogShortensAPushTokenSentAsARecordUpdate) {
    std::vector<std::string> lines;
    server.setLog([&lines](const std::string& line) { lines.push_back(line); });
    JsonRef reply = JsonRef::parse(login().body);
    // The update needs the id and session token of a real login, so both are taken from the reply
    // above.
    std::string body = std::string(R"({"user_id":")") +
                       JsonRef::text(json_object_get(reply.get(), "user_info"), "user_id") +
                       R"(","session_token":")" + JsonRef::text(reply.get(), "session_token") +
                       R"(","column":"device_token","column_value":"desktop:0123456789abcdef",)"
                       R"("data":"","action":"singlereplace"})";
    server.handle("POST", "/game_user/update_data", cipher.encrypt(body));
    ASSERT_FALSE(lines.empty());
    // The first four characters of the value stay in the log and three dots stand for the rest.
    // The loop below then makes sure that no other line shows it.
    EXPECT_NE(lines.back().find(R"("column_value":"desk...")"), std::string::npos) << lines.back();
    for (const std::string& line : lines) EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos);
}

TEST_F(ServerControlTest, BadCommandsAreRefusedAndStopEndsTheServer) {
    // Each is refused with 400: no JSON, no object, an unknown command, or a known one with fields
    // missing or of the wrong type.
    for (const char* bad : {"", "[]", R"({"command":"dance"})", R"({"command":"script"})",
                            R"({"command":"app_config","values":1})",
                            R"({"command":"guest_record","values":[1]})"})
        EXPECT_EQ(command(bad).status, 400) << bad;
    EXPECT_FALSE(server.stopRequested());
    EXPECT_EQ(command(R"({"command":"stop"})").status, 200);
    // The command is answered like others and raises a flag that can be asked for afterwards.
    EXPECT_TRUE(server.stopRequested());
}

}  // namespace
