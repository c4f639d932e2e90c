/*
 * Checks JXNotificationsHandler from the login settings to the calls that arrive on the Java side.
 * login() hands over the settings of the notification kinds and answers the texts request that
 * follows; background() and foreground() then make the handler schedule. Stub Java methods record
 * the parameters in scheduled and the sequence of calls in order. The device token, the clock, the
 * chips and the session data decide what goes out, so tests set them before scheduling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/NDKManager.h"
#include "app/userDataInfo.h"
#include "engagement/JXNotificationsHandler.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "tests/engine/ValuePrinter.h"
#include "tests/support/ServerRequestTest.h"

using engine::JavaSide;
using engine::ValueMap;

namespace {

// Only the config address is given to the server. The texts are expected from the same folder
// under another file name, which login() checks.
const char* const kConfigUrl = "http://127.0.0.1:9/Assets/config.json";
const char* const kTextsUrl = "http://127.0.0.1:9/Assets/notification_message.json";

// One text per list, so that every draw gives the same notification.
const char* const kTexts =
    "{\"hourly_notif\":[{\"title\":\"Hourly\",\"message\":\"Coins wait\",\"is_sound\":0,"
    "\"coins\":\"1000\",\"imageTag\":2}],"
    "\"daily_notif\":[{\"title\":\"Daily\",\"message\":\"Wheel\",\"coins\":5000,\"imageTag\":3}],"
    "\"time_notif_19\":[{\"title\":\"Evening\",\"message\":\"Jackpot\",\"coins\":\"19\","
    "\"imageTag\":5}],"
    "\"time_notif_10\":[{\"title\":\"Morning\",\"message\":\"Spin\",\"coins\":\"10\","
    "\"imageTag\":7}],"
    "\"special_notif\":[{\"title\":\"Low\",\"message\":\"Free coins\",\"coins\":\"10000\","
    "\"imageTag\":8}]}";

// The sound, badge and color frequencies say how many notifications, counted from the first of the
// series, carry that flag. Here one has sound, three have a badge and none has color.
const char* const kHourly =
    "{\"frequency\":3,\"gap\":7200,\"sound_frequency\":1,\"badge_frequency\":3,"
    "\"color_frequency\":0}";

class JXNotificationsHandlerTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        server->configUrl = kConfigUrl;
        handler = JXNotificationsHandler::getInstance();
        // Stands in for the activity's method. The call arrives as one JSON text, and the
        // notification itself is under calling_method_params.
        JavaSide::registerVoid(
            JavaSide::mainActivityClass(), "ScheduleLocalNotificationNDK", "(Ljava/lang/String;)V",
            [this](const std::string& text) {
                ValueMap message = engine::JsonConvert::parseJsonText(text).asValueMap();
                scheduled.push_back(engine::valueAt(message, "calling_method_params").asValueMap());
                order.push_back(idOf(scheduled.back()));
            });
        JavaSide::registerVoid(JavaSide::mainActivityClass(), "CancelAllNotifications", "()V",
                               [this](const std::string&) { order.push_back("cancel"); });
        // Scheduling needs a non-empty push token, so the fixture supplies one and the tests of
        // the missing token clear it.
        engine::UserDefault::getInstance()->setStringForKey("deviceToken", "push-1");
        timeOfDay(12, 0);
    }

    static std::string idOf(const ValueMap& params) {
        return engine::valueAt(params, "_identifier").asString();
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const ValueMap& params : scheduled) out.push_back(idOf(params));
        return out;
    }
    // The local time of day on the test clock (offset 0), on the clock's first day.
    static void timeOfDay(int hour, int minute) {
        // The offset is set before the clock is read, so that reading the local time and turning
        // it back into an epoch use the same zone. Only the time fields are replaced; the date
        // stays as it was, and a later call can therefore move the clock backwards.
        engine::Clock::setTimeZoneOffset(0);
        engine::LocalTime t = engine::Clock::localTime();
        t.hour = hour;
        t.minute = minute;
        t.second = 0;
        engine::Clock::setEpoch(engine::Clock::makeTime(t));
    }
    // A login's settings, and the texts request answered with that body (null: it fails).
    void login(const std::string& appConfig, const char* textsReply = kTexts) {
        // appConfig holds bare JSON members, and the braces are added here. At least one kind must
        // be usable, because otherwise no texts request is made and the next check fails. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        handler->createNotificationFreqObj(
            engine::JsonConvert::parseJsonText("{" + appConfig + "}").asValueMap());
        ASSERT_EQ(script->unanswered(), 1u);
        EXPECT_EQ(script->exchanges().back().url, kTextsUrl);
        answer(textsReply);
    }
    void background() { handler->scheduleLocalNotifications(true); }
    void foreground() { handler->scheduleLocalNotifications(false); }
    // A packaged-assets folder holding that texts file.
    void packaged(const std::string& text) {
        const std::string folder = writablePath() + "assets/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "notification_message.json") << text;
        // Replaces the search paths, so the file is looked up in this folder alone.
        engine::FileUtils::getInstance()->setSearchPaths({folder});
    }
    // Each value is text, numbers and flags included, because that is how the Java side receives
    // them; a numeric Value would not compare equal. The first argument is a delay in seconds, not
    // a time of day.
    static ValueMap params(const char* fire, const char* type, const char* id, const char* title,
                           const char* message, const char* coins, const char* imageTag,
                           const char* sound, const char* color, const char* badge) {
        return ValueMap{{"_fireTime", engine::Value(fire)},     {"_type", engine::Value(type)},
                        {"_identifier", engine::Value(id)},     {"_title", engine::Value(title)},
                        {"_message", engine::Value(message)},   {"_coins", engine::Value(coins)},
                        {"_imageTag", engine::Value(imageTag)}, {"_sound", engine::Value(sound)},
                        {"_color", engine::Value(color)},       {"_badge", engine::Value(badge)}};
    }

    JXNotificationsHandler* handler = nullptr;
    std::vector<ValueMap> scheduled;
    // Identifiers scheduled and "cancel", in the order the Java side saw them.
    std::vector<std::string> order;
};

}  // namespace

TEST_F(JXNotificationsHandlerTest, TheHourlySeriesReachesTheJavaSideAsTexts) {
    login("\"local_hourly_notification\":" + std::string(kHourly));
    background();
    // The first delay is 3600 and each later one adds the gap of 7200, giving 10800 and 18000.
    // Sound is "1" on the first although the text itself has is_sound 0: the flag follows the
    // kind's frequency.
    const std::vector<ValueMap> expected = {
        params("3600", "105", "105_0", "Hourly", "Coins wait", "1000", "2", "1", "0", "1"),
        params("10800", "105", "105_1", "Hourly", "Coins wait", "1000", "2", "0", "0", "1"),
        params("18000", "105", "105_2", "Hourly", "Coins wait", "1000", "2", "0", "0", "1"),
    };
    EXPECT_EQ(scheduled, expected);
    EXPECT_TRUE(engine::Log::contains("scheduleHourlyNotifications notificationFreq 3"));
}

TEST_F(JXNotificationsHandlerTest, TheTimedSeriesStartAtTheirHourWhenThreeHoursAhead) {
    // Whole hours are counted and minutes dropped. At 16:59 the evening series is 19 - 16 = 3
    // hours ahead and fires after 10800 seconds; at 17:00 only 2 remain and nothing goes out. At
    // 7:30 both series qualify, with 12 and 3 hours. They share the identifiers 108_0 and 108_1,
    // and the evening one is sent first.
    login("\"local_timed_notification\":{\"frequency\":2,\"gap\":600,\"sound_frequency\":1}");
    const struct {
        int hour, minute;
        std::vector<ValueMap> expected;
    } rows[] = {
        {16,
         59,
         {params("10800", "108", "108_0", "Evening", "Jackpot", "19", "5", "1", "0", "0"),
          params("11400", "108", "108_1", "Evening", "Jackpot", "19", "5", "0", "0", "0")}},
        {17, 0, {}},
        {7,
         30,
         {params("43200", "108", "108_0", "Evening", "Jackpot", "19", "5", "1", "0", "0"),
          params("43800", "108", "108_1", "Evening", "Jackpot", "19", "5", "0", "0", "0"),
          params("10800", "108", "108_0", "Morning", "Spin", "10", "7", "1", "0", "0"),
          params("11400", "108", "108_1", "Morning", "Spin", "10", "7", "0", "0", "0")}},
        {8,
         0,
         {params("39600", "108", "108_0", "Evening", "Jackpot", "19", "5", "1", "0", "0"),
          params("40200", "108", "108_1", "Evening", "Jackpot", "19", "5", "0", "0", "0")}},
    };
    for (const auto& row : rows) {
        // The same handler and stubs serve all the rows, so the record is emptied before each one.
        scheduled.clear();
        timeOfDay(row.hour, row.minute);
        background();
        EXPECT_EQ(scheduled, row.expected) << row.hour << ":" << row.minute;
    }
}

TEST_F(JXNotificationsHandlerTest, TheSpecialOneGoesOutAtFiveHundredChipsOnceADay) {
    login("\"local_special_notification\":{\"frequency\":1,\"badge_frequency\":1}");
    userDataInfo::getInstance()->session_count = 1;
    ChipsAccount& chips = GameManager::getInstance()->chipsAccount();
    engine::UserDefault* device = engine::UserDefault::getInstance();

    // One chip above the limit. Nothing is sent, and the device mark must stay 0, since setting it
    // would use up the first-time chance.
    chips.setChips(501, ChipsSource::Set);
    background();
    EXPECT_TRUE(scheduled.empty());
    EXPECT_EQ(device->getIntegerForKey("jxSpecialLocalNotifKey"), 0);

    // Exactly 500 still qualifies. In the first session the delay is 60 seconds, and the mark is
    // set once the notification has gone out.
    chips.setChips(500, ChipsSource::Set);
    background();
    EXPECT_EQ(scheduled, (std::vector<ValueMap>{params("60", "106", "106_0", "Low", "Free coins",
                                                       "10000", "8", "0", "0", "1")}));
    EXPECT_EQ(device->getIntegerForKey("jxSpecialLocalNotifKey"), 1);
    EXPECT_TRUE(engine::Log::contains("scheduleSpecialNotifications notificationBadgeFreq 1"));

    // The mark stays on the device: the next needs a day away from the game.
    background();
    EXPECT_EQ(scheduled.size(), 1u);
    // With the mark set, 86400 seconds away is the least that allows another. The third session
    // also changes the delay from 60 to 300 seconds.
    userDataInfo::getInstance()->seconds_since_last_session = 86400;
    userDataInfo::getInstance()->session_count = 3;
    background();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(engine::valueAt(scheduled[1], "_fireTime").asString(), "300");
}

TEST_F(JXNotificationsHandlerTest, ComingBackCancelsEverythingThenSchedulesTheDailySeries) {
    login(
        "\"local_daily_notification\":{\"frequency\":2,\"gap\":3600,\"color_frequency\":1},"
        "\"local_hourly_notification\":" +
        std::string(kHourly));
    background();
    // Going to the background sends the hourly series but does not touch the daily flag; that is
    // raised only by the return to the foreground.
    EXPECT_FALSE(handler->getDailyBonusNoticationSchedForThisSession());
    // Drops what the background pass recorded, so the comparisons below see the return alone.
    order.clear();
    scheduled.clear();
    foreground();
    // The cancel has to come first. Sent after the daily series, it would remove the notifications
    // just scheduled.
    EXPECT_EQ(order, (std::vector<std::string>{"cancel", "107_0", "107_1"}));
    // The daily series starts a full day ahead, at 86400, and the second follows one gap later at
    // 90000. The color frequency of 1 covers only the first.
    EXPECT_EQ(scheduled,
              (std::vector<ValueMap>{
                  params("86400", "107", "107_0", "Daily", "Wheel", "5000", "3", "0", "1", "0"),
                  params("90000", "107", "107_1", "Daily", "Wheel", "5000", "3", "0", "0", "0")}));
    EXPECT_TRUE(handler->getDailyBonusNoticationSchedForThisSession());
}

TEST_F(JXNotificationsHandlerTest, WithoutAPushTokenNothingIsScheduledButReturnStillCancels) {
    engine::UserDefault::getInstance()->setStringForKey("deviceToken", "");
    engine::UserDefault::getInstance()->setIntegerForKey("jxSpecialLocalNotifKey", 0);
    login("\"local_daily_notification\":{\"frequency\":2},\"local_hourly_notification\":" +
          std::string(kHourly) + ",\"local_special_notification\":{\"frequency\":1}");
    background();
    foreground();
    // The token guards scheduling, not cancelling: coming back still clears what an earlier
    // session may have left. The daily flag and the special mark stay unset because nothing was
    // sent.
    EXPECT_EQ(order, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(handler->getDailyBonusNoticationSchedForThisSession());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("jxSpecialLocalNotifKey"), 0);
}

TEST_F(JXNotificationsHandlerTest, AFailedOrUnusableDownloadFallsBackToThePackagedFile) {
    packaged(
        "{\"hourly_notif\":[{\"title\":\"Packaged\",\"message\":\"m\",\"coins\":\"7\"}],"
        "\"special_notif\":[]}");
    // A null reply is a failed request. The others arrive but are unusable: an empty body, an
    // array, an object without lists, and text that is not JSON. All must lead to the packaged
    // file.
    const char* replies[] = {nullptr, "", "[1,2]", "{}", "not json"};
    for (const char* reply : replies) {
        scheduled.clear();
        // A new handler for each reply starts with empty lists, so texts loaded in an earlier
        // round cannot make this one pass.
        JXNotificationsHandler::destroyInstance();
        handler = JXNotificationsHandler::getInstance();
        login("\"local_hourly_notification\":{\"frequency\":1}", reply);
        ASSERT_EQ(handler->hourlyTexts().size(), 1u) << (reply ? reply : "failed");
        EXPECT_EQ(handler->hourlyTexts().at(0)->getTitle(), "Packaged");
        // The packaged file has no daily list, and nothing from elsewhere fills the gap.
        EXPECT_TRUE(handler->dailyTexts().empty());
        background();
        ASSERT_EQ(ids(), (std::vector<std::string>{"105_0"}));
        EXPECT_EQ(engine::valueAt(scheduled[0], "_title").asString(), "Packaged");
    }
}

TEST_F(JXNotificationsHandlerTest, WithoutAUsablePackagedFileTheListsStayEmpty) {
    login("\"local_hourly_notification\":{\"frequency\":1}");
    ASSERT_EQ(handler->hourlyTexts().size(), 1u);
    // Valid JSON, but an array where an object of lists is needed. The texts loaded at login are
    // dropped rather than kept when both the download and this file are of no use.
    packaged("[]");
    handler->loadNotificationJsonFromServer();
    answerFailure();
    EXPECT_TRUE(handler->hourlyTexts().empty());
    background();
    EXPECT_TRUE(scheduled.empty());
}

TEST_F(JXNotificationsHandlerTest, TheShippedFileFillsEveryList) {
    // Reads the game's own assets folder, so an empty or renamed list in the real texts file fails
    // here.
    engine::FileUtils::getInstance()->setSearchPaths({SLOTS_ASSETS_DIR});
    handler->createNotificationFromLocalFile();
    EXPECT_FALSE(handler->hourlyTexts().empty());
    EXPECT_FALSE(handler->dailyTexts().empty());
    EXPECT_FALSE(handler->time19Texts().empty());
    EXPECT_FALSE(handler->time10Texts().empty());
    EXPECT_FALSE(handler->specialTexts().empty());
}

TEST_F(JXNotificationsHandlerTest, ALaterLoginKeepsTheKindsAndReloadsTheTexts) {
    login("\"local_hourly_notification\":" + std::string(kHourly));
    login(
        "\"local_hourly_notification\":{\"frequency\":9},\"local_daily_notification\":"
        "{\"frequency\":1}",
        "{\"hourly_notif\":[{\"title\":\"Second\"}]}");
    ASSERT_NE(handler->getNotificationFreqForKey(105), nullptr);
    // The kinds are set once: the frequency stays 3, not 9, and the daily kind that only the
    // second login names is not added.
    EXPECT_EQ(handler->getNotificationFreqForKey(105)->getFrequency(), 3);
    EXPECT_EQ(handler->getNotificationFreqForKey(107), nullptr);
    ASSERT_EQ(handler->hourlyTexts().size(), 1u);
    EXPECT_EQ(handler->hourlyTexts().at(0)->getTitle(), "Second");
    EXPECT_TRUE(handler->dailyTexts().empty());
    EXPECT_EQ(script->exchanges().size(), 2u);
}

TEST_F(JXNotificationsHandlerTest, ALoginWithoutKindsLoadsNoTexts) {
    // An empty object and an array are both unusable as settings. With no kind made there is
    // nothing to show texts for, so no request is sent.
    handler->createNotificationFreqObj(
        engine::JsonConvert::parseJsonText("{\"notify_control\":2,\"local_daily_notification\":{},"
                                           "\"local_hourly_notification\":[1]}")
            .asValueMap());
    EXPECT_TRUE(script->exchanges().empty());
    EXPECT_EQ(handler->getNotificationFreqForKey(107), nullptr);
    foreground();
    EXPECT_EQ(order, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(handler->getDailyBonusNoticationSchedForThisSession());
}

TEST_F(JXNotificationsHandlerTest, ATextsReplyAfterTheHandlerIsGoneReachesNobody) {
    handler->createNotificationFreqObj(
        engine::JsonConvert::parseJsonText("{\"local_daily_notification\":{\"frequency\":1}}")
            .asValueMap());
    // The request is still open when its handler is destroyed. The late answer must neither touch
    // the old object nor fill the lists of the new one.
    JXNotificationsHandler::destroyInstance();
    handler = JXNotificationsHandler::getInstance();
    answer(kTexts);
    EXPECT_TRUE(handler->dailyTexts().empty());
}

TEST_F(JXNotificationsHandlerTest, ThePushTokenFromTheBridgeOpensTheSeriesAndNoPermissionIsAsked) {
    engine::UserDefault::getInstance()->setStringForKey("deviceToken", "");
    // The bridge has to exist before the Java calls below, since it is what handles them.
    NDKManager::getInstance();
    login("\"local_hourly_notification\":{\"frequency\":1}");
    background();
    EXPECT_TRUE(scheduled.empty());

    // Wraps name and parameters in the JSON envelope that Java uses, and lets two frames run
    // before the caller looks at the effects.
    const auto fromJava = [this](const std::string& name, const std::string& params) {
        engine::JavaSide::nativeEntry(
            ("{\"calling_method_name\":\"" + name + "\",\"calling_method_params\":" + params + "}")
                .c_str());
        frame();
        frame();
    };
    fromJava("updateUserInformationOnServer", "{\"device_token\":\"push-2\"}");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("deviceToken"), "push-2");
    // The settings and texts from the login above are still in place, so the stored token alone is
    // enough to let the series out.
    background();
    EXPECT_EQ(ids(), (std::vector<std::string>{"105_0"}));

    fromJava("updatedIDFAAskForNotificationPermission", "{}");
    for (const engine::JavaCall& call : JavaSide::calls())
        EXPECT_NE(call.name, "registerLocalAndRemoteNotifications");
    NDKManager::destroyInstance();
}

// Uses the full login exchange instead of the login() helper, to show that the reply itself
// reaches the handler. Two rounds give two texts requests, while the frequency stays at the first
// round's 3.
TEST_F(JXNotificationsHandlerTest, EveryLoginReplyAsksForTheTextsAndTheFirstSetsTheKinds) {
    ServerData::setClientToken(std::string(14, 'c'));
    loggedOut();
    for (const char* frequency : {"3", "9"}) {
        settle();
        server->login(false, true);
        answer(loginReply("\"user_id\":\"u7\"",
                          std::string("\"notify_control\":2,\"local_hourly_notification\":"
                                      "{\"frequency\":") +
                              frequency + "}"));
    }
    // The token is static and would outlast this test. It is cleared before the first ASSERT,
    // which could otherwise end the test early and leave it set.
    ServerData::setClientToken("");
    ASSERT_TRUE(server->isLoggedIn);
    size_t textRequests = 0;
    for (const engine::network::HttpExchange& e : script->exchanges())
        textRequests += e.url == kTextsUrl;
    EXPECT_EQ(textRequests, 2u);
    EXPECT_EQ(handler->getNotifyControlValue(), 2);
    ASSERT_NE(handler->getNotificationFreqForKey(105), nullptr);
    EXPECT_EQ(handler->getNotificationFreqForKey(105)->getFrequency(), 3);
}
