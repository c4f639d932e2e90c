#include "tools/gameserver/GameServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/Cipher.h"
#include "tests/support/EngineTest.h"
#include "tests/tools/GameRequests.h"
#include "tools/gameserver/ReceiptVerifier.h"

using gameserver::GameServer;
using gameserver::JsonRef;
using gameserver::ServerReply;

namespace {

const std::string kKey(32, '\x2a');

class GameServerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        restart();
    }

    void restart(const std::string& clientToken = "") {
        GameServer::Settings settings;
        settings.stateFile = writablePath() + "players.json";
        settings.key = kKey;
        settings.clientToken = clientToken;
        settings.baseUrl = "http://127.0.0.1:4321/";
        settings.payoutLevel = payoutLevel;
        server = std::make_unique<GameServer>(settings);
        std::string error;
        ASSERT_TRUE(server->start(error)) << error;
        server->setClock([this] { return now; });
    }

    JsonRef call(const std::string& path, const std::string& body) {
        last = server->answer(path, body);
        return JsonRef::parse(last.body);
    }

    // Logs in as a guest of the device and keeps the session.
    JsonRef guest(const std::string& userId = "", const std::string& device = "dev-1") {
        JsonRef reply = call("login", game_requests::login("guest", userId, device));
        userIdOut = JsonRef::text(json_object_get(reply.get(), "user_info"), "user_id");
        token = JsonRef::text(reply.get(), "session_token");
        return reply;
    }

    json_t* record(const JsonRef& loginReply) const {
        return json_object_get(loginReply.get(), "user_info");
    }

    std::unique_ptr<GameServer> server;
    ServerReply last;
    int64_t now = 1700000000;
    int payoutLevel = 0;
    std::string userIdOut, token;
};

TEST_F(GameServerTest, GuestLoginCreatesAPlayerAndOpensASession) {
    JsonRef reply = guest();
    EXPECT_EQ(last.status, 200);
    EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 1);
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(userIdOut, "100001");
    EXPECT_EQ(JsonRef::integer(record(reply), "coins"), 250000);
    EXPECT_EQ(JsonRef::integer(record(reply), "session_count"), 1);
    EXPECT_EQ(JsonRef::text(record(reply), "device_token"), "N/A");
    json_t* config = json_object_get(reply.get(), "app_config");
    EXPECT_EQ(JsonRef::integer(config, "ping_time"), 30000);
    EXPECT_TRUE(json_is_object(json_object_get(config, "misc_data")));
    EXPECT_TRUE(json_is_array(json_object_get(config, "instant_deals")));
}

TEST_F(GameServerTest, ALaterLoginFindsThePlayerAndEndsTheOldSession) {
    guest();
    std::string firstToken = token;
    now += 3600;
    // Once by the id the device kept, once by the device alone (a reinstall).
    for (const std::string& userId : {std::string("100001"), std::string()}) {
        JsonRef reply = guest(userId);
        EXPECT_EQ(userIdOut, "100001");
        EXPECT_NE(token, firstToken);
        EXPECT_EQ(JsonRef::integer(record(reply), "seconds_since_last_session"),
                  userId.empty() ? 0 : 3600);
    }
    EXPECT_EQ(
        JsonRef::integer(call("game_user/ping", game_requests::game("100001", firstToken)).get(),
                         "error_code"),
        706);
    guest("", "dev-2");
    EXPECT_EQ(userIdOut, "100002");
}

TEST_F(GameServerTest, AFacebookLoginFollowsThePlayerToAnotherDevice) {
    call("login", game_requests::login("facebook", "", "dev-1", "fb-77"));
    JsonRef reply = call("login", game_requests::login("facebook", "", "dev-9", "fb-77"));
    EXPECT_EQ(JsonRef::text(record(reply), "user_id"), "100001");
    EXPECT_EQ(JsonRef::text(record(reply), "name"), "Ann");
}

