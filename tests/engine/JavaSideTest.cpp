#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/BoundedRecord.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/MainLoopQueue.h"

using namespace engine;

namespace {

const char* const kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
const char* const kMessage = "(Ljava/lang/String;)V";

class JavaSideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        JavaSide::clear();
        JavaSide::setNativeMessageHandler(nullptr);
        MainLoopQueue::clear();
        Log::clear();
        activity = JavaSide::mainActivityClass();
    }

    std::string activity;
};

}  // namespace

TEST_F(JavaSideTest, CallsReachTheRegisteredAnswers) {
    std::string notified;
    JavaSide::registerString(activity, "encryptString", kTextToText,
                             [](const std::string& arg) { return "<" + arg + ">"; });
    JavaSide::registerBool(activity, "currentNetworkStatus", "()Z",
                           [](const std::string&) { return true; });
    JavaSide::registerVoid(activity, "openSettings", "()V",
                           [&](const std::string& arg) { notified = "open" + arg; });

    EXPECT_EQ(JavaSide::callStaticString(activity, "encryptString", kTextToText, "{}"), "<{}>");
    EXPECT_TRUE(JavaSide::callStaticBool(activity, "currentNetworkStatus", "()Z"));
    EXPECT_TRUE(JavaSide::callStaticVoid(activity, "openSettings", "()V"));
    EXPECT_EQ(notified, "open");

    ASSERT_EQ(JavaSide::calls().size(), 3u);
    const JavaCall& first = JavaSide::calls()[0];
    EXPECT_EQ(first.cls + " " + first.name + " " + first.sig + " " + first.arg,
              activity + " encryptString " + kTextToText + " {}");
    EXPECT_TRUE(first.found);
    EXPECT_FALSE(Log::contains("not found"));
}

