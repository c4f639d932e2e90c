/*
 * Checks two pieces of the desktop host that stand in for what a phone does: a trip to the
 * background given as text, and the push token reported by the Java side. The trip is parsed and
 * then asked with growing clock times whether it is due. The token test needs the engine's frame
 * loop, because the message is queued by the call and delivered by the next frame.
 */
#include "host/BackgroundTrip.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"
#include "host/DesktopJavaSide.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(BackgroundTrip, TakesAfterAndSecondsAndIsDueOnce) {
    struct Case {
        const char* text;
        bool good;
        double after, seconds;
    };
    // The text is a start and a length parted by one colon. The start may be 0, but the length
    // must be above 0, and trailing characters or "nan" are refused. A refusal also fills the
    // error text.
    const Case cases[] = {
        {"30:600", true, 30, 600},   {"0:1.5", true, 0, 1.5}, {"12.5:90", true, 12.5, 90},
        {"30", false, 0, 0},         {"30:0", false, 0, 0},   {":600", false, 0, 0},
        {"30:", false, 0, 0},        {"-1:60", false, 0, 0},  {"30:60s", false, 0, 0},
        {"30:60:90", false, 0, 0},   {"nan:60", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<host::BackgroundTrip> trip = host::BackgroundTrip::parse(c.text, error);
        ASSERT_EQ(trip.has_value(), c.good) << c.text;
        EXPECT_EQ(error.empty(), c.good) << c.text;
        if (!trip) continue;
        EXPECT_EQ(trip->after(), c.after);
        EXPECT_EQ(trip->seconds(), c.seconds);
    }
    std::string error;
    host::BackgroundTrip trip = *host::BackgroundTrip::parse("10:60", error);
    // The clock need not hit 10 exactly: the first time at or past it counts, and the trip is used
    // up by that answer.
    EXPECT_FALSE(trip.due(9.9));
    EXPECT_TRUE(trip.due(10.2));
    EXPECT_FALSE(trip.due(11));
}

class PushTokenTest : public testing_support::EngineTest {};

TEST_F(PushTokenTest, TheJavaSideReportsOneTokenPerInstallNextFrame) {
    std::string delivered;
    engine::JavaSide::setNativeMessageHandler([&](const std::string& text) { delivered = text; });
    // The token is derived from this id, so one install keeps its token while ids differing in the
    // last digit get different ones.
    engine::UserDefault::getInstance()->setStringForKey("unique_id", "0123abcd");
    host::DesktopJavaSide::reportPushToken();
    EXPECT_TRUE(delivered.empty());
    frame();
    engine::Value message = engine::JsonConvert::parseJsonText(delivered);
    ASSERT_TRUE(message.isMap()) << delivered;
    const engine::ValueMap& map = message.asValueMap();
    EXPECT_EQ(map.at("calling_method_name").asString(), "updateUserInformationOnServer");
    const std::string token =
        map.at("calling_method_params").asValueMap().at("device_token").asString();
    EXPECT_EQ(token, host::DesktopJavaSide::pushTokenOf("0123abcd"));
    EXPECT_GT(token.size(), 60u);
    EXPECT_NE(token, host::DesktopJavaSide::pushTokenOf("0123abce"));
    // The handler refers to a local string, so it must be removed before the test returns.
    engine::JavaSide::setNativeMessageHandler(nullptr);
}

}  // namespace