TEST_F(GameServerTest, EveryGameRequestNeedsTheSessionOfItsPlayer) {
    guest();
    const std::pair<std::string, std::string> sessions[] = {
        {userIdOut, "wrong"}, {userIdOut, ""}, {"999999", token}, {"", token}};
    for (const char* path :
         {"game_user/ping", "game_user/update_data", "game/user/machines/favourite",
          "game_user/machine/get", "game_user/spin", "game_user/inapp/verify_receipt",
          "inappservice/index.php/v2/slots/emergency_inapp/verify_receipt"}) {
        for (const auto& [userId, sessionToken] : sessions) {
            JsonRef reply = call(path, game_requests::update(userId, sessionToken, "singlereplace",
                                                             "coins", "1", ""));
            EXPECT_EQ(last.status, 200) << path;
            EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 0) << path << " " << userId;
            EXPECT_EQ(JsonRef::integer(reply.get(), "error_code"), 706) << path << " " << userId;
        }
    }
    EXPECT_EQ(JsonRef::integer(record(guest(userIdOut)), "coins"), 250000);
}

TEST_F(GameServerTest, UpdatesChangeTheRecordTheNextLoginHandsOut) {
    guest();
    using game_requests::update;
    EXPECT_EQ(
        JsonRef::integer(call("game_user/update_data",
                              update(userIdOut, token, "singlereplace", "coins", "5000000000", ""))
                             .get(),
                         "result"),
        1);
    call("game_user/update_data", update(userIdOut, token, "singleincrement", "coins", "1000", ""));
    call("game_user/update_data", update(userIdOut, token, "multiplereplace", "", "",
                                         R"({"active_game":"Lobby","active_machine":"Lobby"})"));
    call("game_user/update_data",
         update(userIdOut, token, "singlereplace", "is_inapp_verified", "1", ""));
    call("game/user/machines/favourite",
         game_requests::game(userIdOut, token, {{"machine_id", "2005"}, {"action", "ADD"}}));
    JsonRef refused = call("game_user/update_data",
                           update(userIdOut, token, "singleincrement", "coins", "lots", ""));
    EXPECT_EQ(JsonRef::integer(refused.get(), "error_code"), 708);

    JsonRef ping = call("game_user/ping", game_requests::game(userIdOut, token));
    EXPECT_EQ(JsonRef::integer(ping.get(), "result"), 1);
    EXPECT_TRUE(json_is_true(json_object_get(ping.get(), "is_inapp_verified")));

    restart();  // and from the state file
    JsonRef reply = guest(userIdOut);
    EXPECT_EQ(JsonRef::integer(record(reply), "coins"), 5000001000LL);
    EXPECT_EQ(JsonRef::text(record(reply), "active_machine"), "Lobby");
    EXPECT_EQ(JsonRef::dump(json_object_get(record(reply), "favourite_machines")), "[2005]");
}

TEST_F(GameServerTest, StateSavesAreCoalescedYetTheLatestStateIsOnDiskAtExit) {
    auto onDisk = [this] {
        std::ifstream in(writablePath() + "players.json");
        std::stringstream text;
        text << in.rdbuf();
        JsonRef state = JsonRef::parse(text.str());
        json_t* player =
            json_object_get(json_object_get(state.get(), "players"), userIdOut.c_str());
        return JsonRef::text(json_object_get(player, "user_info"), "name");
    };
    // The first change after a quiet spell goes to disk at once.
    guest();
    EXPECT_EQ(onDisk(), "Guest " + userIdOut);
    using game_requests::update;
    for (int i = 1; i <= 50; ++i)
        call("game_user/update_data",
             update(userIdOut, token, "singlereplace", "name", "n" + std::to_string(i), ""));
    server.reset();
    EXPECT_EQ(onDisk(), "n50");
}

TEST_F(GameServerTest, AClientTokenKeepsOtherClientsOut) {
    restart("client-token-2");
    JsonRef reply = call("login", game_requests::login("guest", "", "dev-1"));
    EXPECT_EQ(JsonRef::integer(reply.get(), "error_code"), 701);
    restart("client-token-1");
    EXPECT_EQ(JsonRef::integer(guest().get(), "result"), 1);
    EXPECT_EQ(userIdOut, "100001");  // the refused login made nobody
}

