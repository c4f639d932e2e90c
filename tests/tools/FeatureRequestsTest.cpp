#include "tools/gameserver/FeatureRequests.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/GameRequests.h"
#include "tools/gameserver/CoinCredits.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/PlayerStore.h"

using gameserver::FeatureRequests;
using gameserver::JsonRef;

namespace {

class FeatureRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override { record = gameserver::PlayerStore::record(store.create(1700000000)); }

    // The request's answer, or the refusal's reason under "error".
    JsonRef send(const std::string& path, const std::string& body) {
        JsonRef parsed = JsonRef::parse(body);
        JsonRef reply = JsonRef::object();
        json_object_set_new(reply.get(), "result", json_integer(1));
        std::string error = FeatureRequests::answer(path, record, parsed.get(), reply.get());
        if (!error.empty()) json_object_set_new(reply.get(), "error", json_string(error.c_str()));
        return reply;
    }
    static std::string body(std::initializer_list<std::pair<const char*, std::string>> fields) {
        return game_requests::game("100001", "t", fields);
    }
    json_int_t coins() const { return JsonRef::integer(record, "coins"); }
    void setCoins(json_int_t value) { json_object_set_new(record, "coins", json_integer(value)); }

    gameserver::PlayerStore store;
    json_t* record = nullptr;
};

TEST_F(FeatureRequestsTest, CreditsFollowTheRecordUpToTheCap) {
    struct Case {
        const char* name;
        const char* path;
        std::string body;
        json_int_t before;
        bool refused;
        json_int_t after;
    };
    const Case cases[] = {
        {"hourly bonus", "game_user/bonus/collect",
         body({{"bonus_type", "hourly_bonus"}, {"coins", "2500"}}), 250000, false, 252500},
        {"lotto", "game_user/bonus/collect",
         body({{"bonus_type", "megacash_ball"}, {"coins", "6000000000"}}), 0, false, 6000000000},
        {"unknown bonus", "game_user/bonus/collect",
         body({{"bonus_type", "weekly"}, {"coins", "1"}}), 10, true, 10},
        {"negative", "game_user/bonus/collect",
         body({{"bonus_type", "daily_bonus"}, {"coins", "-5"}}), 10, true, 10},
        {"not a number", "game_user/bonus/collect",
         body({{"bonus_type", "daily_bonus"}, {"coins", "5k"}}), 10, true, 10},
        {"just below the cap", "game_user/bonus/collect",
         body({{"bonus_type", "daily_bonus"}, {"coins", "999"}}), 999999999000, false,
         999999999999},
        {"at the cap", "game_user/bonus/collect",
         body({{"bonus_type", "daily_bonus"}, {"coins", "1000"}}), 999999999000, true,
         999999999000},
        {"free game won", "game/user/deal_no_deal/index",
         body({{"app_id", "7"}, {"action", "COLLECT"}, {"coins", "40000"}}), 100, false, 40100},
        {"free game started", "game/user/deal_no_deal/index",
         body({{"app_id", "7"}, {"action", "PLAY"}, {"coins", "0"}}), 100, false, 100},
        {"unknown game action", "game/user/deal_no_deal/index",
         body({{"action", "QUIT"}, {"coins", "9"}}), 100, true, 100},
        // Recorded only: the win comes with the new total.
        {"paid game chips", "update/inapp_chips", body({{"chips", "75000"}, {"is_deal", "13"}}),
         100, false, 100},
        {"paid chips of another page", "update/inapp_chips",
         body({{"chips", "75000"}, {"is_deal", "5"}}), 100, true, 100},
    };
    for (const Case& c : cases) {
        setCoins(c.before);
        json_object_set_new(record, "is_free_deal_no_deal_active", json_true());
        std::string before = JsonRef::dump(record);
        JsonRef reply = send(c.path, c.body);
        EXPECT_EQ(!JsonRef::text(reply.get(), "error").empty(), c.refused) << c.name;
        EXPECT_EQ(coins(), c.after) << c.name;
        if (c.refused) {
            EXPECT_EQ(JsonRef::dump(record), before) << c.name;
        }
    }
    EXPECT_EQ(JsonRef::integer(record, "maximum_coins_reached"), 999999999999);
}

