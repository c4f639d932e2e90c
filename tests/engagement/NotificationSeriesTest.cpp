/*
 * Checks the notification_series functions, which turn kind settings, texts and conditions into
 * lists of LocalNotification. No handler, server or clock is involved: the local time, the session
 * data and the function that picks a text are passed in, so each result follows from its
 * arguments. Settings and texts come from JSON through newKindFromSettings() and appendTexts(), or
 * are built directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/NotificationSeries.h"
#include "engine/JsonConvert.h"
#include "engine/Ref.h"

using notification_series::LocalNotification;
using notification_series::SpecialConditions;
using notification_series::Texts;

namespace {

// Owns the reference that newKindFromSettings() returns and releases it even when an ASSERT ends
// the test early. Null is allowed. Do not copy it, because each copy would release the same
// settings.
struct Kind {
    explicit Kind(NotificationFreqType* made) : settings(made) {}
    ~Kind() {
        if (settings) settings->release();
    }
    NotificationFreqType* settings;
};

Texts textsOf(const char* json) {
    Texts texts;
    notification_series::appendTexts(engine::JsonConvert::parseJsonText(json).asValueMap(), "list",
                                     texts);
    return texts;
}

// A pick that ignores the count and takes index 0, which exists in every non-empty list.
size_t first(size_t) {
    return 0;
}

engine::LocalTime at(int hour, int minute) {
    engine::LocalTime t;
    t.hour = hour;
    t.minute = minute;
    return t;
}

}  // namespace

TEST(NotificationSeries, KindSettingsNeedANonEmptyObjectAndReadMissingMembersAsZero) {
    EXPECT_EQ(notification_series::newKindFromSettings(engine::Value(), 105), nullptr);
    EXPECT_EQ(notification_series::newKindFromSettings(engine::Value("3"), 105), nullptr);
    EXPECT_EQ(notification_series::newKindFromSettings(engine::Value(engine::ValueMap()), 105),
              nullptr);
    // The gap is written as text and still read as the number 600. The type is the argument 107,
    // not a member of the JSON.
    Kind kind(notification_series::newKindFromSettings(
        engine::JsonConvert::parseJsonText("{\"frequency\":4,\"gap\":\"600\"}"), 107));
    ASSERT_NE(kind.settings, nullptr);
    EXPECT_EQ(kind.settings->getFrequency(), 4);
    EXPECT_EQ(kind.settings->getTimeGap(), 600);
    EXPECT_EQ(kind.settings->getSoundFrequency(), 0);
    EXPECT_EQ(kind.settings->getBadgeFrequency(), 0);
    EXPECT_EQ(kind.settings->getColorFrequency(), 0);
    EXPECT_EQ(kind.settings->getType(), 107);
}

TEST(NotificationSeries, TextsTakeEveryMemberAndANumberOfCoinsAsItsText) {
    // The coins come once as a number and once as text, and both end up as text. The second entry
    // has no imageTag, which reads as 0.
    Texts texts = textsOf(
        "{\"list\":[{\"title\":\"T\",\"message\":\"M\",\"is_sound\":1,\"coins\":2500,"
        "\"imageTag\":4},{\"title\":\"U\",\"coins\":\"10\"}]}");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.at(0)->getTitle(), "T");
    EXPECT_EQ(texts.at(0)->getMessage(), "M");
    EXPECT_EQ(texts.at(0)->getSoundEnabled(), 1);
    EXPECT_EQ(texts.at(0)->getCoins(), "2500");
    EXPECT_EQ(texts.at(0)->getImageTag(), 4);
    EXPECT_EQ(texts.at(1)->getCoins(), "10");
    EXPECT_EQ(texts.at(1)->getImageTag(), 0);
    // An object where the array should be gives no texts, just like a missing member.
    EXPECT_TRUE(textsOf("{\"list\":{}}").empty());
    EXPECT_TRUE(textsOf("{}").empty());
}

TEST(NotificationSeries, ASeriesSpacesItsNotificationsAndFlagsTheFirstOnes) {
    // The arguments are frequency, gap, sound, badge and color frequencies, then the type.
    NotificationFreqType kind(3, 7200, 1, 3, 0, 105);
    Texts texts = textsOf("{\"list\":[{\"title\":\"a\"},{\"title\":\"b\"},{\"title\":\"c\"}]}");
    std::vector<size_t> asked;
    const size_t picks[] = {2, 0, 2};
    // Records the count it is offered and returns the prepared indexes. A text may be drawn twice:
    // 2, 0, 2 gives the titles c, a, c. It must be asked exactly once per notification, as picks
    // has only three entries.
    auto pick = [&](size_t count) {
        asked.push_back(count);
        return picks[asked.size() - 1];
    };
    std::vector<LocalNotification> out = notification_series::series(kind, texts, 3600, pick);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(asked, (std::vector<size_t>{3, 3, 3}));
    const struct {
        int64_t fire;
        const char* id;
        const char* title;
        bool sound, badge;
    } rows[] = {{3600, "105_0", "c", true, true},
                {10800, "105_1", "a", false, true},
                {18000, "105_2", "c", false, true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].fireSeconds, rows[i].fire) << i;
        EXPECT_EQ(out[i].type, "105");
        EXPECT_EQ(out[i].identifier, rows[i].id);
        EXPECT_EQ(out[i].title, rows[i].title);
        EXPECT_EQ(out[i].sound, rows[i].sound) << i;
        EXPECT_EQ(out[i].badge, rows[i].badge) << i;
        EXPECT_FALSE(out[i].color);
    }
}

TEST(NotificationSeries, NoFrequencyOrNoTextsScheduleNothing) {
    Texts one = textsOf("{\"list\":[{\"title\":\"a\"}]}");
    // A frequency of zero, a negative one and an empty text list each give an empty series, not an
    // error.
    EXPECT_TRUE(
        notification_series::series(NotificationFreqType(0, 60, 0, 0, 0, 107), one, 86400, first)
            .empty());
    EXPECT_TRUE(
        notification_series::series(NotificationFreqType(-2, 60, 0, 0, 0, 107), one, 86400, first)
            .empty());
    EXPECT_TRUE(notification_series::series(NotificationFreqType(5, 60, 5, 5, 5, 107), Texts(),
                                            86400, first)
                    .empty());
}

TEST(NotificationSeries, ALongSeriesCountsItsDelaysBeyondThirtyTwoBits) {
    Texts one = textsOf("{\"list\":[{\"title\":\"a\"}]}");
    NotificationFreqType kind(3, 2000000000, 0, 0, 0, 107);
    std::vector<LocalNotification> out = notification_series::series(kind, one, 86400, first);
    ASSERT_EQ(out.size(), 3u);
    // The third delay is 86400 + 2 * 2000000000 = 4000086400. That is beyond the int32_t maximum
    // of 2147483647, so the gap must be multiplied in 64 bits.
    EXPECT_EQ(out[2].fireSeconds, 86400 + 4000000000LL);
}

TEST(NotificationSeries, TimedSeriesCountWholeHoursAndNeedThreeAhead) {
    // The delay is the difference of the hours alone: 16:59 counts as three hours before 19,
    // although only 2:01 remain. Below three the answer is -1. At 22:15 the target 10 gives a
    // negative difference, which is refused rather than carried over to the next day.
    const struct {
        int hour, minute, target;
        int64_t delay;
    } rows[] = {
        {16, 59, 19, 3 * 3600}, {17, 0, 19, -1},        {7, 30, 10, 3 * 3600}, {8, 0, 10, -1},
        {0, 0, 19, 19 * 3600},  {7, 30, 19, 12 * 3600}, {22, 15, 10, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(notification_series::timedFirstDelay(row.target, at(row.hour, row.minute)),
                  row.delay)
            << row.hour << ":" << row.minute << " for " << row.target;
    }
    Texts one = textsOf("{\"list\":[{\"title\":\"a\"}]}");
    NotificationFreqType kind(2, 1800, 0, 0, 0, 108);
    // The -1 from timedFirstDelay() must become an empty list here, never a notification with a
    // negative delay.
    EXPECT_TRUE(notification_series::timedSeries(kind, one, 19, at(17, 0), first).empty());
    std::vector<LocalNotification> out =
        notification_series::timedSeries(kind, one, 10, at(7, 30), first);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].identifier, "108_0");
    EXPECT_EQ(out[1].identifier, "108_1");
    EXPECT_EQ(out[1].fireSeconds, 3 * 3600 + 1800);
}

TEST(NotificationSeries, TheSpecialOneNeedsALowBalanceAndAFirstTimeOrADayAway) {
    Texts one = textsOf("{\"list\":[{\"title\":\"low\",\"coins\":\"10000\"}]}");
    NotificationFreqType kind(1, 0, 1, 0, 2, 106);
    // Two things must hold: at most 500 chips, and either no stored mark or at least 86400 seconds
    // away. So 86399 fails by one second, and 501 chips fail even after 90000. The delay is 60
    // seconds up to the second session and 300 from the third.
    const struct {
        int stored, away;
        double sessions;
        uint64_t chips;
        int64_t delay;  // -1: nothing
    } rows[] = {
        {0, 0, 1, 500, 60}, {0, 0, 1, 501, -1},  {1, 86399, 1, 0, -1},   {1, 86400, 1, 500, 60},
        {0, 0, 2, 500, 60}, {0, 0, 3, 500, 300}, {1, 90000, 7, 501, -1},
    };
    for (const auto& row : rows) {
        SpecialConditions conditions;
        conditions.specialKeyStored = row.stored;
        conditions.secondsSinceLastSession = row.away;
        conditions.sessionCount = row.sessions;
        conditions.chips = row.chips;
        std::vector<LocalNotification> out =
            notification_series::specialNotification(kind, one, conditions, first);
        if (row.delay < 0) {
            EXPECT_TRUE(out.empty()) << row.chips << " " << row.stored << " " << row.away;
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << row.chips << " " << row.stored << " " << row.away;
        EXPECT_EQ(out[0].fireSeconds, row.delay);
        EXPECT_EQ(out[0].identifier, "106_0");
        EXPECT_EQ(out[0].type, "106");
        // The kind has sound 1, badge 0 and color 2. For the first notification, any frequency
        // above zero turns its flag on.
        EXPECT_TRUE(out[0].sound);
        EXPECT_FALSE(out[0].badge);
        EXPECT_TRUE(out[0].color);
    }
    // 100 chips are well under the limit, so the balance is not what keeps these two results
    // empty.
    SpecialConditions due;
    due.chips = 100;
    EXPECT_TRUE(notification_series::specialNotification(NotificationFreqType(0, 0, 0, 0, 0, 106),
                                                         one, due, first)
                    .empty());
    EXPECT_TRUE(notification_series::specialNotification(kind, Texts(), due, first).empty());
}
