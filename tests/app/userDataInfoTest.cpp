/*
 * Feeds login replies as JSON text through setUserDefaultConfigureData and checks where the values
 * end up. One reply fills four places: the userDataInfo model, the QMUserDefault record, the
 * device's UserDefault and the running GameApplication. A full reply covers the normal path, and
 * short replies then cover missing, mistyped and extreme values. The singletons persist between
 * logins within a test, which several tests use to see what a later login keeps and what it
 * resets. Other tests call the model's own calculations without a login.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engagement/QMOnBoarding.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "server/ServerData.h"
#include "tests/engine/ValuePrinter.h"
#include "tests/support/EngineTest.h"

using engine::Value;
using engine::ValueMap;

namespace {

// A login reply's "user_info" as the server sends it: a mix of numbers and numeric texts.
const char* const kUserInfo = R"({
    "user_type": 2, "device_type": 1, "name": "Ann Lee", "user_id": "u-48213",
    "device_token": "tok-9f3a", "session_end_date_time": "2024-03-01 18:22:05",
    "days_since_user_created": 41, "seconds_since_last_session": 5400, "session_count": 17,
    "advertising_identifier": "adid-77",
    "piggy_bank": {"product_id": "piggy_3", "coins": 125000, "max_coins": "3000000"},
    "is_free_deal_no_deal_active": 1, "deal_remaining_seconds": "1800",
    "deal_reflush_remaining_seconds": 86400, "consecutive_days_count": 3,
    "deal_no_deal_consecutive_days_count": 2,
    "favourite_machines": [2003, 2011],
    "custom_data": {"lastPlayMachineId": 2011, "music": true, "sound": 0,
                    "grand_wheel_spin_to_make": 1200, "grand_wheel_spin_count": 40,
                    "grand_wheel_bet_amount": 500000, "real_money_adv_click_count": 2,
                    "real_money_adv_clicked": 4, "thisLevelBet": "123456789012"},
    "is_inapp_verified": true, "buyer_jackpot_wheel_first_purchase": 1, "is_buyer": 1,
    "dollar_spent": 19.98, "transaction_count": 2,
    "win_10x": 1, "total_games_played": 3520, "total_games_win": 1210, "level": 27,
    "vip_points": 340, "machine_tuning": 3,
    "hourly_bonus_remaining_seconds": 1200, "daily_bonus_remaining_seconds": "50000",
    "daily_challenges_remaining_seconds": 7200, "daily_bell_bonus_remaining_seconds": -1,
    "megacash_ball_remaining_seconds": 0,
    "daily_challenges_string": "{\"current_challenge_val\":\"250\",\"current_challenge\":\"2\",\"different_slots\":\"2003,2011\",\"mileStoneGranted\":1}",
    "media_source": "Facebook Ads", "original_media_source": "organic",
    "app_onboarding": {"is_welcome_bonus_collected": 1, "is_done": 0, "is_started": 1,
                       "missions": []},
    "coins": 5000000000, "total_bet_amount": 98000000000, "progressive_jackpot": 3
})";

class userDataInfoTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        destroyAll();
    }
    void TearDown() override {
        destroyAll();
        EngineTest::TearDown();
    }
    // The model writes into the record and is combined with ServerData in these tests, so they are
    // dropped together; clearing one alone would let a test see values from the one before.
    static void destroyAll() {
        userDataInfo::destroyInstance();
        QMUserDefault::destroyInstance();
        ServerData::destroyInstance();
        QMOnBoarding::destroyInstance();
    }
    userDataInfo* model() const { return userDataInfo::getInstance(); }
    QMUserDefault* record() const { return QMUserDefault::getInstance(); }
    engine::UserDefault* device() const { return engine::UserDefault::getInstance(); }
    // Takes the contents of "user_info" itself, without the reply around it.
    void login(const std::string& json) const {
        model()->setUserDefaultConfigureData(engine::JsonConvert::parseJsonText(json).asValueMap());
    }
};

// The custom data of a login that brought none the client can use.
ValueMap defaultCustomData() {
    ValueMap map;
    map["music"] = Value(true);
    map["sound"] = Value(true);
    // Keys looked up during a login but absent from its custom data end up in the map as null
    // entries, and the comparisons below count them.
    for (const char* key :
         {"lastPlayMachineId", "grand_wheel_spin_to_make", "grand_wheel_spin_count",
          "grand_wheel_bet_amount", "real_money_adv_click_count", "real_money_adv_clicked"}) {
        map[key] = Value::Null;
    }
    return map;
}

}  // namespace

TEST_F(userDataInfoTest, LoginFillsModelRecordDeviceAndApplication) {
    // Exists before the login, which passes lastPlayMachineId on to it as the current machine.
    GameApplication app;
    login(kUserInfo);
    userDataInfo* m = model();

    EXPECT_EQ(m->getuser_name(), "Ann Lee");
    EXPECT_EQ(m->getuser_id(), "u-48213");
    EXPECT_EQ(m->getdevice_token(), "tok-9f3a");
    EXPECT_EQ(m->getsession_end_date_time(), "2024-03-01 18:22:05");
    EXPECT_EQ(m->getdays_since_user_created(), "41");
    // The same day count is available as text and as a number.
    EXPECT_EQ(m->getDaysSinceCreated(), 41);
    EXPECT_EQ(m->getpiggy_bank_id(), "piggy_3");
    EXPECT_EQ(m->getpiggy_bank_coins(), "125000");
    EXPECT_EQ(m->getpiggy_bank_max_coins(), "3000000");
    EXPECT_TRUE(m->getis_free_deal_no_deal_active());
    // The reply has no weekend entry, so this stays off.
    EXPECT_FALSE(m->getweekendStart());
    EXPECT_EQ(m->user_type, 2);
    EXPECT_EQ(m->device_type, 1);
    EXPECT_EQ(m->seconds_since_last_session, 5400);
    EXPECT_EQ(m->session_count, 17.0);
    EXPECT_EQ(m->advertising_identifier, "adid-77");
    EXPECT_EQ(m->deal_remaining_seconds, 1800);
    EXPECT_EQ(m->deal_reflush_remaining_seconds, 86400);
    EXPECT_EQ(m->consecutive_days_count, 3);
    EXPECT_EQ(m->deal_no_deal_consecutive_days_count, 2);
    EXPECT_EQ(m->favourite_machines, (std::vector<int>{2003, 2011}));
    EXPECT_TRUE(m->is_inapp_verified);
    // The balance and the jackpot interval are the login reply's own business.
    EXPECT_EQ(m->progressive_jackpot, 0);
    // The reply carries 5,000,000,000 coins, yet the default comes back, so nothing was stored
    // under "chips".
    EXPECT_EQ(record()->getStringForKey("chips", "untouched"), "untouched");

    EXPECT_EQ(app.currentMachineCode, 2011);

    // Remaining times are kept in the record as text, even those sent as numbers, and a negative
    // one passes through: daily_bell_bonus_remaining_seconds of -1 becomes buyer_compensate_hour
    // "-1". The challenge entries come from JSON held inside a string, which needs a second parse.
    const struct {
        const char* key;
        const char* value;
    } strings[] = {
        {"bonus_hour", "1200"},           {"bonus_day", "50000"},
        {"daily_challenge_time", "7200"}, {"buyer_compensate_hour", "-1"},
        {"mega_cash_ball_time", "0"},     {"current_challenge_val", "250"},
        {"current_challenge", "2"},       {"different_slots", "2003,2011"},
        {"media_source", "Facebook Ads"}, {"original_media_source", "organic"},
    };
    for (const auto& c : strings) EXPECT_EQ(record()->getStringForKey(c.key), c.value) << c.key;

    // Several names change on the way from reply to record, such as vip_points to vip and
    // transaction_count to iap_count. The 19.98 in dollar_spent is cut to 19, not rounded.
    const struct {
        const char* key;
        int value;
    } integers[] = {
        {"grand_wheel_spin_to_make", 1200},
        {"grand_wheel_spin_count", 40},
        {"grand_wheel_bet_amount", 500000},
        {"real_money_adv_click_count", 2},
        {"real_money_adv_clicked", 4},
        {"win10x", 1},
        {"total_games_win", 1210},
        {"level", 27},
        {"vip", 340},
        {"dollars_spent", 19},
        {"iap_count", 2},
        {"machine_tunning", 3},
        {"mileStoneGranted", 1},
    };
    for (const auto& c : integers) EXPECT_EQ(record()->getIntegerForKey(c.key), c.value) << c.key;

    // These two counters live among the doubles, so reading them as integers would give the
    // default.
    EXPECT_EQ(record()->getDoubleForKey("session_count"), 17.0);
    EXPECT_EQ(record()->getDoubleForKey("totalplayed"), 3520.0);
    EXPECT_TRUE(record()->getBoolForKey("music"));
    // The default of true shows that the false was really stored from the 0 in the custom data.
    EXPECT_FALSE(record()->getBoolForKey("sound", true));
    EXPECT_TRUE(record()->getBoolForKey("BuyerCompensateWheel"));
    EXPECT_TRUE(record()->getBoolForKey("is_buyer"));

    EXPECT_EQ(device()->getStringForKey("user_id"), "u-48213");
    EXPECT_TRUE(device()->getBoolForKey("is_buyer"));
    // The device keeps a yes or no under the same key that holds the amount 19 in the record.
    EXPECT_TRUE(device()->getBoolForKey("dollars_spent"));
    EXPECT_EQ(device()->getDoubleForKey("totalplayed"), 3520.0);

    // The record keeps the 4 that was sent, while the model's copy has already moved on to 5.
    // Entries the client does not change keep their value and type, such as the long number sent
    // as text and the 0 for sound.
    EXPECT_EQ(m->custom_data["real_money_adv_clicked"], Value(5));
    EXPECT_EQ(m->custom_data["thisLevelBet"], Value("123456789012"));
    EXPECT_EQ(m->custom_data["sound"], Value(0));

    EXPECT_TRUE(engine::Log::contains("Login vip_points 340"));
    EXPECT_TRUE(engine::Log::contains("days_since_user_created 41"));
}

TEST_F(userDataInfoTest, UnusableCustomDataBecomesSoundOnWithNullReadKeys) {
    // Absent, empty, text and list all count as no custom data. Music and sound are then switched
    // on, unlike the case of a usable map that merely lacks one of them.
    for (const char* customData : {"", R"(, "custom_data": {})", R"(, "custom_data": "music")",
                                   R"(, "custom_data": [1, 2])"}) {
        login(std::string(R"({"user_id": "u-1")") + customData + "}");
        EXPECT_EQ(model()->custom_data, defaultCustomData()) << customData;
        EXPECT_TRUE(record()->getBoolForKey("music"));
        EXPECT_TRUE(record()->getBoolForKey("sound"));
    }
}

TEST_F(userDataInfoTest, CustomDataWithoutMusicTurnsMusicOffAndGainsANullMusic) {
    login(R"({"custom_data": {"sound": 1, "levelBar": "35"}})");
    // Reading with a default of true proves that false was written, not just left unset.
    EXPECT_FALSE(record()->getBoolForKey("music", true));
    EXPECT_TRUE(record()->getBoolForKey("sound"));
    ValueMap expected = defaultCustomData();
    // A usable map is taken as sent: the unknown levelBar survives, sound stays the number 1, and
    // the absent music becomes null instead of true.
    expected["music"] = Value::Null;
    expected["sound"] = Value(1);
    expected["levelBar"] = Value("35");
    EXPECT_EQ(model()->custom_data, expected);
}

TEST_F(userDataInfoTest, RealMoneyAdMarkCyclesFromTwoToEleven) {
    // Zero stays zero. Other marks go up by one, and 11 returns to 2, so 1 is never uploaded in
    // these cases.
    const struct { int sent, uploaded; } cases[] = {{0, 0}, {1, 2}, {5, 6}, {10, 11}, {11, 2}};
    for (const auto& c : cases) {
        login(R"({"custom_data": {"real_money_adv_clicked": )" + std::to_string(c.sent) + "}}");
        EXPECT_EQ(model()->custom_data["real_money_adv_clicked"], Value(c.uploaded)) << c.sent;
        // The record holds the mark as sent; only the custom data carries the advanced one.
        EXPECT_EQ(record()->getIntegerForKey("real_money_adv_clicked"), c.sent);
    }
}

TEST_F(userDataInfoTest, WheelControlSeedsTheTargetOnlyBeforeTheFirstCountedSpin) {
    // The server's control replaces the target of 1200 only while the spin count is 0 and the
    // control is not 0. It is raised to at least 1000, so 500 becomes 1000 and 2500 stays. With
    // three spins counted, 1200 is kept.
    const struct {
        int spinCount, serverControl, target;
    } cases[] = {{0, 500, 1000}, {0, 2500, 2500}, {3, 2500, 1200}, {0, 0, 1200}};
    for (const auto& c : cases) {
        // Logging in again puts the target back to 1200, so a case does not start from the result
        // of the previous one.
        login(R"({"custom_data": {"grand_wheel_spin_to_make": 1200, "grand_wheel_spin_count": )" +
              std::to_string(c.spinCount) + "}}");
        ServerData::getInstance()->setserver_inner_wheel_control(c.serverControl);
        model()->updateWheelControlData();
        EXPECT_EQ(record()->getIntegerForKey("grand_wheel_spin_to_make"), c.target)
            << c.spinCount << " " << c.serverControl;
        // The new target has to reach the custom data too, or it would disagree with the record.
        EXPECT_EQ(model()->custom_data["grand_wheel_spin_to_make"], Value(c.target));
    }
}

TEST_F(userDataInfoTest, LoginWithoutPiggyBankKeepsItsIdAndCoinsButNotItsCapacity) {
    // A piggy bank is refused as a whole when one part is unusable: coins that are no number,
    // negative coins, or a null capacity. The product id "p" is then ignored too, even though it
    // is valid by itself.
    for (const char* piggy :
         {"", R"(, "piggy_bank": {})", R"(, "piggy_bank": "none")",
          R"(, "piggy_bank": {"product_id": "p", "coins": "abc", "max_coins": "9"})",
          R"(, "piggy_bank": {"product_id": "p", "coins": -5, "max_coins": "9"})",
          R"(, "piggy_bank": {"product_id": "p", "coins": 1, "max_coins": null})"}) {
        // Set before each login to show that the id and coins outlast it, while the capacity is
        // cleared.
        model()->setpiggy_bank_id("piggy_2");
        model()->setpiggy_bank_coins("4000");
        model()->setpiggy_bank_max_coins("90000");
        model()->lobby_scroll_offset = 120.5f;
        model()->lotto_paid_coins = 500;
        login(std::string(R"({"user_id": "u-1")") + piggy + "}");
        EXPECT_EQ(model()->getpiggy_bank_id(), "piggy_2") << piggy;
        EXPECT_EQ(model()->getpiggy_bank_coins(), "4000");
        EXPECT_EQ(model()->getpiggy_bank_max_coins(), "");
        // No capacity means any saving counts as reached.
        EXPECT_TRUE(model()->isPiggyCoinsSavingReached(30));
        // The login keeps the lobby's scroll position but sets the paid lotto coins back to 0.
        EXPECT_EQ(model()->lobby_scroll_offset, 120.5f);
        EXPECT_EQ(model()->lotto_paid_coins, 0);
    }
}

TEST_F(userDataInfoTest, PiggySavingComparesThirtiethsOfTheCapacityIn64Bits) {
    const struct {
        const char *capacity, *coins;
        int n;
        bool reached;
    } cases[] = {
        {"3000", "1000", 10, true},
        {"3000", "999", 10, false},
        {"3029", "1000", 10, true},
        {"30000000000", "10000000000", 10, true},
        {"30000000000", "9999999999", 10, false},
    };
    for (const auto& c : cases) {
        model()->setpiggy_bank_max_coins(c.capacity);
        model()->setpiggy_bank_coins(c.coins);
        EXPECT_EQ(model()->isPiggyCoinsSavingReached(c.n), c.reached)
            << c.capacity << " " << c.coins;
    }
}

TEST_F(userDataInfoTest, DealSecondsAreReadAsDecimalTextIn64Bits) {
    const struct {
        const char* sent;
        int64_t seconds;
    } cases[] = {
        {R"("5000000000")", 5000000000LL},
        {"7200", 7200},
        {R"("-1")", -1},
        {R"("soon")", 0},
        {"null", 0},
    };
    for (const auto& c : cases) {
        login(std::string(R"({"deal_remaining_seconds": )") + c.sent +
              R"(, "deal_reflush_remaining_seconds": )" + c.sent + "}");
        EXPECT_EQ(model()->deal_remaining_seconds, c.seconds) << c.sent;
        EXPECT_EQ(model()->deal_reflush_remaining_seconds, c.seconds) << c.sent;
    }
}

TEST_F(userDataInfoTest, FavouritesOfTheWrongKindLeaveTheListEmpty) {
    for (const char* favourites : {R"("2003,2011")", R"({"a": 2003})", "2003"}) {
        // Fills the list first, so an empty result means the second login cleared it and did not
        // simply leave it unfilled.
        login(R"({"favourite_machines": [2001]})");
        login(std::string(R"({"favourite_machines": )") + favourites + "}");
        EXPECT_TRUE(model()->favourite_machines.empty()) << favourites;
    }
}

TEST_F(userDataInfoTest, ChallengeTextThatIsNoObjectLeavesTheRecordAlone) {
    // An empty text, a JSON list and text that is not JSON are skipped alike. The defaults "none"
    // and -1 coming back show that no key was written.
    for (const char* text : {R"("")", R"("[1, 2]")", R"("not json")"}) {
        login(std::string(R"({"daily_challenges_string": )") + text + "}");
        EXPECT_EQ(record()->getStringForKey("current_challenge", "none"), "none") << text;
        EXPECT_EQ(record()->getIntegerForKey("mileStoneGranted", -1), -1) << text;
    }
}

TEST_F(userDataInfoTest, DayOfWeekCountsFromSunday) {
    const struct {
        int day, month, year, weekday;
    } cases[] = {{1, 1, 2000, 6}, {29, 2, 2024, 4}, {1, 3, 2024, 5}, {31, 12, 2023, 0}};
    // Arguments go day, month, year, and Sunday is 0. The dates cover a leap day, the day after it
    // and the end of a year, where month arithmetic tends to slip: 29 February 2024 is a Thursday,
    // 4, and 1 March a Friday, 5.
    for (const auto& c : cases) {
        EXPECT_EQ(userDataInfo::dayofweek(c.day, c.month, c.year), c.weekday)
            << c.day << "/" << c.month << "/" << c.year;
    }
}