TEST_F(GameServerTest, BodiesThatDoNotOpenOrParseAreRefused) {
    host::Cipher cipher(kKey);
    struct Case {
        std::string wire;
        int status;
    } cases[] = {{"plain text", 400},
                 {host::Cipher(std::string(32, 'x')).encrypt("{}"), 400},
                 {cipher.encrypt("[1,2]"), 400},
                 {cipher.encrypt("{\"user_id\":"), 400},
                 {cipher.encrypt(game_requests::login("guest", "", "d")), 200},
                 {cipher.encrypt(game_requests::login("robot", "", "d")), 200}};
    for (const Case& c : cases) {
        ServerReply reply = server->handle("POST", "/login", c.wire);
        EXPECT_EQ(reply.status, c.status) << c.wire;
        EXPECT_EQ(JsonRef::integer(JsonRef::parse(reply.body).get(), "result"),
                  c.status == 200 && c.wire == cases[4].wire ? 1 : 0);
    }
    EXPECT_EQ(server->handle("POST", "/no/such/path", cipher.encrypt("{}")).status, 404);
}

TEST_F(GameServerTest, MachinesSpinsAndReceiptsShowInTheNextLogin) {
    payoutLevel = 4;
    restart();
    guest();
    JsonRef machine = call("game_user/machine/get",
                           game_requests::game(userIdOut, token, {{"machine_id", "2004"}}));
    json_t* fields = json_object_get(machine.get(), "machine");
    EXPECT_EQ(JsonRef::integer(fields, "machine_id"), 2004);
    EXPECT_EQ(JsonRef::text(fields, "bet_range_array"),
              "50,100,500,1000,5000,10000,50000,100000,500000");
    EXPECT_EQ(json_object_get(fields, "payout_array_85"), nullptr);

    JsonRef spin =
        call("game_user/spin",
             game_requests::game(
                 userIdOut, token,
                 {{"total_coins", "249500"}, {"bet_amount", "1000"}, {"win_amount", "500"}}));
    EXPECT_EQ(JsonRef::integer(spin.get(), "machine_tuning"), 4);
    EXPECT_TRUE(json_is_object(json_object_get(spin.get(), "piggy_bank")));

    std::string signature = gameserver::ReceiptVerifier::sign(token, "receipt-1");
    JsonRef verdict = call("inappservice/index.php/v2/slots/emergency_inapp/verify_receipt",
                           game_requests::game(userIdOut, token,
                                               {{"transaction_id", "t-1"},
                                                {"receipt_data", "receipt-1"},
                                                {"signature", signature},
                                                {"chips", "10000"}}));
    EXPECT_EQ(JsonRef::integer(verdict.get(), "result"), 1);
    JsonRef again = guest(userIdOut);
    EXPECT_EQ(JsonRef::integer(record(again), "coins"), 259500);
    EXPECT_EQ(JsonRef::integer(record(again), "total_bet_amount"), 1000);
    EXPECT_EQ(JsonRef::integer(record(again), "machine_tuning"), 4);
}

TEST_F(GameServerTest, AnUpgradedInstallLogsInAsItsOldPlayer) {
    JsonRef reply =
        call("app/offline/upgrade", R"({"security_token":"client-token-1","old_user_id":"dev-7",)"
                                    R"("device_id":"dev-7","user_id":"local-1","coins":"777777"})");
    EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 1);
    EXPECT_EQ(JsonRef::integer(record(guest("local-1", "dev-7")), "coins"), 777777);
}

TEST_F(GameServerTest, TheConfigurationPointsBackAtTheServer) {
    for (const char* path : {"/Assets/config.json", "/config.json"}) {
        ServerReply reply = server->handle("GET", path, "");
        ASSERT_EQ(reply.status, 200);
        JsonRef config = JsonRef::parse(reply.body);
        EXPECT_EQ(JsonRef::text(config.get(), "SERVER_BASE_URL"), "http://127.0.0.1:4321/");
        EXPECT_EQ(JsonRef::text(config.get(), "ASSET_URL"), "http://127.0.0.1:4321/assets/");
        EXPECT_EQ(JsonRef::text(config.get(), "SERVER_UNDER_MAINTENANCE_DATA"), "0:0");
        EXPECT_EQ(JsonRef::text(config.get(), "APPID"), "7");
    }
    EXPECT_EQ(server->handle("GET", "/other.json", "").status, 404);
}

