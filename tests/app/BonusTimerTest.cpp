/*
 * Checks the bonus countdowns by seeding the saved record, logging in, moving time on and reading
 * back texts and flags. Time moves in two ways: advance runs the scheduler's ticks, while
 * backgroundTimerHandler applies a pause in one go. The timer, the saved record and the user data
 * are singletons, so the fixture destroys them around each test, and tests that loop over cases
 * also do so between cases where old state would leak. Expected texts are written out literally or
 * built with the timer's own 24-hour formatter.
 */
#include "app/BonusTimer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/Clock.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "tests/support/EngineTest.h"

namespace {

// The rollover tests look for the popup by this tag to see whether it has been removed.
const int kDailyChallengePopupTag = 2616;

class BonusTimerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        destroySingletons();
    }
    void TearDown() override {
        // The singletons go while the engine is still up, the reverse of the order in SetUp.
        destroySingletons();
        EngineTest::TearDown();
    }
    static void destroySingletons() {
        BonusTimer::destroyInstance();
        QMUserDefault::destroyInstance();
        userDataInfo::destroyInstance();
        JXDailyChallenge::destroyInstance();
    }

    // What the login reply leaves in the record before it starts the countdowns.
    static BonusTimer* login(const std::map<std::string, std::string>& record) {
        // Keys that are not named keep their earlier text, so a login with an empty map reads the
        // record as it stands.
        for (const auto& [key, text] : record) {
            QMUserDefault::getInstance()->setStringForKey(key.c_str(), text);
        }
        // Must follow the writes, since this is where the countdowns take their values from the
        // record.
        BonusTimer::getInstance()->initiateVariables();
        return BonusTimer::getInstance();
    }

    // A layer of the scene with the tag, holding the daily-challenge popup.
    static engine::Layer* openDailyChallenges(engine::Scene* scene, int layerTag) {
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer, 0, layerTag);
        DaliyChallenge* popup = DaliyChallenge::create();
        layer->addChild(popup, 0, kDailyChallengePopupTag);
        return layer;
    }

    static BonusTimer* timer() { return BonusTimer::getInstance(); }
};

}  // namespace

// The hourly text drops whole hours, so 4000 seconds leave 400, shown as "06:40", while the
// 24-hour text lets hours grow past two digits. Negative seconds are padded like any value below
// ten, hence "0-5".
TEST_F(BonusTimerTest, CountdownTexts) {
    enum Kind { Hourly, Clock24 };
    struct Case {
        Kind kind;
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {Hourly, 125, "02:05"},         {Hourly, 4000, "06:40"},      {Hourly, 3600, "00:00"},
        {Hourly, 0, "00:00"},           {Hourly, 3599, "59:59"},      {Hourly, -5, "00:0-5"},
        {Clock24, 90061, "25:01:01"},   {Clock24, 0, "00:00:00"},     {Clock24, 86399, "23:59:59"},
        {Clock24, 360000, "100:00:00"}, {Clock24, 36610, "10:10:10"}, {Clock24, -5, "00:00:0-5"},
    };
    for (const Case& c : cases) {
        if (c.kind == Hourly) {
            timer()->setTime("bonus_hour", c.seconds);
            EXPECT_EQ(timer()->updateTimeForHourlyBonus(), c.text) << c.seconds;
            // The bonus is ready at zero and below, not only at exactly zero.
            EXPECT_EQ(timer()->getHaveHourBonus(), c.seconds <= 0) << c.seconds;
        } else {
            EXPECT_EQ(timer()->getTimeAccToTwentyFourHours(7, c.seconds), c.text) << c.seconds;
        }
    }
}

TEST_F(BonusTimerTest, OfferTimeLeftRunsToTheEndOfTheLocalDay) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    // Each field is taken from 23:59:59 separately: 13:05:09 leaves 10, 54 and 50. The last second
    // of the day therefore reads zero.
    const Case cases[] = {
        {13, 5, 9, "10:54:50"},
        {20, 58, 30, "03:01:29"},
        {0, 0, 0, "23:59:59"},
        {23, 59, 59, "00:00:00"},
    };
    for (const Case& c : cases) {
        // Only the time of day is replaced, so the date stays that of the test clock.
        engine::LocalTime local = engine::Clock::localTime();
        local.hour = c.hour;
        local.minute = c.minute;
        local.second = c.second;
        engine::Clock::setEpoch(engine::Clock::makeTime(local));
        EXPECT_EQ(timer()->getLeftTimeOfferExprieIAP(), c.text) << c.hour << ":" << c.minute;
    }
    EXPECT_EQ(timer()->updateTimeForDealNoDeal(), "");
}

