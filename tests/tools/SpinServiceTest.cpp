/*
 * Feeds spin reports, as JSON objects of strings, to the service and checks both its reply and the
 * player record it updates in place. A fixture supplies a new player for each test, and the
 * reports are built by one helper. The tests cover running totals, the piggy bank and its cap, the
 * range of payout levels, and reports whose amounts cannot be read.
 */
#include "tools/gameserver/SpinService.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/gameserver/PlayerStore.h"

using gameserver::JsonRef;
using gameserver::PlayerStore;
using gameserver::SpinService;

namespace {

// Amounts are passed as text so that a test can send malformed or empty ones; the remaining fields
// are fixed.
JsonRef report(const std::string& coins, const std::string& bet, const std::string& win,
               const std::string& win10x = "0") {
    JsonRef body = JsonRef::object();
    auto set = [&](const char* key, const std::string& value) {
        // json_object_set_new takes over the reference from json_string, so the new string needs
        // no release here.
        json_object_set_new(body.get(), key, json_string(value.c_str()));
    };
    set("total_coins", coins);
    set("bet_amount", bet);
    set("win_amount", win);
    set("win_10x", win10x);
    set("level", "3");
    set("vip_points", "12");
    set("custom_data", "{\"music\":false}");
    set("machine_current_running_array", "payout_array_85");
    return body;
}

class SpinServiceTest : public ::testing::Test {
  protected:
    json_t* record() { return PlayerStore::record(player); }
    // Must stay declared before player, whose initializer calls store.create.
    PlayerStore store;
    json_t* player = store.create(1000);
};

TEST_F(SpinServiceTest, ReportsKeepTheTotalsAndFillThePiggyBank) {
    SpinService spins(3);
    bool changed = false;
    spins.answer(record(), report("249000", "1000", "0").get(), changed);
    JsonRef reply = spins.answer(record(), report("259000", "1000", "11000", "1").get(), changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 1);
    EXPECT_EQ(JsonRef::integer(reply.get(), "machine_tuning"), 3);
    json_t* piggy = json_object_get(reply.get(), "piggy_bank");
    ASSERT_TRUE(json_is_object(piggy));
    // Two bets of 1000 bring the bank to 200, a tenth of the 2000 wagered.
    EXPECT_EQ(JsonRef::text(piggy, "coins"), "200");
    // Bets and wins add up over both reports, while coins is the last balance reported and the
    // maximum fields keep the largest single value.
    const std::pair<const char*, int64_t> totals[] = {
        {"coins", 259000},
        {"total_bet_amount", 2000},
        {"total_win_amount", 11000},
        {"total_games_played", 2},
        {"total_games_win", 1},
        {"win_10x", 1},
        {"max_bet_placed", 1000},
        {"maximum_win", 11000},
        {"maximum_coins_reached", 259000},
        {"level", 3},
        {"vip_points", 12},
        {"machine_tuning", 3},
    };
    for (const auto& t : totals)
        EXPECT_EQ(JsonRef::integer(record(), t.first), t.second) << t.first;
    // The report sends custom_data as JSON text; the record must hold it parsed, as an object.
    EXPECT_TRUE(json_is_false(json_object_get(json_object_get(record(), "custom_data"), "music")));
}

TEST_F(SpinServiceTest, PayoutLevelsOutsideTheTablesAreTheLowest) {
    const std::pair<int, int> levels[] = {{0, 0}, {4, 4}, {5, 0}, {-1, 0}};
    for (const auto& l : levels) EXPECT_EQ(SpinService(l.first).payoutLevel(), l.second);
}

TEST_F(SpinServiceTest, ThePiggyBankStopsAtItsCapacity) {
    // Starts 10 coins short of the cap, so the large bet below would overshoot it if the sum were
    // not clamped to 3000000.
    json_object_set_new(json_object_get(record(), "piggy_bank"), "coins", json_string("2999990"));
    bool changed = false;
    SpinService().answer(record(), report("1000", "5000000", "0").get(), changed);
    EXPECT_EQ(JsonRef::text(json_object_get(record(), "piggy_bank"), "coins"), "3000000");
}

TEST_F(SpinServiceTest, MalformedAmountsChangeNothing) {
    const char* const bad[] = {"-5", "12x", "99999999999999999999"};
    // A deep copy, because record() is changed in place and a shared reference would compare equal
    // to itself.
    JsonRef before(json_deep_copy(record()));
    for (const char* amount : bad) {
        SCOPED_TRACE(amount);
        // Starts as true, so the check below passes only if answer() writes false itself.
        bool changed = true;
        JsonRef reply = SpinService().answer(record(), report("1000", amount, "0").get(), changed);
        EXPECT_FALSE(changed);
        EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 0);
        EXPECT_TRUE(json_equal(before.get(), record()));
    }
    // A device that has no balance to report leaves the record's own.
    bool changed = false;
    SpinService().answer(record(), report("", "", "0").get(), changed);
    EXPECT_EQ(JsonRef::integer(record(), "coins"), 250000);
}

}  // namespace
