/*
 * Feeds OfflineUpgrade the player data of an old install and checks the record it makes in a
 * PlayerStore. One test follows a full upload field by field into the record, the other sends
 * uploads that must leave the store as it is. Both go through the same helper, which hands back
 * the result and whether the store changed.
 */
#include "tools/gameserver/OfflineUpgrade.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/gameserver/PlayerStore.h"

using gameserver::JsonRef;
using gameserver::OfflineUpgrade;
using gameserver::PlayerStore;

namespace {

// The values come in mixed JSON types on purpose: coins as text, session_count as a real,
// custom_data as JSON inside a string.
JsonRef upload(const std::string& oldId, const std::string& token = "client-token-1") {
    JsonRef body = JsonRef::parse(R"({"security_token":"", "logged_as":"guest",
        "old_user_id":"", "device_id":"dev-9", "user_id":"old-42", "coins":"123456",
        "total_bet_amount":"9876543210", "level":14, "vip_points":33, "is_buyer":"1",
        "session_count":12.0, "hourly_bonus_remaining_seconds":-2600.0,
        "custom_data":"{\"music\":false,\"lastPlayMachineId\":2004}", "name":"Ann",
        "coins_extra":"ignored"})");
    // json_object_set_new takes over the new string's reference, so nothing is released here.
    json_object_set_new(body.get(), "security_token", json_string(token.c_str()));
    json_object_set_new(body.get(), "old_user_id", json_string(oldId.c_str()));
    return body;
}

class OfflineUpgradeTest : public ::testing::Test {
  protected:
    int answer(const JsonRef& body, bool& changed) {
        JsonRef reply = upgrade.answer(body.get(), 1000, changed);
        return int(JsonRef::integer(reply.get(), "result"));
    }
    PlayerStore store;
    // Declared after store, because members are built in declaration order and this one is given
    // the store.
    OfflineUpgrade upgrade{store, "client-token-1"};
};

TEST_F(OfflineUpgradeTest, TheOldPlayerBecomesARecordFoundByItsDevice) {
    bool changed = false;
    EXPECT_EQ(answer(upload("dev-9"), changed), 1);
    EXPECT_TRUE(changed);
    json_t* player = store.findBy("device_id", "dev-9");
    ASSERT_NE(player, nullptr);
    json_t* record = PlayerStore::record(player);
    EXPECT_EQ(JsonRef::integer(record, "coins"), 123456);
    // 9876543210 does not fit in 32 bits, so this fails if the amount is narrowed on the way.
    EXPECT_EQ(JsonRef::integer(record, "total_bet_amount"), 9876543210LL);
    EXPECT_EQ(JsonRef::integer(record, "level"), 14);
    EXPECT_EQ(JsonRef::integer(record, "vip_points"), 33);
    EXPECT_EQ(JsonRef::integer(record, "session_count"), 12);
    EXPECT_TRUE(json_is_true(json_object_get(record, "is_buyer")));
    EXPECT_EQ(JsonRef::text(record, "hourly_bonus_remaining_seconds"), "-2600");
    EXPECT_EQ(JsonRef::text(record, "name"), "Ann");
    EXPECT_EQ(JsonRef::integer(json_object_get(record, "custom_data"), "lastPlayMachineId"), 2004);
    EXPECT_EQ(json_object_get(record, "coins_extra"), nullptr);
}

TEST_F(OfflineUpgradeTest, RepeatsRefusalsAndStrangersMakeNoPlayer) {
    struct Case {
        const char* name;
        JsonRef body;
        int result;
        size_t players;
    };
    // One flag serves every call and is not reset in between, so the EXPECT_FALSE below depends on
    // answer writing it each time.
    bool changed = false;
    answer(upload("dev-1"), changed);
    Case cases[] = {
        {"uploaded before", upload("dev-1"), 1, 1},
        {"wrong client token", upload("dev-2", "other"), 0, 1},
        {"no old install named", upload(""), 0, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answer(c.body, changed), c.result);
        EXPECT_FALSE(changed);
        EXPECT_EQ(store.size(), c.players);
    }
}

}  // namespace