// The "coins" total sent with them carries the win: the chips are kept, not credited.
TEST_F(FeatureRequestsTest, APaidGamesChipsAreRecordedBesideTheBalance) {
    setCoins(500);
    send("update/inapp_chips", body({{"chips", "75000"}, {"is_deal", "13"}}));
    send("update/inapp_chips", body({{"chips", "25000"}, {"is_deal", "13"}}));
    JsonRef refused = send("update/inapp_chips", body({{"chips", "x"}, {"is_deal", "13"}}));
    EXPECT_FALSE(JsonRef::text(refused.get(), "error").empty());
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "deal_no_deal")),
              R"({"paid_games":2,"last_paid_chips":25000})");
}

TEST_F(FeatureRequestsTest, StartingAFreeGameUsesUpTheDaysFreeGame) {
    json_object_set_new(record, "is_free_deal_no_deal_active", json_true());
    json_object_set_new(record, "deal_no_deal", JsonRef::parse(R"({"is_active":1})").release());
    send("game/user/deal_no_deal/index", body({{"action", "PLAY"}, {"coins", "0"}}));
    EXPECT_TRUE(json_is_false(json_object_get(record, "is_free_deal_no_deal_active")));
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "deal_no_deal")), R"({"is_active":0})");
}

TEST_F(FeatureRequestsTest, APaidGamesChipsAreRecordedWithoutCrediting) {
    setCoins(5000);
    send("update/inapp_chips", body({{"chips", "300000"}, {"is_deal", "13"}}));
    send("update/inapp_chips", body({{"chips", "120000"}, {"is_deal", "13"}}));
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "deal_no_deal")),
              R"({"paid_games":2,"last_paid_chips":120000})");
    JsonRef refused = send("update/inapp_chips", body({{"chips", "-1"}, {"is_deal", "13"}}));
    EXPECT_FALSE(JsonRef::text(refused.get(), "error").empty());
}

TEST_F(FeatureRequestsTest, PiggyInitEmptiesTheBankAndAnswersItAsTheRecordHoldsIt) {
    json_object_set_new(record, "piggy_bank",
                        JsonRef::parse(R"({"product_id":"piggy_bank_2","coins":"120000",)"
                                       R"("max_coins":"4000000"})")
                            .release());
    JsonRef reply = send("game/user/piggy_bank/init", body({{"app_id", "7"}, {"is_deal", "5"}}));
    const char* expected = R"({"product_id":"piggy_bank_2","coins":"0","max_coins":"4000000"})";
    EXPECT_EQ(JsonRef::dump(json_object_get(reply.get(), "piggy_bank")), expected);
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "piggy_bank")), expected);
    EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 1);

    JsonRef refused = send("game/user/piggy_bank/init", body({{"is_deal", "13"}}));
    EXPECT_FALSE(JsonRef::text(refused.get(), "error").empty());
}

TEST_F(FeatureRequestsTest, AnOfferIsVerifiedFreelyAndCollectedOnce) {
    struct Step {
        const char* path;
        const char* offer;
        json_int_t result;
        json_int_t coinsAfter;
    };
    const Step steps[] = {
        {"game/user/offer/verify", "spring", 1, 1000},
        {"game/user/offer/verify", "spring", 1, 1000},
        {"game/user/offer/collect", "spring", 1, 51000},
        {"game/user/offer/collect", "spring", 2, 51000},
        {"game/user/offer/verify", "spring", 2, 51000},
        {"game/user/offer/verify", "", 2, 51000},
        {"game/user/offer/collect", "autumn", 1, 101000},
    };
    setCoins(1000);
    for (const Step& s : steps) {
        JsonRef reply = send(s.path, body({{"app_id", "7"}, {"offer_id", s.offer}}));
        EXPECT_EQ(JsonRef::integer(reply.get(), "result"), s.result) << s.path << " " << s.offer;
        EXPECT_EQ(coins(), s.coinsAfter) << s.path << " " << s.offer;
        if (s.result == 1) {
            EXPECT_EQ(JsonRef::integer(reply.get(), "coins"), 50000);
        } else {
            EXPECT_FALSE(JsonRef::text(reply.get(), "message").empty());
        }
    }
}