TEST_F(GameServerTest, TheCountryLookUpAnswersWithACountryCode) {
    ServerReply reply = server->handle("POST", "/json.gp", "");
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(JsonRef::text(JsonRef::parse(reply.body).get(), "geoplugin_countryCode"), "US");
}

}  // namespace

// A new player has both bonuses due; each collection restarts its own countdown, which the
// next login hands out as it stands.
TEST_F(GameServerTest, TheLoginCountdownsFollowTheLastCollections) {
    JsonRef reply = guest();
    EXPECT_EQ(JsonRef::text(record(reply), "hourly_bonus_remaining_seconds"), "0");
    EXPECT_EQ(JsonRef::text(record(reply), "daily_bonus_remaining_seconds"), "0");
    call("game_user/bonus/collect",
         game_requests::game(userIdOut, token, {{"bonus_type", "hourly_bonus"}, {"coins", "500"}}));
    ASSERT_EQ(last.status, 200);
    now += 600;
    reply = guest(userIdOut);
    EXPECT_EQ(JsonRef::text(record(reply), "hourly_bonus_remaining_seconds"), "3000");
    EXPECT_EQ(JsonRef::text(record(reply), "daily_bonus_remaining_seconds"), "0");
    call("game_user/bonus/collect",
         game_requests::game(userIdOut, token, {{"bonus_type", "daily_bonus"}, {"coins", "9000"}}));
    now += 3600;
    reply = guest(userIdOut);
    EXPECT_EQ(JsonRef::text(record(reply), "hourly_bonus_remaining_seconds"), "0");
    EXPECT_EQ(JsonRef::text(record(reply), "daily_bonus_remaining_seconds"), "82800");
    EXPECT_EQ(JsonRef::integer(record(reply), "coins"), 250000 + 500 + 9000);
}

TEST_F(GameServerTest, ArrearsComeWithTheNextLoginOnly) {
    guest();
    ServerReply set = server->handle("POST", "/_control",
                                     R"({"command":"arrears","user_id":"100001","coins":2500})");
    EXPECT_EQ(set.status, 200);
    EXPECT_EQ(
        server->handle("POST", "/_control", R"({"command":"arrears","user_id":"nobody","coins":5})")
            .status,
        400);
    JsonRef reply = guest(userIdOut);
    EXPECT_EQ(JsonRef::integer(record(reply), "bonus_coins"), 2500);
    reply = guest(userIdOut);
    EXPECT_EQ(JsonRef::integer(record(reply), "bonus_coins"), 0);
}

// The daily wheel's unlock increments a column of its own; the next login's free-game flag
// follows it until the game's "PLAY" clears both.
TEST_F(GameServerTest, TheFreeBoxGameFollowsItsColumnUntilItIsPlayed) {
    guest();
    JsonRef fresh = guest(userIdOut);
    EXPECT_TRUE(json_is_false(json_object_get(record(fresh), "is_free_deal_no_deal_active")));
    call("game_user/update_data", game_requests::update(userIdOut, token, "singleincrement",
                                                        "deal_no_deal.is_active", "1", ""));
    JsonRef unlocked = guest(userIdOut);
    EXPECT_TRUE(json_is_true(json_object_get(record(unlocked), "is_free_deal_no_deal_active")));
    call("game/user/deal_no_deal/index",
         game_requests::game(userIdOut, token,
                             {{"app_id", "7"}, {"action", "PLAY"}, {"coins", "0"}}));
    JsonRef played = guest(userIdOut);
    EXPECT_TRUE(json_is_false(json_object_get(record(played), "is_free_deal_no_deal_active")));
}