TEST_F(JavaSideTest, MissingOrMismatchedMethodsGiveDefaultsAndLog) {
    // Each answer sits under a key that differs from the call in one part or in result kind.
    JavaSide::registerString("other/Activity", "getCountryName", "()Ljava/lang/String;",
                             [](const std::string&) { return "US"; });
    JavaSide::registerString(activity, "getDeviceType", "()Ljava/lang/String;",
                             [](const std::string&) { return "phone"; });
    JavaSide::registerBool(activity, "isUserFacebookLogin", "()V",
                           [](const std::string&) { return true; });
    JavaSide::registerBool(activity, "notifyControlStatus", "()Z",
                           [](const std::string&) { return true; });
    JavaSide::unregister(activity, "notifyControlStatus", "()Z");

    EXPECT_EQ(JavaSide::callStaticString(activity, "getCountryName", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(JavaSide::callStaticBool(activity, "getDeviceType", "()Ljava/lang/String;"));
    EXPECT_FALSE(JavaSide::callStaticBool(activity, "isUserFacebookLogin", "()Z"));
    EXPECT_FALSE(JavaSide::callStaticVoid(activity, "notifyControlStatus", "()Z"));
    EXPECT_FALSE(JavaSide::callStaticVoid(activity, "CancelAllNotifications", "()V"));

    ASSERT_EQ(JavaSide::calls().size(), 5u);
    for (const JavaCall& call : JavaSide::calls()) {
        EXPECT_FALSE(call.found) << call.name;
        EXPECT_TRUE(Log::contains("JavaSide: method " + call.name + " ")) << call.name;
    }
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back(),
              "JavaSide: method CancelAllNotifications ()V not found in " + std::string(activity));
    EXPECT_FALSE(JavaSide::hasStaticMethod(activity, "notifyControlStatus", "()Z"));
}

TEST_F(JavaSideTest, UnansweredMessagesGoToTheReceiver) {
    std::vector<std::string> received;
    JavaSide::setMessageReceiver([&](const std::string& name, const std::string& json) {
        received.push_back(name + " " + json);
    });
    std::string answered;
    JavaSide::registerVoid(activity, "doTransaction", kMessage,
                           [&](const std::string& json) { answered = json; });

    struct Case {
        std::string cls, sig;
        bool found;
    };
    const Case cases[] = {
        {activity, kMessage, true},
        {"other/Activity", kMessage, false},
        {activity, "()V", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaSide::hasStaticMethod(c.cls, "SystemError", c.sig), c.found)
            << c.cls << c.sig;
        EXPECT_EQ(JavaSide::callStaticVoid(c.cls, "SystemError", c.sig, "{\"a\":1}"), c.found)
            << c.cls << c.sig;
        EXPECT_EQ(JavaSide::calls().back().found, c.found) << c.cls << c.sig;
    }
    EXPECT_TRUE(JavaSide::callStaticVoid(activity, "doTransaction", kMessage, "{}"));

    EXPECT_EQ(received, std::vector<std::string>{"SystemError {\"a\":1}"});
    EXPECT_EQ(answered, "{}") << "a registered method comes before the receiver";
}

TEST_F(JavaSideTest, AMethodMayUnregisterItselfWhileItRuns) {
    std::string seen;
    std::string capturedText(64, 'x');  // long enough to live on the heap inside the function
    JavaSide::registerVoid(activity, "ScheduleLocalNotificationNDK", kMessage,
                           [&seen, capturedText, this](const std::string& json) {
                               JavaSide::unregister(activity, "ScheduleLocalNotificationNDK",
                                                    kMessage);
                               seen = capturedText + json;
                           });
    EXPECT_TRUE(JavaSide::callStaticVoid(activity, "ScheduleLocalNotificationNDK", kMessage, "!"));
    EXPECT_EQ(seen, std::string(64, 'x') + "!");
    EXPECT_FALSE(JavaSide::hasStaticMethod(activity, "ScheduleLocalNotificationNDK", kMessage));
}

TEST_F(JavaSideTest, IncomingMessagesRunOnlyInTheMainLoop) {
    std::vector<std::string> handled;
    JavaSide::setNativeMessageHandler([&](const std::string& text) { handled.push_back(text); });

    std::thread javaThread([] {
        JavaSide::nativeEntry("{\"from\":\"java\"}");
        JavaSide::nativeEntry(nullptr);
    });
    javaThread.join();
    JavaSide::nativeEntry("{\"from\":\"main\"}");
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(MainLoopQueue::pending(), 2u);

    MainLoopQueue::drain();
    EXPECT_EQ(handled, (std::vector<std::string>{"{\"from\":\"java\"}", "{\"from\":\"main\"}"}));
}

TEST_F(JavaSideTest, TheCallRecordIsARingOfTheLatestCalls) {
    for (size_t kept : {JavaSide::kDefaultCallsKept, size_t(3000)}) {
        SCOPED_TRACE(kept);
        JavaSide::clear();
        JavaSide::registerBool(activity, "isOnline", "()Z",
                               [](const std::string&) { return true; });
        if (kept != JavaSide::kDefaultCallsKept) JavaSide::setCallsKept(kept);
        const size_t calls = 10 * kept + 1;
        for (size_t i = 0; i < calls; ++i)
            JavaSide::callStaticBool(activity, "isOnline", "()Z", std::to_string(i));
        ASSERT_GE(JavaSide::calls().size(), kept);
        EXPECT_LE(JavaSide::calls().size(), 2 * kept);
        EXPECT_EQ(JavaSide::calls().back().arg, std::to_string(calls - 1));
    }
    // Clearing goes back to the small default.
    JavaSide::clear();
    JavaSide::registerBool(activity, "isOnline", "()Z", [](const std::string&) { return true; });
    for (size_t i = 0; i < 5000; ++i) JavaSide::callStaticBool(activity, "isOnline", "()Z");
    EXPECT_LE(JavaSide::calls().size(), 2 * JavaSide::kDefaultCallsKept);
}

// However often it is read, the record holds what a plain ring of the same calls holds.
TEST_F(JavaSideTest, TheRecordReadNowAndThenHoldsWhatAPlainRingHolds) {
    struct Call {
        std::string cls, name, sig;
    };
    const Call kinds[] = {{activity, "isOnline", "()Z"},
                          {"other/Activity", "getCountryName", "()Ljava/lang/String;"},
                          {activity, "currentNetworkStatus", "()Z"}};
    auto lines = [](const std::vector<JavaCall>& calls) {
        std::vector<std::string> out;
        for (const JavaCall& c : calls)
            out.push_back(c.cls + " " + c.name + " " + c.sig + " " + c.arg +
                          (c.found ? " +" : " -"));
        return out;
    };
    for (int readEvery : {1, 3, 7, 1000}) {
        SCOPED_TRACE(readEvery);
        JavaSide::clear();
        JavaSide::registerBool(activity, "isOnline", "()Z",
                               [](const std::string&) { return true; });
        size_t kept = 4;
        JavaSide::setCallsKept(kept);
        std::vector<JavaCall> plain;
        for (int i = 0; i < 60; ++i) {
            const Call& kind = kinds[i % 3];
            // Short arguments and ones too long to sit in a text's own room.
            const std::string arg =
                (i % 4 == 0 ? std::string(40, 'x') : std::string()) + std::to_string(i);
            const bool found = JavaSide::callStaticBool(kind.cls, kind.name, kind.sig, arg);
            appendBounded(plain, JavaCall{kind.cls, kind.name, kind.sig, arg, found}, kept);
            if (i == 30) JavaSide::setCallsKept(kept = 6);
            if (i % readEvery == 0) {
                ASSERT_EQ(lines(JavaSide::calls()), lines(plain)) << i;
            }
        }
        EXPECT_EQ(lines(JavaSide::calls()), lines(plain));
        JavaSide::clearCalls();
        JavaSide::callStaticBool(activity, "isOnline", "()Z");
        EXPECT_EQ(lines(JavaSide::calls()),
                  (std::vector<std::string>{activity + " isOnline ()Z  +"}));
    }
}

namespace {

// What a script of bool calls answers, records and logs, each step a change between calls.
std::vector<std::string> keptCallScript(bool kept) {
    JavaSide::clear();
    Log::clear();
    JavaSide::setKeptCallsUsed(kept);
    JavaSide::setCallsKept(4);
    const std::string activity = JavaSide::mainActivityClass();
    JavaSide::KeptBoolCall status("currentNetworkStatus", "()Z");
    int answers = 0;
    const std::vector<std::function<void()>> steps = {
        [] {},
        [&] {
            JavaSide::registerBool(activity, "currentNetworkStatus", "()Z",
                                   [&](const std::string& arg) { return arg.empty(); });
        },
        [&] {
            JavaSide::registerBool(activity, "currentNetworkStatus", "()Z",
                                   [&](const std::string&) { return ++answers % 2 == 0; });
        },
        // Another result kind under the same key.
        [&] {
            JavaSide::registerVoid(activity, "currentNetworkStatus", "()Z",
                                   [](const std::string&) {});
        },
        [&] { JavaSide::setMainActivityClass("other/Activity"); },
        [&] {
            JavaSide::registerBool("other/Activity", "currentNetworkStatus", "()Z",
                                   [](const std::string&) {
                                       // Gone while it runs: the call must still finish.
                                       JavaSide::unregister("other/Activity",
                                                            "currentNetworkStatus", "()Z");
                                       return true;
                                   });
        },
        [&] { JavaSide::setMainActivityClass(activity); },
        [&] { JavaSide::unregister(activity, "currentNetworkStatus", "()Z"); },
        [] { JavaSide::setMessageReceiver([](const std::string&, const std::string&) {}); },
        [] { JavaSide::clear(); },
    };
    std::vector<std::string> seen;
    for (const std::function<void()>& step : steps) {
        step();
        for (int i = 0; i < 3; ++i) {
            std::string line = status.call() ? "true" : "false";
            for (const JavaCall& c : JavaSide::calls())
                line += " | " + c.cls + ' ' + c.name + ' ' + c.sig + " [" + c.arg + "] " +
                        (c.found ? "found" : "missing");
            for (const std::string& l : Log::lines()) line += " | " + l;
            seen.push_back(line);
        }
    }
    JavaSide::setMainActivityClass(activity);
    JavaSide::setKeptCallsUsed(true);
    JavaSide::clear();
    return seen;
}

}  // namespace

TEST_F(JavaSideTest, AKeptCallAnswersRecordsAndLogsAsAPlainOne) {
    const std::vector<std::string> plain = keptCallScript(false);
    const std::vector<std::string> kept = keptCallScript(true);
    ASSERT_EQ(plain.size(), kept.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], kept[i]) << "call " << i;
    // The script reaches the answers, both kinds of miss and the ring's end.
    EXPECT_EQ(plain[3].substr(0, 4), "true");
    EXPECT_NE(plain[0].find("not found in"), std::string::npos);
    EXPECT_NE(plain.back().find("found"), std::string::npos);
}