// The two readers disagree on text that is not a plain number. Login takes the leading signed
// number, so "90061abc" counts as 90061. getTime multiplies by ten and adds for every character: "
// -7" gives -16, then -163, then -1623.
TEST_F(BonusTimerTest, LoginReadsSignedTextWhileGetTimeReadsDigitByDigit) {
    struct Case {
        const char* stored;  // nullptr: no such key
        const char* dailyText;
        bool ready;
        int64_t getTime;
    };
    const Case cases[] = {
        {"90061", "25:01:01", false, 90061},
        // Each character counts as its code minus that of "0": 'a' is 49, ' ' is -16.
        {"90061abc", "25:01:01", false, 90066451},
        {" -7", "00:00:0-7", true, -1623},
        {"abc", "00:00:00", true, 5451},
        {nullptr, "00:00:00", true, 0},
    };
    for (const Case& c : cases) {
        // Both go, so the case without a key does not find the text stored by the case before it.
        QMUserDefault::destroyInstance();
        BonusTimer::destroyInstance();
        std::map<std::string, std::string> record;
        if (c.stored) record["bonus_day"] = c.stored;
        login(record);
        EXPECT_EQ(timer()->getHaveDailyBonus(), c.ready) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(timer()->updateTimeForDaliyBonus(), c.dailyText);
        EXPECT_EQ(timer()->getTime("bonus_day"), c.getTime) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(BonusTimerTest, OneTickPerSecondEvenAfterASecondLogin) {
    login({{"bonus_hour", "125"}});
    // The second login finds 125 still stored and starts from it again. If it also added a second
    // tick, the countdown would end after 63 seconds, and the check at 124 would fail.
    login({});
    EXPECT_EQ(timer()->updateTimeForHourlyBonus(), "02:05");

    advance(124);
    EXPECT_FALSE(timer()->getHaveHourBonus());
    EXPECT_EQ(timer()->updateTimeForHourlyBonus(), "00:01");
    advance(1);
    EXPECT_TRUE(timer()->getHaveHourBonus());
    EXPECT_EQ(timer()->getTime("bonus_hour"), 125) << "the record keeps the login's value";
}

// Being away half a second from 10 leaves 9.5, which is cut to 9, and 0.4 seconds gives 9 as well.
// A pause longer than the countdown stops at 0, but a value that was already negative stays as it
// is.
TEST_F(BonusTimerTest, PauseCatchUpCutsTowardZero) {
    enum Countdown { Hour, Day, Buyer, Lotto, Deal };
    struct Case {
        Countdown countdown;
        int64_t start;
        float away;
        int64_t left;
        bool ready;  // the countdown's flag straight after the catch-up
    };
    const Case cases[] = {
        {Hour, 10, 0.5f, 9, false},    {Hour, 10, 0.4f, 9, false},
        {Hour, 3600, 7200, 0, true},   {Day, 86400, 3600.5f, 82799, false},
        {Buyer, 5, 5, 0, true},        {Lotto, 5, 10, 0, false},
        {Deal, 100, 30.5f, 69, false}, {Deal, 0, 30, 0, false},
        {Hour, -5, 10, -5, true},
    };
    // Indexed by Countdown, so the order must match the enum. Deal has no entry because its time
    // lives in the user data instead of the saved record.
    const char* const keys[] = {"bonus_hour", "bonus_day", "buyer_compensate_hour",
                                "mega_cash_ball_time"};
    for (const Case& c : cases) {
        destroySingletons();
        userDataInfo* user = userDataInfo::getInstance();
        // A full day for the challenges outlasts the longest pause in the table, so no rollover
        // interferes with the countdown under test.
        std::map<std::string, std::string> record{{"daily_challenge_time", "86400"}};
        if (c.countdown == Deal) {
            user->deal_remaining_seconds = c.start;
        } else {
            record[keys[c.countdown]] = std::to_string(c.start);
        }
        login(record);

        timer()->backgroundTimerHandler(c.away);

        // Taken before the switch, because asking for the lotto text sets the lotto flag and would
        // hide its state straight after the catch-up.
        const bool flags[] = {timer()->getHaveHourBonus(), timer()->getHaveDailyBonus(),
                              timer()->getHaveBuyerCompensateBonus(), timer()->getHaveLottoBonus()};
        switch (c.countdown) {
            case Hour:
                // Removing the first three characters, the hours and their colon, turns the
                // 24-hour text into the hourly form.
                EXPECT_EQ(timer()->updateTimeForHourlyBonus(),
                          timer()->getTimeAccToTwentyFourHours(0, c.left).substr(3));
                break;
            case Day:
                EXPECT_EQ(timer()->updateTimeForDaliyBonus(),
                          timer()->getTimeAccToTwentyFourHours(0, c.left));
                break;
            case Buyer:
                EXPECT_EQ(timer()->updateTimeForBuyerCompensateBonus(),
                          timer()->getTimeAccToTwentyFourHours(0, c.left));
                break;
            case Lotto:
                EXPECT_EQ(timer()->updateTimeForLottoBonus(),
                          timer()->getTimeAccToTwentyFourHours(0, c.left));
                EXPECT_TRUE(timer()->getHaveLottoBonus()) << "set only when asked for the text";
                break;
            case Deal:
                EXPECT_EQ(user->deal_remaining_seconds, c.left);
                // A deal that was running leaves the reflush time at -1; with no deal it stays at
                // 0.
                EXPECT_EQ(user->deal_reflush_remaining_seconds, c.start >= 1 ? -1 : 0);
                break;
        }
        if (c.countdown != Deal) {
            EXPECT_EQ(flags[c.countdown], c.ready) << c.start << " " << c.away;
        }
    }
}

// A catch-up that reaches zero only raises the flag. The following tick clears it, removes the
// popup and starts a new 24 hours. Both layer tags are tried, since the popup can hang under
// either.
TEST_F(BonusTimerTest, DailyChallengesRollOverOnTheTickAfterReachingZero) {
    engine::Scene* scene = runScene();
    for (int layerTag : {1101, 1102}) {
        BonusTimer::destroyInstance();
        QMUserDefault::destroyInstance();
        // Drops the previous round's layer, so the popup is looked for only under the tag being
        // tried.
        scene->removeAllChildren();
        engine::Layer* layer = openDailyChallenges(scene, layerTag);
        login({{"daily_challenge_time", "3"}});

        timer()->backgroundTimerHandler(10);
        EXPECT_TRUE(timer()->getHaveDaliyChanllengeEnd()) << layerTag;
        EXPECT_NE(layer->getChildByTag(kDailyChallengePopupTag), nullptr) << layerTag;

        // The tick that renews the countdown does not also lower it, so the text reads exactly 24
        // hours.
        advance(1);
        EXPECT_FALSE(timer()->getHaveDaliyChanllengeEnd()) << layerTag;
        EXPECT_EQ(layer->getChildByTag(kDailyChallengePopupTag), nullptr) << layerTag;
        EXPECT_EQ(timer()->updateTimeForDaliyChanllenge(), "24:00:00") << layerTag;
        EXPECT_EQ(timer()->getTime("daily_challenge_time"), 3) << "renewed in memory only";
    }
}

TEST_F(BonusTimerTest, NothingCountsOrRollsOverBeforeTheFirstLogin) {
    engine::Layer* layer = openDailyChallenges(runScene(), 1101);
    userDataInfo::getInstance()->deal_remaining_seconds = 100;

    // Neither a pause nor ticks may touch anything yet: the deal keeps its 100 seconds, and the
    // popup stays although no challenge time is stored.
    timer()->backgroundTimerHandler(10);
    advance(2);
    EXPECT_NE(layer->getChildByTag(kDailyChallengePopupTag), nullptr);
    EXPECT_EQ(userDataInfo::getInstance()->deal_remaining_seconds, 100);
    EXPECT_FALSE(timer()->getHaveHourBonus());
    EXPECT_FALSE(timer()->getHaveDailyBonus());
    EXPECT_FALSE(timer()->getHaveDaliyChanllengeEnd());
    EXPECT_FALSE(timer()->getHaveBuyerCompensateBonus());
    EXPECT_FALSE(timer()->getHaveLottoBonus());
    EXPECT_EQ(timer()->getPrecentDailyBonus(), 0.0f);
    EXPECT_FALSE(director()->getScheduler()->isScheduled("manageTimePerSecond", timer()));

    // With no stored time the challenges are already at zero, so the popup goes without a further
    // tick, unlike a countdown that reaches zero during the pause. The deal loses the 10 seconds
    // away.
    login({});
    timer()->backgroundTimerHandler(10);
    EXPECT_EQ(layer->getChildByTag(kDailyChallengePopupTag), nullptr)
        << "an empty record means the challenges are due";
    EXPECT_EQ(userDataInfo::getInstance()->deal_remaining_seconds, 90);
}

TEST_F(BonusTimerTest, DailyPercentIsTheShareOfTheChallengePeriodGone) {
    struct Case {
        int64_t left;
        float percent;
    };
    // Below a full period the percent is the part gone: 43200 left of 86400 gives 50, and -86400
    // gives 200. From a full period up it is the period over the time left: 86400 gives 100 and
    // 172800 gives 50.
    const Case cases[] = {
        {0, 100},     {43200, 50},  {86399, float(100.0 / 86400)},
        {86400, 100}, {172800, 50}, {-86400, 200},
    };
    for (const Case& c : cases) {
        timer()->setTime("daily_challenge_time", c.left);
        timer()->updateTimeForDaliyChanllenge();
        EXPECT_FLOAT_EQ(timer()->getPrecentDailyBonus(), c.percent) << c.left;
    }
}
