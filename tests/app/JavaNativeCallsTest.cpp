#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/JavaNativeCalls.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "tests/engine/ValuePrinter.h"
#include "tests/support/EngineTest.h"

using engine::JavaSide;
using engine::Value;
using engine::ValueMap;

namespace {

const char* const kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";

class JavaNativeCallsTest : public testing_support::EngineTest {
  protected:
    const std::string& activity() const { return JavaSide::mainActivityClass(); }
};

}  // namespace

TEST_F(JavaNativeCallsTest, YesNoCallsGiveTheJavaAnswerOrTheirDefault) {
    struct Case {
        const char* method;
        std::function<int()> call;
        // whenFalse doubles as the result expected while the Java method is missing, so for
        // getDeviceType both a missing method and a false answer give 8001.
        int whenTrue, whenFalse;
    };
    const Case cases[] = {
        {"currentNetworkStatus", [] { return int(JavaNativeCalls::currentNetworkStatus()); }, 1, 0},
        {"isUserFacebookLogin", [] { return int(JavaNativeCalls::isUserFacebookLogin()); }, 1, 0},
        {"getDeviceType", [] { return JavaNativeCalls::getDeviceType(); }, 8000, 8001},
        {"getdeviceSize", [] { return int(JavaNativeCalls::getdeviceSize()); }, 1, 0},
        {"notifyControlStatus", [] { return int(JavaNativeCalls::notifyControlStatus()); }, 1, 0},
    };
    for (const Case& c : cases) {
        // Must run before the registration below, since it checks the default.
        EXPECT_EQ(c.call(), c.whenFalse) << c.method << " missing";
        for (bool answer : {true, false}) {
            // The second round registers the same method again and relies on the new answer,
            // false, taking the place of true.
            JavaSide::registerBool(activity(), c.method, "()Z",
                                   [answer](const std::string&) { return answer; });
            EXPECT_EQ(c.call(), answer ? c.whenTrue : c.whenFalse) << c.method << answer;
        }
    }
}

TEST_F(JavaNativeCallsTest, TextCallsHandTheTextOverAndBack) {
    EXPECT_EQ(JavaNativeCalls::EncryptJson("{}"), "");
    EXPECT_EQ(JavaNativeCalls::getCountryName(), "");
    // The response line is logged even when the text is empty, so it ends right after its two
    // spaces.
    EXPECT_TRUE(engine::Log::contains("JavaNativeCalls::response  "));

    JavaSide::registerString(activity(), "encryptString", kTextToText,
                             [](const std::string& body) { return "<" + body + ">"; });
    JavaSide::registerString(activity(), "getCountryName", "()Ljava/lang/String;",
                             [](const std::string&) { return "IN"; });
    // Drops what the two calls without a Java method left behind, so that the count of 2 and the
    // exact log below cover the registered calls alone.
    JavaSide::clearCalls();
    engine::Log::clear();

    EXPECT_EQ(JavaNativeCalls::EncryptJson(""), "<>");
    EXPECT_EQ(JavaNativeCalls::getCountryName(), "IN");
    ASSERT_EQ(JavaSide::calls().size(), 2u);
    EXPECT_TRUE(JavaSide::calls()[0].found) << "an empty body still reaches the cipher";
    // An exact match, which also shows that EncryptJson writes nothing to the log.
    EXPECT_EQ(engine::Log::lines(), (std::vector<std::string>{"JavaNativeCalls::getCountryName",
                                                              "JavaNativeCalls::response  IN"}));
}

TEST_F(JavaNativeCallsTest, ActionsReachTheirJavaMethods) {
    std::vector<std::string> called;
    for (const char* method : {"openSettings", "CancelAllNotifications"}) {
        // method is captured by value because the loop variable changes, while called is shared by
        // reference to keep the order of the calls across both handlers.
        JavaSide::registerVoid(activity(), method, "()V",
                               [&called, method](const std::string&) { called.push_back(method); });
    }
    JavaNativeCalls::openSettings();
    JavaNativeCalls::CancelAllNotifications();
    // Neither registered method may run for this one, so it must add nothing to called.
    JavaNativeCalls::startSpecificNotification();
    EXPECT_EQ(called, (std::vector<std::string>{"openSettings", "CancelAllNotifications"}));
}

TEST_F(JavaNativeCallsTest, ScheduledNotificationTravelsAsTexts) {
    std::vector<Value> sent;
    // The text is parsed back into a Value, so the comparison below doesn't depend on the order of
    // the JSON members.
    JavaSide::registerVoid(
        activity(), "ScheduleLocalNotificationNDK", "(Ljava/lang/String;)V",
        [&](const std::string& json) { sent.push_back(engine::JsonConvert::parseJsonText(json)); });
    // The second time lies beyond 32 bits.
    for (long long fireSeconds : {3600LL, 5000000000LL}) {
        sent.clear();
        JavaNativeCalls::scheduleLocalNotification(fireSeconds, "daily", "id7", "Title", "Spin!",
                                                   "25000", 1, 3, 0, 1);
        // Numbers are expected as texts, not JSON numbers. The coins follow the message in the
        // argument list; of the last four numbers 3 arrives as _imageTag, 0 as _color, and the two
        // 1s as _sound and _badge.
        const Value expected(ValueMap{
            {"calling_method_name", Value("ScheduleLocalNotificationNDK")},
            {"calling_method_params",
             Value(ValueMap{{"_fireTime", Value(std::to_string(fireSeconds))},
                            {"_type", Value("daily")},
                            {"_identifier", Value("id7")},
                            {"_title", Value("Title")},
                            {"_coins", Value("25000")},
                            {"_message", Value("Spin!")},
                            {"_imageTag", Value("3")},
                            {"_sound", Value("1")},
                            {"_color", Value("0")},
                            {"_badge", Value("1")}})},
        });
        EXPECT_EQ(sent, std::vector<Value>{expected}) << fireSeconds;
    }
    EXPECT_TRUE(engine::Log::contains("isSounddetected 1"));
}