TEST_F(FeatureRequestsTest, ChallengesAndStoreCountsAreKeptInTheRecord) {
    auto withId = [](const char* idKey, json_int_t id, const char* field) {
        JsonRef b = JsonRef::parse(body({{"field", field}}));
        json_object_set_new(b.get(), idKey, json_integer(id));
        return b.dump();
    };
    EXPECT_TRUE(
        JsonRef::text(
            send("game_user/instant_deal", withId("instant_deal_id", 12, "view_count")).get(),
            "error")
            .empty());
    send("game_user/instant_deal", withId("instant_deal_id", 12, "view_count"));
    send("game_user/instant_deal", withId("instant_deal_id", 12, "buy_count"));
    send("game/user/promotional-ad", withId("promotional_ad_id", 4, "visit_count"));
    send("game_user/deal", body({{"request_type", "1"},
                                 {"deal_active_seconds", "1800"},
                                 {"deal_product_id", "deal_3"},
                                 {"deal_reward_chips", "6000000000"}}));
    send("game_user/daily_challenge",
         body({{"daily_challenges_string", "[{\"t\":1}]"}, {"is_to_update", "True"}}));

    EXPECT_EQ(JsonRef::dump(json_object_get(record, "instant_deal_counts")),
              R"({"12":{"view_count":2,"buy_count":1}})");
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "promotional_ad_counts")),
              R"({"4":{"visit_count":1}})");
    EXPECT_EQ(JsonRef::text(record, "deal_remaining_seconds"), "1800");
    EXPECT_EQ(JsonRef::dump(json_object_get(record, "timed_deal")),
              R"({"product_id":"deal_3","reward_chips":6000000000})");
    EXPECT_EQ(JsonRef::text(record, "daily_challenges_string"), "[{\"t\":1}]");
}

TEST_F(FeatureRequestsTest, MalformedCountsAndChallengesAreRefusedAndChangeNothing) {
    const struct {
        const char* path;
        std::string body;
    } cases[] = {
        {"game_user/instant_deal", body({{"instant_deal_id", "12"}, {"field", "view_count"}})},
        {"game/user/promotional-ad", body({{"field", "view_count"}})},
        {"game/user/promotional-ad", R"({"promotional_ad_id":4,"field":"buy_count"})"},
        {"game_user/deal",
         body({{"request_type", "2"}, {"deal_active_seconds", "10"}, {"deal_reward_chips", "1"}})},
        {"game_user/deal",
         body({{"request_type", "1"}, {"deal_active_seconds", "-1"}, {"deal_reward_chips", "1"}})},
        {"game_user/daily_challenge",
         body({{"daily_challenges_string", "[]"}, {"is_to_update", "1"}})},
        {"game_user/daily_challenge", body({{"is_to_update", "False"}})},
    };
    for (const auto& c : cases) {
        std::string before = JsonRef::dump(record);
        JsonRef reply = send(c.path, c.body);
        EXPECT_FALSE(JsonRef::text(reply.get(), "error").empty()) << c.path << " " << c.body;
        EXPECT_EQ(JsonRef::dump(record), before) << c.path;
    }
}

TEST_F(FeatureRequestsTest, TheServerAnswersThemOnlyForAValidSession) {
    gameserver::GameServer server(gameserver::GameServer::Settings{});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    JsonRef login =
        JsonRef::parse(server.answer("login", game_requests::login("guest", "", "dev-1")).body);
    std::string userId = JsonRef::text(json_object_get(login.get(), "user_info"), "user_id");
    std::string token = JsonRef::text(login.get(), "session_token");
    auto collect = [&](const std::string& withToken, const char* coins) {
        return JsonRef::parse(
            server
                .answer("game_user/bonus/collect",
                        game_requests::game(userId, withToken,
                                            {{"bonus_type", "hourly_bonus"}, {"coins", coins}}))
                .body);
    };
    EXPECT_EQ(JsonRef::integer(collect("wrong", "5").get(), "error_code"), 706);
    EXPECT_EQ(JsonRef::integer(collect(token, "-5").get(), "error_code"), 708);
    EXPECT_EQ(JsonRef::integer(collect(token, "5").get(), "result"), 1);
    JsonRef again =
        JsonRef::parse(server.answer("login", game_requests::login("guest", userId, "dev-1")).body);
    EXPECT_EQ(JsonRef::integer(json_object_get(again.get(), "user_info"), "coins"), 250005);
}

}  // namespace
