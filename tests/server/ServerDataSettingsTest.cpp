/*
 * Takes a ServerData through one login and compares its getters with two tables, first before the
 * reply and then after it. A row pairs a reader with the text expected at the start, the JSON
 * member to send and the text expected afterwards. The fixture joins the members of kRows into a
 * single app_config body, so one reply sets the lot and the rows are then read back together.
 * Comparing text lets one row type cover flags, numbers and strings. A count taken from the
 * SERVER_DATA_SETTINGS list ties the number of rows to the number of settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

namespace {

// Turns a getter's result into the text the tables hold. Because of boolalpha a bool prints as
// "true" or "false"; without it the rows for flags would have to say "1" and "0".
template <typename Type>
std::string shown(const Type& value) {
    std::ostringstream out;
    out << std::boolalpha << value;
    return out.str();
}

// One setting: its start value, and the member of "app_config" that a login reply gives it
// with the value the setting then holds. A setting no key names has no member and keeps its
// start value through the reply.
struct SettingRow {
    // Printed with a failed check, to tell which row of the loop it belongs to.
    const char* getter;
    std::function<std::string(const ServerData&)> read;
    const char* start;  // null: a build setting, not checked here
    // Raw JSON text of key and value without enclosing braces, ready to be joined with others.
    // Null adds nothing to the reply, yet the row is still checked afterwards if it has an after
    // value.
    const char* member;
    // Null skips the check after the login, independently of start.
    const char* after;
};

// Expands to two initializers, the getter and read fields of a SettingRow, so a row that uses it
// goes on with start, member and after. The name is both quoted and called, which keeps the
// failure message in step with the getter really read.
#define GETTER(name) #name, [](const ServerData& s) { return shown(s.name()); }

// In a row with a member, after differs from start, so a key that is ignored shows up as a
// failure. Numbers are sent both bare and quoted, as in 11 and "2", and both forms have to be
// read. The value of bet_control is itself JSON inside a string: the raw literal keeps the
// backslashes, the reply carries the text {"reel_3":40}, and the getter must yield 40. For
// ping_time, 30999 ms is cut to 30 s and not rounded to 31.
const SettingRow kRows[] = {
    {GETTER(getserver_id), "9", nullptr, "9"},
    {GETTER(getserver_region), "", nullptr, ""},
    {GETTER(getserver_notify_control), "0", R"("notify_control": 11)", "11"},
    {GETTER(getserver_bribe_popup), "false", R"("show_special_popup": true)", "true"},
    {GETTER(getserver_after_xgames_show_bribepopup), "20",
     R"("after_xgames_show_specialpopup": 31)", "31"},
    {GETTER(getserver_buy_page), "3", R"("buy_page": "2")", "2"},
    {GETTER(getserver_salepopup_frequency), "0", R"("buypopup_frequency": 12)", "12"},
    {GETTER(getserver_machine_tunning_level), "1000", R"("machine_tuning_level": "250000")",
     "250000"},
    {GETTER(getserver_machine_tunning_loyal_user), "1", R"("machine_tuning_loyal_user": "5")", "5"},
    {GETTER(getserver_machine_tunning_buyer), "10", R"("machine_tuning_buyer": "13")", "13"},
    {GETTER(getserver_happy_hours), "0", R"("happy_hour": 2)", "2"},
    {GETTER(getserver_strategy), "0", R"("strategy": 1)", "1"},
    {GETTER(getserver_buyer_strategy), "3", R"("buyer_strategy": 6)", "6"},
    {GETTER(getserver_win_control), "100", R"("win_control": "150")", "150"},
    {GETTER(getserver_occasion), "0", R"("occasion": "7")", "7"},
    // Raised to the least the near-miss rule works with.
    {GETTER(getserver_false_win), "15", R"("false_win": 1)", "2"},
    {GETTER(getmaintenance_duration), "0", nullptr, "0"},
    {GETTER(getmaintenance), "0", nullptr, "0"},
    {GETTER(getserver_machine_unavailable), "", R"("machine_unavailable": "2026,2027")",
     "2026,2027"},
    {GETTER(getserver_analytics_time), "0", nullptr, "0"},
    {GETTER(getserver_purchase_frequency), "0", R"("purchase_frequency": 14)", "14"},
    {GETTER(getserver_advanced_analytics_status), "2000", nullptr, "2000"},
    {GETTER(getserver_win_animation_control), "", R"("win_animation_control": "101")", "101"},
    {GETTER(getserver_real_money_show), "0", R"("real_money_show": 8)", "8"},
    {GETTER(getserver_real_money_url), "", R"("real_money_url": "https://real.invalid/")",
     "https://real.invalid/"},
    {GETTER(getserver_make_him_win), "0", nullptr, "0"},
    {GETTER(getbuy_page_offer_new_user), "0", R"("buy_page_offer_new_user": 9)", "9"},
    {GETTER(getserver_deal_nonbuyer_flag), "0", R"("deal_non_buyer_flag": 21)", "21"},
    {GETTER(getserver_deal_nonbuyer_image), "", R"("deal_non_buyer_image": "nb.png")", "nb.png"},
    {GETTER(getserver_deal_nonbuyer_coins), "0", R"("deal_non_buyer_coins": 22000)", "22000"},
    {GETTER(getserver_deal_nonbuyer_product), "0", R"("deal_non_buyer_product": 23)", "23"},
    {GETTER(getserver_deal_buyer_flag), "1", R"("deal_buyer_flag": 24)", "24"},
    {GETTER(getserver_deal_buyer_image), "", R"("deal_buyer_image": "b.png")", "b.png"},
    {GETTER(getserver_deal_buyer_coins), "0", R"("deal_buyer_coins": 25000)", "25000"},
    {GETTER(getserver_deal_buyer_product), "0", R"("deal_buyer_product": 26)", "26"},
    {GETTER(getserver_cdn_url), nullptr, nullptr, nullptr},
    {GETTER(getserver_hot_machine_order), "", R"("featured_machine_order": "2013,2017")",
     "2013,2017"},
    {GETTER(getserver_new_machine_order), "", R"("new_machine_order": "2028")", "2028"},
    {GETTER(getserver_featured_machine_order), "", nullptr, ""},
    {GETTER(getserver_media_source_filter), "", nullptr, ""},
    {GETTER(getserver_inner_wheel_control), "0", R"("wheel_control": 1500)", "1500"},
    {GETTER(getserver_paid_wheel_control), "0", R"("paid_wheel": 3)", "3"},
    {GETTER(getserver_machine_file_version), "0", nullptr, "0"},
    {GETTER(getserver_machine_file_url), "", nullptr, ""},
    {GETTER(getserver_bet_factor_3reel), "20", R"("bet_control": "{\"reel_3\":40}")", "40"},
    {GETTER(getcurrent_date_time), "", nullptr, ""},
    {GETTER(getaggressive_meter), "1", nullptr, "1"},
    {GETTER(gettime_diff), "60", nullptr, "60"},
    {GETTER(getshow_no_of_deals_on_machine_switch), "2", nullptr, "2"},
    {GETTER(getserver_instant_deal_data_found), "false", nullptr, "false"},
    {GETTER(getserver_instant_deal_free_user), "", nullptr, ""},
    {GETTER(getserver_instant_deal_potential_free_user), "", nullptr, ""},
    {GETTER(getserver_instant_deal_impulse_buyer), "", nullptr, ""},
    {GETTER(getserver_instant_deal_small_buyer), "", nullptr, ""},
    {GETTER(getserver_instant_deal_buyer), "", nullptr, ""},
    {GETTER(getserver_instant_deal_big_buyer), "", nullptr, ""},
    {GETTER(getbig_win_control), "0", R"("big_win_control": 4)", "4"},
    // Sent in milliseconds, kept in whole seconds.
    {GETTER(getping_time), "0", R"("ping_time": 30999)", "30"},
    {GETTER(getspecial_notification_coins), "0", R"("special_notification_coins": 700)", "700"},
    {GETTER(getdaily_bonus_coins), "0", R"("daily_bonus_coins": 5000)", "5000"},
    {GETTER(gethourly_bonus_coins), "0", R"("hourly_bonus_coins": 1200)", "1200"},
    {GETTER(getstrategy_Availed), "0", nullptr, "0"},
    {GETTER(getserver_current_version), "0", R"("current_version": 2.5)", "2.5"},
    {GETTER(getserver_show_version_check_popup), "false", R"("current_version_check": true)",
     "true"},
    {GETTER(getShowHappyHoursPop), "false", nullptr, "false"},
    {GETTER(getserver_later_mandatory_update_status), "0", R"("later_mandatory_update_status": 15)",
     "15"},
    {GETTER(getserver_mandatory_update_coins), "0", R"("mandatory_update_coins": 250001)",
     "250001"},
};

#undef GETTER

// The settings written by code of their own rather than by a key of "app_config".
const SettingRow kWrittenRows[] = {
    {"getserver_country", [](const ServerData& s) { return s.getserver_country(); }, "", nullptr,
     "IN"},
    {"getprogressive_jackpot_winning_count",
     [](const ServerData& s) { return shown(s.getprogressive_jackpot_winning_count()); }, "0",
     nullptr, "3"},
};

// Swallows the seven arguments of a list entry and leaves +1. The expansion therefore becomes a
// sum behind the leading 0: three entries would give 0 +1 +1 +1, which is 3 at compile time.
#define SERVER_DATA_COUNT(Type, name, start, map, key, read, floor) +1
constexpr size_t kSettingCount = 0 SERVER_DATA_SETTINGS(SERVER_DATA_COUNT);
#undef SERVER_DATA_COUNT

class ServerDataSettingsTest : public testing_support::ServerRequestTest {
  protected:
    // The country given here is the "IN" that the getserver_country row expects after the login;
    // no member of app_config carries it.
    void SetUp() override {
        ServerRequestTest::SetUp();
        loggedOut();
        javaSideCountry("IN");
    }
    // Joins the members in table order, for example "notify_control": 11,"show_special_popup":
    // true and so on. The result has no outer braces. Walking kRows alone is enough, since the
    // rows of kWrittenRows have no member.
    static std::string appConfig() {
        std::string members;
        for (const SettingRow& row : kRows) {
            if (!row.member) continue;
            // The comma goes in front of a member once something precedes it, and rows without a
            // member are skipped earlier, so the list gets no empty or trailing element, which
            // JSON forbids.
            if (!members.empty()) members += ",";
            members += row.member;
        }
        return members;
    }
};

TEST_F(ServerDataSettingsTest, EverySettingStartsAtItsStartValueAndTakesItsKeyFromTheLogin) {
    // Stops the test when a setting is added to the list without a row in one of the tables, or
    // the other way round.
    ASSERT_EQ(std::size(kRows) + std::size(kWrittenRows), kSettingCount);
    std::vector<SettingRow> rows(std::begin(kRows), std::end(kRows));
    rows.insert(rows.end(), std::begin(kWrittenRows), std::end(kWrittenRows));
    for (const SettingRow& row : rows) {
        // The null test has to come first, because comparing a std::string with a null character
        // pointer is undefined.
        if (row.start) {
            EXPECT_EQ(row.read(*server), row.start) << row.getter;
        }
    }
    // This value depends on the build, so its row holds nulls; it is noted here and compared at
    // the end to show that the login leaves it as it was.
    const std::string start = server->getserver_cdn_url();

    server->login(false, true);
    // The jackpot count travels in the first argument, apart from the app_config members, and ends
    // up as the "3" in kWrittenRows.
    answer(loginReply(R"("progressive_jackpot_winning_count": 3)", appConfig()));
    // A login that was not accepted would make row after row fail below, so the test ends here
    // with one clear message instead.
    ASSERT_EQ(server->sessionToken, "s-42");
    for (const SettingRow& row : rows) {
        if (row.after) {
            EXPECT_EQ(row.read(*server), row.after) << row.getter;
        }
    }
    EXPECT_EQ(server->getserver_cdn_url(), start);
}

}  // namespace
