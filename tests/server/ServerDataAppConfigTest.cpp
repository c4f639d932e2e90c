/*
 * Checks how a login's configuration map turns into the settings that ServerData holds. The first
 * two tests pin the starting values; the others pass a map to setAppConfigureData and then read
 * getters, public fields, the device store or the application object. Where a test loops over
 * rows, the rows share one server, so the order of rows matters: a row also shows whether a call
 * replaces or keeps what the row before left. Applying a configuration also sends a country query,
 * which goes unanswered except in the test about the country.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/AssetCatalog.h"
#include "engine/Clock.h"
#include "engine/UserDefault.h"
#include "engine/network/ScriptedTransport.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

using engine::network::ScriptedTransport;

namespace {

// One login reply's "app_config" as the server sends it: some numbers as text, some as JSON
// numbers where text is read.
const char* const kAppConfig = R"({
    "buy_page": "4", "strategy": 1, "purchase_frequency": 3, "buy_page_offer_new_user": 1,
    "machine_tuning_level": "250000", "machine_tuning_buyer": "12",
    "machine_tuning_loyal_user": 5, "occasion": "6", "current_version": 2.5,
    "current_version_check": true, "later_mandatory_update_status": 1,
    "mandatory_update_coins": 250000, "biasing_status": 1, "level_array": "0,3,9",
    "machine_order": "2013,2001,2005", "featured_machine_order": "2013,2017",
    "new_machine_order": "2028", "machine_unavailable": "2026,2027", "notify_control": 2,
    "show_special_popup": "1", "after_xgames_show_specialpopup": 30, "paid_wheel": 1,
    "wheel_control": 1500, "happy_hour": 2, "buypopup_frequency": 4, "buyer_strategy": 5,
    "real_money_url": "https://example.invalid/play", "real_money_show": 1,
    "big_win_control": 3, "win_animation_control": 101, "win_control": "75", "false_win": 9,
    "bet_control": "{\"reel_3\":40}", "ping_time": 30000, "special_notification_coins": 700,
    "daily_bonus_coins": 5000, "hourly_bonus_coins": 1200, "reward_videos_see_count": 8,
    "bonus_max_consecutive_days": 7,
    "misc_data": {"is_app_onboarding_enabled": 1, "show_idfa_popup": 1,
                  "app_onboarding_slot_machine": 2013, "app_onboarding_welcome_coins": 90000}
})";

// Level gates expected when the configuration gives no usable level_array. There are 28 entries,
// as many as there are machines in the list below.
const std::vector<int32_t> kBuiltInGates = {0,   0,   0,   2,   5,   8,   10,  12,  15,  22,
                                            30,  40,  50,  55,  70,  80,  90,  110, 135, 160,
                                            190, 220, 260, 300, 350, 410, 480, 560};
// Machine order expected when machine_order falls back. It holds each id from 2001 to 2028 once,
// and the vector comparison checks position as well as content. The elements are doubles because
// ServerData::machine_order is a vector of doubles.
const std::vector<double> kBuiltInOrder = {
    2001, 2013, 2017, 2028, 2027, 2018, 2002, 2023, 2026, 2009, 2025, 2005, 2019, 2014,
    2011, 2022, 2003, 2006, 2021, 2010, 2015, 2012, 2004, 2008, 2016, 2007, 2020, 2024};

// Uses the application's own JSON conversion, so numbers, texts and nested maps reach
// setAppConfigureData with the value types that conversion gives them. Tests of those types depend
// on this.
engine::ValueMap parse(const std::string& json) {
    return GameManager::convertStringToValue(json.c_str()).asValueMap();
}

// One setting as a number, so that a table can hold settings of every type.
struct Setting {
    // Printed when a check fails, because the settings of a table share one EXPECT line.
    const char* name;
    // Takes the server as an argument instead of capturing it, so a table can be built apart from
    // the instance it is read from.
    std::function<int64_t(ServerData*)> read;
    // Compared as an integer: a bool becomes 0 or 1, and a fraction would be cut off, which is why
    // the version 2.5 is checked as 25 after multiplying by 10.
    int64_t expected;
};

// Fixture that puts each test in the logged-out state with a known country from the Java side, and
// offers a table check for numeric settings.
class ServerDataAppConfigTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        loggedOut();
        // This is the country the tests see until a reply from the country service replaces it.
        javaSideCountry("IN");
    }
    void expectSettings(const std::vector<Setting>& settings) {
        // EXPECT rather than ASSERT, so one wrong setting does not hide the ones after it.
        for (const Setting& s : settings) EXPECT_EQ(s.read(server), s.expected) << s.name;
    }
};

TEST_F(ServerDataAppConfigTest, BeforeAnyLoginTheRecordsHoldTheirDefaults) {
    ServerData* s = server;
    // The lines below dereference the record, so a null one has to end the test here.
    ASSERT_NE(s->miscData, nullptr);
    EXPECT_EQ(s->miscData->is_app_onboarding_enabled, 0);
    EXPECT_EQ(s->miscData->show_idfa_popup, 0);
    EXPECT_EQ(s->miscData->app_onboarding_slot_machine, 0);
    // The one non-zero default in this record. Later tests tell an untouched record from one
    // filled out of an incomplete map by whether this reads 50000 or 0.
    EXPECT_EQ(s->miscData->app_onboarding_welcome_coins, 50000);
    EXPECT_TRUE(s->instantDeals.empty());
    EXPECT_EQ(s->instantDealParams, nullptr);
    EXPECT_TRUE(s->level_array.empty());
    EXPECT_TRUE(s->machine_order.empty());
}

TEST_F(ServerDataAppConfigTest, TextsStartEmptyAndFlagsCleared) {
    ServerData* s = server;
    const std::string texts[] = {s->getserver_region(),
                                 s->getserver_machine_unavailable(),
                                 s->getserver_win_animation_control(),
                                 s->getserver_real_money_url(),
                                 s->getserver_country(),
                                 s->getserver_deal_nonbuyer_image(),
                                 s->getserver_deal_buyer_image(),
                                 s->getserver_hot_machine_order(),
                                 s->getserver_new_machine_order(),
                                 s->getserver_featured_machine_order(),
                                 s->getserver_media_source_filter(),
                                 s->getserver_machine_file_url(),
                                 s->getcurrent_date_time(),
                                 s->getserver_instant_deal_free_user(),
                                 s->getserver_instant_deal_potential_free_user(),
                                 s->getserver_instant_deal_impulse_buyer(),
                                 s->getserver_instant_deal_small_buyer(),
                                 s->getserver_instant_deal_buyer(),
                                 s->getserver_instant_deal_big_buyer()};
    for (const std::string& text : texts) EXPECT_EQ(text, "");
    const bool flags[] = {s->getserver_bribe_popup(), s->getserver_instant_deal_data_found(),
                          s->getserver_show_version_check_popup(), s->getShowHappyHoursPop()};
    for (bool flag : flags) EXPECT_FALSE(flag);
    // Starts at 1, unlike the cleared settings around it.
    EXPECT_EQ(s->getserver_machine_tunning_loyal_user(), 1);
    // The occasion outlives an instance, as EveryKeyFillsItsSetting shows, so 0 here also needs a
    // start without a stored one.
    EXPECT_EQ(s->getserver_occasion(), 0);
}

// Applies the full sample reply and checks where each value lands. Several getters are named
// differently from their keys: show_special_popup is read through getserver_bribe_popup,
// wheel_control through getserver_inner_wheel_control, and buypopup_frequency through
// getserver_salepopup_frequency.
TEST_F(ServerDataAppConfigTest, EveryKeyFillsItsSetting) {
    server->setAppConfigureData(parse(kAppConfig));
    // Some values change on the way in. ping_time 30000 is divided by 1000 and reads 30, and
    // bet_control is a text that itself holds JSON, so its reel_3 of 40 takes a second parse. The
    // last row is a setting the reply does not mention, which keeps its 60.
    expectSettings({
        {"buy_page", [](ServerData* s) { return s->getserver_buy_page(); }, 4},
        {"strategy", [](ServerData* s) { return s->getserver_strategy(); }, 1},
        {"purchase_frequency", [](ServerData* s) { return s->getserver_purchase_frequency(); }, 3},
        {"offer_new_user", [](ServerData* s) { return s->getbuy_page_offer_new_user(); }, 1},
        {"tunning_level",
         [](ServerData* s) { return int64_t(s->getserver_machine_tunning_level()); }, 250000},
        {"tunning_buyer", [](ServerData* s) { return s->getserver_machine_tunning_buyer(); }, 12},
        {"tunning_loyal", [](ServerData* s) { return s->getserver_machine_tunning_loyal_user(); },
         5},
        {"occasion", [](ServerData* s) { return s->getserver_occasion(); }, 6},
        {"version x10", [](ServerData* s) { return int64_t(s->getserver_current_version() * 10); },
         25},
        {"version_check", [](ServerData* s) { return s->getserver_show_version_check_popup(); }, 1},
        {"later_mandatory",
         [](ServerData* s) { return s->getserver_later_mandatory_update_status(); }, 1},
        {"mandatory_coins", [](ServerData* s) { return s->getserver_mandatory_update_coins(); },
         250000},
        {"biasing_status", [](ServerData* s) { return s->biasing_status; }, 1},
        {"notify_control", [](ServerData* s) { return s->getserver_notify_control(); }, 2},
        {"bribe_popup", [](ServerData* s) { return s->getserver_bribe_popup(); }, 1},
        {"after_xgames", [](ServerData* s) { return s->getserver_after_xgames_show_bribepopup(); },
         30},
        {"paid_wheel", [](ServerData* s) { return s->getserver_paid_wheel_control(); }, 1},
        {"inner_wheel", [](ServerData* s) { return s->getserver_inner_wheel_control(); }, 1500},
        {"happy_hours", [](ServerData* s) { return s->getserver_happy_hours(); }, 2},
        {"salepopup", [](ServerData* s) { return s->getserver_salepopup_frequency(); }, 4},
        {"buyer_strategy", [](ServerData* s) { return s->getserver_buyer_strategy(); }, 5},
        {"real_money_show", [](ServerData* s) { return s->getserver_real_money_show(); }, 1},
        {"big_win_control", [](ServerData* s) { return s->getbig_win_control(); }, 3},
        {"win_control before the login's clamp",
         [](ServerData* s) { return s->getserver_win_control(); }, 75},
        {"false_win", [](ServerData* s) { return s->getserver_false_win(); }, 9},
        {"bet_factor", [](ServerData* s) { return s->getserver_bet_factor_3reel(); }, 40},
        {"ping_time", [](ServerData* s) { return s->getping_time(); }, 30},
        {"special_notification", [](ServerData* s) { return s->getspecial_notification_coins(); },
         700},
        {"daily_bonus", [](ServerData* s) { return s->getdaily_bonus_coins(); }, 5000},
        {"hourly_bonus", [](ServerData* s) { return s->gethourly_bonus_coins(); }, 1200},
        {"reward_videos", [](ServerData* s) { return s->reward_videos_see_count; }, 8},
        {"max_days", [](ServerData* s) { return s->bonus_max_consecutive_days; }, 7},
        {"onboarding", [](ServerData* s) { return s->miscData->is_app_onboarding_enabled; }, 1},
        {"idfa", [](ServerData* s) { return s->miscData->show_idfa_popup; }, 1},
        {"onboarding machine",
         [](ServerData* s) { return s->miscData->app_onboarding_slot_machine; }, 2013},
        {"welcome coins", [](ServerData* s) { return s->miscData->app_onboarding_welcome_coins; },
         90000},
        {"settings it does not name", [](ServerData* s) { return s->gettime_diff(); }, 60},
    });
    EXPECT_EQ(server->level_array, (std::vector<int32_t>{0, 3, 9}));
    EXPECT_EQ(server->machine_order, (std::vector<double>{2013, 2001, 2005}));
    // The key featured_machine_order fills the hot order; the getter with the featured name stays
    // empty, as checked two lines below.
    EXPECT_EQ(server->getserver_hot_machine_order(), "2013,2017");
    EXPECT_EQ(server->getserver_new_machine_order(), "2028");
    EXPECT_EQ(server->getserver_featured_machine_order(), "");
    EXPECT_EQ(server->getserver_machine_unavailable(), "2026,2027");
    EXPECT_EQ(server->getserver_real_money_url(), "https://example.invalid/play");
    // The reply carries the JSON number 101, which has to arrive as text.
    EXPECT_EQ(server->getserver_win_animation_control(), "101");
    // The country query has had no reply at this point, so the Java side's value stands.
    EXPECT_EQ(server->getserver_country(), "IN");

    engine::UserDefault* device = engine::UserDefault::getInstance();
    // These two settings are also written to the device store, under keys with a server_ prefix.
    EXPECT_EQ(device->getIntegerForKey("server_occasion"), 6);
    EXPECT_EQ(device->getStringForKey("server_machine_unavailable"), "2026,2027");
    // The grand wheel's target is seeded from the new wheel control.
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("grand_wheel_spin_to_make", 0), 1500);
    // A new instance has been given no configuration, so reading 6 from it proves that the
    // occasion is restored from storage. The fixture's server pointer belongs to the old instance
    // from here on, hence the call through getInstance().
    ServerData::destroyInstance();
    EXPECT_EQ(ServerData::getInstance()->getserver_occasion(), 6);
}

// An empty map is still applied: plain settings are overwritten with zero, false or empty text
// instead of being skipped.
TEST_F(ServerDataAppConfigTest, AMissingKeyReadsZeroFalseOrEmpty) {
    server->setAppConfigureData(engine::ValueMap());
    // Two rows do not go to zero. Without bet_control the bet factor keeps its starting 20, and
    // without misc_data the welcome coins read their default of 50000.
    expectSettings({
        {"buy_page", [](ServerData* s) { return s->getserver_buy_page(); }, 0},
        {"tunning_level",
         [](ServerData* s) { return int64_t(s->getserver_machine_tunning_level()); }, 0},
        {"buyer_strategy", [](ServerData* s) { return s->getserver_buyer_strategy(); }, 0},
        {"win_control", [](ServerData* s) { return s->getserver_win_control(); }, 0},
        {"false_win", [](ServerData* s) { return s->getserver_false_win(); }, 0},
        {"after_xgames", [](ServerData* s) { return s->getserver_after_xgames_show_bribepopup(); },
         0},
        {"bribe_popup", [](ServerData* s) { return s->getserver_bribe_popup(); }, 0},
        {"bet_factor keeps its value",
         [](ServerData* s) { return s->getserver_bet_factor_3reel(); }, 20},
        {"welcome coins", [](ServerData* s) { return s->miscData->app_onboarding_welcome_coins; },
         50000},
    });
    EXPECT_EQ(server->getserver_real_money_url(), "");
    // An absent list brings in the built-in one, so neither vector is left empty as it was before
    // the call.
    EXPECT_EQ(server->level_array, kBuiltInGates);
    EXPECT_EQ(server->machine_order, kBuiltInOrder);
}

// Feeds one key at a time to pin down odd types and malformed texts.
TEST_F(ServerDataAppConfigTest, ConversionsOfSingleKeys) {
    auto tunningLevel = [](ServerData* s) { return int64_t(s->getserver_machine_tunning_level()); };
    auto winControl = [](ServerData* s) { return s->getserver_win_control(); };
    auto betFactor = [](ServerData* s) { return s->getserver_bet_factor_3reel(); };
    auto pingTime = [](ServerData* s) { return int64_t(s->getping_time()); };
    auto welcome = [](ServerData* s) { return int64_t(s->miscData->app_onboarding_welcome_coins); };
    auto onboarding = [](ServerData* s) { return int64_t(s->miscData->is_app_onboarding_enabled); };
    // Pairs an input with the one setting to read after it; a JSON text may appear twice to check
    // two of its effects.
    struct Case {
        const char* json;
        Setting setting;
    };
    // Numbers are cut toward zero: 7.9 gives 7, 999 ms gives 0 s and -1500 ms gives -1 s. A
    // bet_control object without reel_3 gives 0, while a text that is no JSON object leaves the
    // factor alone. A misc_data map lacking the coins gives 0, but one that is not a map gives
    // 50000; since the row before left 0, the record must return to its defaults on each call
    // instead of keeping old values.
    const Case cases[] = {
        {R"({"win_control": 75})", {"number where text is read", winControl, 75}},
        {R"({"win_control": 7.9})", {"real where text is read", winControl, 7}},
        {R"({"win_control": "12abc"})", {"text with a tail", winControl, 12}},
        {R"({"win_control": "abc"})", {"text without a number", winControl, 0}},
        {R"({"machine_tuning_level": "-1"})", {"widened with its sign", tunningLevel, -1}},
        {R"({"ping_time": 999})", {"under a second", pingTime, 0}},
        {R"({"ping_time": -1500})", {"toward zero", pingTime, -1}},
        {R"({"bet_control": "{\"reel_3\": \"25\"}"})", {"reel_3 as text", betFactor, 25}},
        {R"({"bet_control": "{}"})", {"object without reel_3", betFactor, 0}},
        {R"({"bet_control": "oops"})", {"not JSON", betFactor, 33}},
        {R"({"bet_control": "[40]"})", {"not an object", betFactor, 33}},
        {R"({"misc_data": {"is_app_onboarding_enabled": 1}})",
         {"misc_data with one key", welcome, 0}},
        {R"({"misc_data": {"is_app_onboarding_enabled": 1}})",
         {"misc_data with one key switches on-boarding", onboarding, 1}},
        {R"({"misc_data": "on"})", {"misc_data not a map", welcome, 50000}},
    };
    for (const Case& c : cases) {
        // A bet factor that is left alone would carry over from the row before. Setting 33, which
        // is neither the initial 20 nor a value in the table, makes "kept" distinguishable from
        // "read as zero".
        server->setserver_bet_factor_3reel(33);
        server->setAppConfigureData(parse(c.json));
        EXPECT_EQ(c.setting.read(server), c.setting.expected) << c.setting.name;
    }
}

// The two lists have different thresholds: a single level such as "7" is accepted, but a single
// machine such as "2005" is not enough and gives the built-in order.
TEST_F(ServerDataAppConfigTest, ListsFallBackToTheBuiltInOnes) {
    struct Case {
        const char* levels;
        std::vector<int32_t> gates;
        const char* order;
        std::vector<double> machines;
    };
    // The last row follows one that set {2005, 2001}, so it also shows that an empty order
    // replaces an earlier list with the built-in one instead of keeping it.
    const Case cases[] = {
        {"", kBuiltInGates, "2005", kBuiltInOrder},
        {"1,2,3", {1, 2, 3}, "2005,2001", {2005, 2001}},
        {"7", {7}, "", kBuiltInOrder},
    };
    for (const Case& c : cases) {
        engine::ValueMap config{{"level_array", engine::Value(c.levels)},
                                {"machine_order", engine::Value(c.order)}};
        server->setAppConfigureData(config);
        EXPECT_EQ(server->level_array, c.gates) << c.levels;
        EXPECT_EQ(server->machine_order, c.machines) << c.order;
    }
}

// Follows the country through both stages: the Java side's value as soon as the configuration is
// applied, then whatever the reply to the query leaves.
TEST_F(ServerDataAppConfigTest, TheCountryServiceOverridesTheJavaSide) {
    struct Case {
        const char* name;
        bool fail;
        const char* body;
        // Expected after the reply has been handled, not before.
        const char* country;
    };
    // A reply that parses to a map wins even without the code, so the country becomes empty. A
    // body that is not JSON, or an exchange that fails, leaves "IN" in place.
    const Case cases[] = {
        {"named", false, R"({"geoplugin_countryCode":"US"})", "US"},
        {"map without the code", false, R"({"geoplugin_status":404})", ""},
        {"not JSON", false, "<html>", "IN"},
        {"failed exchange", true, "", "IN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport for each row starts with no exchanges, so the count of 1 and index 0
        // below refer to this row's query.
        script = ScriptedTransport::install();
        server->setAppConfigureData(engine::ValueMap());
        // After the first row the country was "US", so this also shows that applying a
        // configuration puts the Java side's value back before the service answers.
        EXPECT_EQ(server->getserver_country(), "IN");
        // Must stop the test if it fails, because the next line indexes the first exchange.
        ASSERT_EQ(script->exchanges().size(), 1u);
        const engine::network::HttpExchange& query = script->exchanges()[0];
        EXPECT_EQ(query.method, "POST");
        EXPECT_EQ(query.body, "");
        EXPECT_NE(query.url.find("json"), std::string::npos);
        if (c.fail) {
            script->queueFailure("refused");
        } else {
            script->queueResponse(200, c.body);
        }
        // The outcome has to be queued before this call, which hands it to the pending query; a
        // frame then runs before the country is read.
        script->deliverNext();
        frame();
        EXPECT_EQ(server->getserver_country(), c.country);
    }
}

// An offer needs three things together: no stored running period, a next time that is absent or
// already reached, and a positive number of hours from the server.
TEST_F(ServerDataAppConfigTest, HappyHoursAreOfferedWhenNoneRunsAndTheNextIsDue) {
    engine::AssetCatalog::getInstance()->setActive(false);
    // The offer is raised on this object, although setAppConfigureData is not given it, so it has
    // to exist before the loop starts.
    GameApplication app;
    // Read once for the whole table. The 60 second margins keep past and future on their sides
    // while the rows run, and a next time equal to now stays due if the clock moves on.
    const int64_t now = engine::Clock::time();
    const std::string past = std::to_string(now - 60);
    const std::string future = std::to_string(now + 60);
    struct Case {
        const char* name;
        std::string running;  // "happy_hours"; empty: absent
        std::string next;     // "next_happy_hour_in"; empty: absent
        int hours;
        bool offered;
    };
    // A stored "0" counts as no running period, the same as an absent key. Any other stored end
    // blocks the offer, even one 60 seconds in the past, as the last row shows.
    const Case cases[] = {
        {"nothing stored", "", "", 1, true},
        {"next due now", "0", std::to_string(now), 2, true},
        {"next later", "0", future, 1, false},
        {"server gives no hours", "", past, 0, false},
        {"one running", future, past, 1, false},
        {"a past end still stored", past, past, 1, false},
    };
    engine::UserDefault* device = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        // Both keys are removed first because an empty field means absent; without this, the
        // fourth row would still find the "0" stored by the third.
        device->deleteValueForKey("happy_hours");
        device->deleteValueForKey("next_happy_hour_in");
        if (!c.running.empty()) device->setStringForKey("happy_hours", c.running);
        if (!c.next.empty()) device->setStringForKey("next_happy_hour_in", c.next);
        // The application outlives the rows, so an offer raised by the second would otherwise
        // still be set when the third expects none.
        app.setShowHappyHoursPop(false);
        server->setAppConfigureData(engine::ValueMap{{"happy_hour", engine::Value(c.hours)}});
        EXPECT_EQ(app.getShowHappyHoursPop(), c.offered) << c.name;
        // The server has a flag of the same name, which stays clear even in the rows where the
        // application's is raised.
        EXPECT_FALSE(server->getShowHappyHoursPop()) << c.name;
    }
}

}  // namespace
