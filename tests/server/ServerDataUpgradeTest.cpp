/*
 * Checks the one-time upload of an old offline install's stored data to the new server. The
 * loading of the configuration starts it when the stored creation time marks an old install;
 * migrateOlduserOnNewTool() then builds the body from the device store and posts it. The reply
 * decides whether the marker is deleted, and a login follows in either case, waiting for the
 * network if need be. The clock is set to a constant time so that the remaining-seconds fields can
 * be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/StoredKeys.h"
#include "engine/Clock.h"
#include "engine/JavaSide.h"
#include "engine/UserDefault.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

namespace {

// The "now" of these tests. The expected times are worked out from it, so changing it changes all
// of them.
const int64_t kNow = 1700000000;

class ServerDataUpgradeTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        engine::Clock::setEpoch(kNow);
        const std::string cls = engine::JavaSide::mainActivityClass();
        // The lambda reads `facebook` when the question is asked, so a test may set the flag after
        // the set-up.
        engine::JavaSide::registerBool(cls, "isUserFacebookLogin", "()Z",
                                       [this](const std::string&) { return facebook; });
        // Only the names of messages to the Java side are kept, which is enough to tell whether a
        // logout was asked for.
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string&) { messages.push_back(name); });
        server->appIdText = "17";
        server->appNameId = "slots";
        server->productionMode = 1;
        ServerData::setClientToken("client-token-1");
    }
    void TearDown() override {
        // The client token is set on the class and not on one object, so it would carry over into
        // later tests if it were not emptied.
        ServerData::setClientToken("");
        PopUps::destroyInstance();
        ServerRequestTest::TearDown();
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // Fills the store the way an old install left it. Amounts and times are kept as text, counters
    // as integers, and session count, games played and dollars as doubles; the upload must read
    // each with the matching getter. Sound and the last machine id are left out on purpose, so
    // that their defaults show.
    static void seedOldInstall() {
        namespace old = DeviceKey::OfflineInstall;
        const std::pair<const char*, const char*> texts[] = {
            {DeviceKey::userFacebookId, "fb-1"},
            {DeviceKey::userName, "Ann"},
            {DeviceKey::userGender, "female"},
            {DeviceKey::userEmail, "ann@example.com"},
            {DeviceKey::unique_id, "dev-9"},
            {DeviceKey::app_version, "2.1"},
            {DeviceKey::device_name, "Pixel"},
            {DeviceKey::deviceToken, "push-1"},
            {DeviceKey::device_model, "P7"},
            {DeviceKey::device_version, "Android 14"},
            {DeviceKey::user_id, "old-42"},
            {old::lifetime_bet, "9876543210"},
            {old::lastBetPlaced, "500"},
            {old::last_played_theme, "3_ReelSlots_Fire"},
            {old::maxBetPlaced, "5000"},
            {old::maximumcoinsreached, "800000"},
            {old::maximumwinmachine, "2004"},
            {old::maximumwin, "120000"},
            {old::chips, "123456"},
            {old::arear_coins, "250"},
            {old::media_source, "organic"},
            {old::bonus_hour, "1699999000"},
            {old::bonus_day, "1699990000"},
            {old::buyer_compensate_hour, "1699900000"},
            {DeviceKey::user_created, "1600000000"},
            {old::d_c_start_time, "1699950000"},
            {old::deal_start_time, "1699998000"},
            {old::thisLevelBet, "1200"},
        };
        for (const auto& t : texts) store()->setStringForKey(t.first, t.second);
        const std::pair<const char*, int> integers[] = {
            {old::bonusX, 5},
            {old::no_of_wins, 30},
            {old::no_of_loose, 70},
            {old::level, 14},
            {old::vip, 33},
            {old::machine_tunning, 2},
            {old::iap_count, 3},
            {old::reward_videos_see_count, 4},
            {old::wintournamentCount, 1},
            {old::system_garbage_error, 0},
            {old::levelBar, 6},
            {old::grand_wheel_spin_count, 7},
            {old::grand_wheel_spin_to_make, 8},
            {old::grand_wheel_bet_amount, 9},
            {old::minimum_easy_mode_bet_limit, 10},
            {old::easyModeBet, 11},
            {old::easyModeBet_300, 12},
            {old::easyModeWinChips_300, 13},
            {old::real_money_adv_click_count, 14},
            {old::close_rating_bribe, 15},
            {old::app_rate_stars, 4},
            {old::close_rating_app, 1},
        };
        for (const auto& i : integers) store()->setIntegerForKey(i.first, i.second);
        store()->setDoubleForKey(DeviceKey::session_count, 12);
        store()->setDoubleForKey(DeviceKey::totalplayed, 100);
        store()->setDoubleForKey(DeviceKey::dollars_spent, 9.99);
        store()->setBoolForKey(old::BuyerCompensateWheel, true);
        store()->setBoolForKey(DeviceKey::is_buyer, true);
        store()->setBoolForKey(old::music, false);
        store()->setBoolForKey(old::easy_mode_assigned, true);
    }
    // Runs the upload and returns its decoded body. The count of 1 holds only on a transport that
    // has carried nothing before, so call it once per test.
    engine::ValueMap upload() {
        server->migrateOlduserOnNewTool();
        EXPECT_EQ(received().size(), 1u);
        return received().back().body;
    }
    // The custom data is JSON text within the body and needs a second parse.
    static engine::ValueMap customData(const engine::ValueMap& body) {
        return GameManager::convertStringToValue(body.at("custom_data").asString().c_str())
            .asValueMap();
    }

    bool facebook = false;
    std::vector<std::string> messages;
};

TEST_F(ServerDataUpgradeTest, UploadsTheOldInstallWithItsFiftyKeys) {
    seedOldInstall();
    engine::ValueMap body = upload();
    EXPECT_EQ(received().back().url, std::string(kBaseUrl) + "app/offline/upgrade");
    // The player is not signed in to Facebook here, so the upload tells the Java side to log out;
    // with a Facebook login no message is sent.
    EXPECT_EQ(messages, std::vector<std::string>{"migrateFacebookLogout"});
    const engine::ValueMap expectedCustom = {
        {"music", false},
        {"sound", true},
        {"thisLevelBet", "1200"},
        {"levelBar", 6},
        {"easy_mode_assigned", true},
        {"grand_wheel_spin_count", 7},
        {"grand_wheel_spin_to_make", 8},
        {"grand_wheel_bet_amount", 9},
        {"minimum_easy_mode_bet_limit", 10},
        {"easyModeBet", 11},
        {"easyModeBet_300", 12},
        {"easyModeWinChips_300", 13},
        {"real_money_adv_click_count", 14},
        {"close_rating_bribe", 15},
        {"app_rate_stars", 4},
        {"close_rating_app", 1},
        {"lastPlayMachineId", 0},
    };
    // "sound" and "lastPlayMachineId" were not seeded and arrive as true and 0.
    EXPECT_EQ(engine::Value(customData(body)), engine::Value(expectedCustom));
    // Taken out once checked, because the table below compares values exactly and the key order
    // inside that JSON text should not matter.
    body.erase("custom_data");
    // Remaining time is start plus period minus now, the period being 3600 or 86400 seconds. The
    // hourly bonus gives 1699999000 + 3600 - 1700000000 = 2600, the daily one 1699990000 + 86400 -
    // 1700000000 = 76400, and the deal 1600. The daily bell comes to -13600: a time already past
    // is sent as a negative number, not as 0. The types count as well, since the daily bonus goes
    // as text and the hourly one as a double.
    const engine::ValueMap expected = {
        {"app_id", "17"},
        {"app_name", "slots"},
        {"security_token", "client-token-1"},
        {"device_type", "2"},
        {"logged_as", "guest"},
        {"development", 1},
        {"facebook_id", "fb-1"},
        {"name", "Ann"},
        {"gender", "female"},
        {"email_id", "ann@example.com"},
        {"old_user_id", "dev-9"},
        {"device_id", "dev-9"},
        {"app_version", "2.1"},
        {"device_name", "Pixel"},
        {"device_token", "push-1"},
        {"device_model", "P7"},
        {"device_version", "Android 14"},
        {"user_id", "old-42"},
        {"total_bet_amount", "9876543210"},
        {"last_bet_placed", "500"},
        {"last_played_theme", "3_ReelSlots_Fire"},
        {"max_bet_placed", "5000"},
        {"maximum_coins_reached", "800000"},
        {"maximum_win_machine", "2004"},
        {"maximum_win", "120000"},
        {"coins", "123456"},
        {"bonus_coins", "250"},
        {"media_source", "organic"},
        {"hourly_bonus_remaining_seconds", 2600.0},
        {"daily_bonus_remaining_seconds", "76400"},
        {"daily_bell_bonus_remaining_seconds", -13600.0},
        {"seconds_since_user_created", "100000000"},
        {"daily_challenges_remaining_seconds", 36400.0},
        {"deal_remaining_seconds", 1600.0},
        {"consecutive_days_count", 4},
        {"buyer_jackpot_wheel_first_purchase", "1"},
        {"session_count", 12.0},
        {"total_games_played", 100.0},
        {"dollar_spent", 9.99},
        {"total_games_win", 30},
        {"total_games_loose", 70},
        {"is_buyer", "1"},
        {"level", 14},
        {"vip_points", 33},
        {"machine_tuning", 2},
        {"transaction_count", 3},
        {"reward_videos_see_count", 4},
        {"win_tournament", 1},
        {"system_error", 0},
    };
    // 49 keys are listed, and the custom data removed above makes 50.
    EXPECT_EQ(expected.size() + 1, 50u);
    EXPECT_EQ(engine::Value(body), engine::Value(expected));
}

TEST_F(ServerDataUpgradeTest, MissingValuesUploadTheirDefaults) {
    facebook = true;
    engine::ValueMap body = upload();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(body.at("logged_as").asString(), "facebook");
    EXPECT_EQ(body.at("coins").asString(), "5000");
    EXPECT_EQ(body.at("bonus_coins").asString(), "0");
    // A missing start time reads as 0, so the result is 3600 - 1700000000, far below zero. In the
    // same way a missing creation time gives the whole of "now" as the player's age.
    EXPECT_EQ(body.at("hourly_bonus_remaining_seconds").asDouble(), double(3600 - kNow));
    EXPECT_EQ(body.at("seconds_since_user_created").asString(), std::to_string(kNow));
    EXPECT_EQ(body.at("is_buyer").asString(), "0");
    engine::ValueMap custom = customData(body);
    EXPECT_TRUE(custom.at("music").asBool());
    EXPECT_TRUE(custom.at("sound").asBool());
    // The upload comes before the login, so it carries the client's security token and no session
    // token.
    EXPECT_EQ(body.count("session_token"), 0u);
}

TEST_F(ServerDataUpgradeTest, ConsecutiveDaysCountFromTheOldBonusDay) {
    // Below 25 the count is the stored day less one and doesn't go under 0: 1 gives 0, 2 gives 1,
    // 24 gives 23. From 25 on it is the stored day itself, so 25 stays 25.
    const std::pair<int, int> days[] = {{-3, 0},  {0, 0},   {1, 0},  {2, 1},
                                        {24, 23}, {25, 25}, {30, 30}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.first);
        store()->setIntegerForKey(DeviceKey::OfflineInstall::bonusX, d.first);
        // Builds the body directly and sends nothing, so the rows need neither replies nor a new
        // transport.
        engine::ValueMap body = ServerData::offlineInstallBody(*server, false);
        EXPECT_EQ(body.at("consecutive_days_count").asInt(), d.second);
    }
}

TEST_F(ServerDataUpgradeTest, OnlyASuccessDeletesTheMarkerAndALoginFollowsEveryReply) {
    struct Case {
        const char* name;
        const char* reply;  // null: a failed exchange
        bool markerKept;
    };
    // Only a result of 1 counts as uploaded. A refusal, an unreadable reply and a failed exchange
    // all keep the marker, so the upload can be tried again.
    const Case cases[] = {
        {"uploaded", "{\"result\":1}", false},
        {"refused", "{\"result\":0}", true},
        {"not json", "oops", true},
        {"failed exchange", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport starts with no exchanges, so paths() below lists only this row's
        // requests.
        script = engine::network::ScriptedTransport::install();
        // Put back for each row, because the successful upload deletes it.
        store()->setStringForKey(DeviceKey::user_created, "1600000000");
        server->migrateOlduserOnNewTool();
        answer(c.reply);
        EXPECT_EQ(!store()->getStringForKey(DeviceKey::user_created).empty(), c.markerKept);
        // The login follows the failed uploads too; a player must not be stuck because the old
        // data didn't get through.
        EXPECT_EQ(paths(), (std::vector<std::string>{"app/offline/upgrade", "login"}));
    }
}

TEST_F(ServerDataUpgradeTest, TheLoginAfterAnUpgradeWaitsForTheNetwork) {
    store()->setStringForKey(DeviceKey::user_created, "1600000000");
    server->migrateOlduserOnNewTool();
    // The network goes down between the upload and its reply, so the login is the first thing that
    // has to wait.
    online = false;
    answer("{\"result\":1}");
    // The marker goes as soon as the reply is read and doesn't wait for the login; otherwise a
    // restart while offline would upload the data a second time.
    EXPECT_TRUE(store()->getStringForKey(DeviceKey::user_created).empty());
    advance(3.0);
    EXPECT_EQ(paths(), std::vector<std::string>{"app/offline/upgrade"});
    online = true;
    advance(1.0);
    EXPECT_EQ(paths(), (std::vector<std::string>{"app/offline/upgrade", "login"}));
}

TEST_F(ServerDataUpgradeTest, TheConfigurationStartsTheUpgradeOnlyForAMarkerOfTwoCharacters) {
    // The stored creation time serves as the marker. Empty or one character leads straight to the
    // login, while the two characters of "17" are enough for the upgrade.
    const std::pair<const char*, const char*> markers[] = {
        {"", "login"}, {"7", "login"}, {"17", "app/offline/upgrade"}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.first);
        script = engine::network::ScriptedTransport::install();
        store()->setStringForKey(DeviceKey::user_created, m.first);
        server->setConfigUrl("http://127.0.0.1:9/Assets/config.json");
        server->loadAppConfigJSONData();
        // The configuration names the base address that the next request must use, which is why
        // the expected URL begins with kBaseUrl.
        answer(
            "{\"SERVER_BASE_URL\":\"http://127.0.0.1:9/api/\","
            "\"SERVER_UNDER_MAINTENANCE_DATA\":\"0:0\"}");
        // The first exchange is the configuration and the second is the upgrade or the login; a
        // missing second one stops the test before it is indexed.
        ASSERT_EQ(script->exchanges().size(), 2u);
        EXPECT_EQ(script->exchanges()[1].url, std::string(kBaseUrl) + m.second);
    }
}

}  // namespace
