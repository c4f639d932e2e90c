/*
 * Pins down the engine's clock: calendar conversion in both directions, the epoch time in a zone,
 * and a steady count of microseconds. Frames move both times through Clock::advance, and the tests
 * check that fractions of a microsecond are carried rather than dropped. Setting either time,
 * reading with a step and passing time without frames are covered too. The clock is static state
 * shared by the tests, so the fixture resets it before each one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Clock.h"

using namespace engine;

namespace {

constexpr int64_t kStart = 1767225600;  // 2026-01-01 00:00:00 UTC

class ClockTest : public ::testing::Test {
  protected:
    // After the reset the epoch stands at kStart. MakeTimeCarriesOutOfRangeFields also relies on
    // the zone offset being zero, since it sets none.
    void SetUp() override { Clock::reset(); }
};

// Weekday counts from Sunday as 0 and yearDay from 0: the epoch's first day, a Thursday, reads 4
// and 0.
struct Reading {
    int64_t epoch;
    int offset;
    LocalTime local;  // year, month, day, hour, minute, second, weekday, yearDay
};

// The rows sit on edges. Epoch -1 must round down to the day before, not toward zero. 2000 is a
// leap year and 2100 is not, so 28 February 2100 is followed by 1 March. Offsets move the date as
// well: kStart at five hours west is still 19:00 on 31 December.
const Reading kReadings[] = {
    {0, 0, {1970, 1, 1, 0, 0, 0, 4, 0}},
    {-1, 0, {1969, 12, 31, 23, 59, 59, 3, 364}},
    {951782400, 0, {2000, 2, 29, 0, 0, 0, 2, 59}},
    {1704067199, 0, {2023, 12, 31, 23, 59, 59, 0, 364}},
    {1709210096, 0, {2024, 2, 29, 12, 34, 56, 4, 59}},
    {1735689599, 0, {2024, 12, 31, 23, 59, 59, 2, 365}},
    {kStart, 0, {2026, 1, 1, 0, 0, 0, 4, 0}},
    {kStart, -5 * 3600, {2025, 12, 31, 19, 0, 0, 3, 364}},
    {1767211200, 5 * 3600 + 1800, {2026, 1, 1, 1, 30, 0, 4, 0}},
    {4107542399, 0, {2100, 2, 28, 23, 59, 59, 0, 58}},
    {4107542400, 0, {2100, 3, 1, 0, 0, 0, 1, 59}},
};

void expectSame(const LocalTime& got, const LocalTime& want, int64_t epoch) {
    EXPECT_EQ(got.year, want.year) << epoch;
    EXPECT_EQ(got.month, want.month) << epoch;
    EXPECT_EQ(got.day, want.day) << epoch;
    EXPECT_EQ(got.hour, want.hour) << epoch;
    EXPECT_EQ(got.minute, want.minute) << epoch;
    EXPECT_EQ(got.second, want.second) << epoch;
    EXPECT_EQ(got.weekday, want.weekday) << epoch;
    EXPECT_EQ(got.yearDay, want.yearDay) << epoch;
}

}  // namespace

TEST_F(ClockTest, LocalTimeReadsTheCalendarInTheZone) {
    for (const Reading& r : kReadings) {
        // The offset has to be set before both conversions, because makeTime reads the fields as
        // local time in the same zone.
        Clock::setTimeZoneOffset(r.offset);
        expectSame(Clock::localTime(r.epoch), r.local, r.epoch);
        EXPECT_EQ(Clock::makeTime(r.local), r.epoch) << "round trip of " << r.epoch;
    }
}

TEST_F(ClockTest, MakeTimeCarriesOutOfRangeFields) {
    struct Case {
        LocalTime local;
        int64_t epoch;
    };
    // Fields outside their range carry into the next larger one. Month 13 of 2025 is January 2026,
    // day 0 is the last day of the month before, and month -11 of 2026 goes back twelve months
    // from January to January 2025.
    const Case cases[] = {
        {{2025, 13, 1, 0, 0, 0}, kStart},
        {{2026, 0, 31, 0, 0, 0}, kStart - 86400},
        {{2026, 1, 0, 0, 0, 0}, kStart - 86400},
        {{2025, 12, 31, 24, 0, 0}, kStart},
        {{2026, 1, 1, 0, 0, -1}, kStart - 1},
        {{2026, 1, 1, 0, 90, 0}, kStart + 5400},
        {{2024, 2, 30, 0, 0, 0}, 1709251200},             // 2024-03-01
        {{2026, -11, 1, 0, 0, 0}, kStart - 365 * 86400},  // 2025-01-01
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clock::makeTime(c.local), c.epoch)
            << c.local.year << "-" << c.local.month << "-" << c.local.day << " " << c.local.hour
            << ":" << c.local.minute << ":" << c.local.second;
    }
}

TEST_F(ClockTest, NowFollowsTheEpochAndTheZone) {
    Clock::setEpoch(kStart + 18 * 3600 + 5 * 60 + 7);
    // 18:05:07 UTC less five hours is 13:05:07, still on the first of the month.
    Clock::setTimeZoneOffset(-5 * 3600);
    EXPECT_EQ(Clock::time(), kStart + 18 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(Clock::secondsOfDay(), 13 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(Clock::localTime().day, 1);
}

TEST_F(ClockTest, FramesAddUpToWholeSecondsWithoutDrift) {
    // None of these frame times is a whole number of microseconds.
    for (int rate : {7, 24, 60, 144}) {
        Clock::reset();
        for (int second = 1; second <= 1000; ++second) {
            // Cutting a 1/60 s frame to 16666 microseconds would lose 40 of them a second, and the
            // exact comparisons below would fail within the first second.
            for (int frame = 0; frame < rate; ++frame) Clock::advance(1.0 / rate);
            ASSERT_EQ(Clock::time(), kStart + second) << rate << " frames a second";
            ASSERT_EQ(Clock::steadyMicros(), int64_t{second} * 1000000) << rate << " a second";
        }
    }
}

// One clock set between frames holds another part of a microsecond than the other: each adds
// its own, with no drift, and both are whole microseconds again once both are set.
TEST_F(ClockTest, ClocksSetApartEachAddTheirOwnFraction) {
    const struct {
        const char* name;
        int framesBefore;  // of 1/60 s, before the set
        bool setSteady;    // or the epoch
    } cases[] = {{"steady after one frame", 1, true},
                 {"steady after two frames", 2, true},
                 {"epoch after one frame", 1, false},
                 {"epoch after two frames", 2, false}};
    for (const auto& c : cases) {
        Clock::reset();
        for (int i = 0; i < c.framesBefore; ++i) Clock::advance(1.0 / 60);
        if (c.setSteady)
            Clock::setSteadyMicros(0);
        else
            Clock::setEpoch(kStart);
        for (int second = 1; second <= 3; ++second) {
            for (int i = 0; i < 60; ++i) Clock::advance(1.0 / 60);
            // The one set counts whole seconds; the other a part of a frame more.
            const int64_t steady = Clock::steadyMicros();
            const double epoch = Clock::epochSeconds() - double(kStart);
            if (c.setSteady) {
                // The clock that was set starts from a whole microsecond, so 60 frames bring it to
                // exactly one second. The other keeps its lead of one or two frames.
                EXPECT_EQ(steady, second * 1000000) << c.name;
                EXPECT_NEAR(epoch, second + c.framesBefore / 60.0, 1e-6) << c.name;
            } else {
                EXPECT_EQ(Clock::time(), kStart + second) << c.name;
                EXPECT_NEAR(epoch, second, 1e-6) << c.name;
                // Steady time is read in whole microseconds, so a lead of 16666.67 can be off by a
                // part of one.
                EXPECT_NEAR(double(steady), (second + c.framesBefore / 60.0) * 1e6, 1.0)
                    << c.name;
            }
        }
        Clock::setSteadyMicros(0);
        Clock::setEpoch(kStart);
        for (int i = 0; i < 60; ++i) Clock::advance(1.0 / 60);
        EXPECT_EQ(Clock::steadyMicros(), 1000000) << c.name;
        EXPECT_EQ(Clock::time(), kStart + 1) << c.name;
        EXPECT_DOUBLE_EQ(Clock::epochSeconds(), double(kStart + 1)) << c.name;
    }
}

// The step is added before the value is returned: 100 reads as 600, then 1100. Advancing by 1000
// makes 2100, and the next read adds 500 to give 2600.
TEST_F(ClockTest, SteadyClockMovesOnReadOnlyWithAStep) {
    Clock::setSteadyMicros(100);
    EXPECT_EQ(Clock::steadyMicros(), 100);
    EXPECT_EQ(Clock::steadyMicros(), 100);

    Clock::setSteadyStepPerRead(500);
    EXPECT_EQ(Clock::steadyMicros(), 600);
    EXPECT_EQ(Clock::steadyMicros(), 1100);
    Clock::advance(0.001);
    EXPECT_EQ(Clock::steadyMicros(), 2600);
    EXPECT_EQ(Clock::time(), kStart) << "reads move only the steady clock";
}

TEST_F(ClockTest, TimeInTheBackgroundMovesBothClocks) {
    Clock::setSteadyMicros(7);
    // A quarter of a second is exact in binary, so epochSeconds can be compared closely, while
    // time() drops it. Steady time gains 3600250000 on top of the 7 it was set to.
    Clock::passTimeWithoutFrames(3600.25);
    EXPECT_EQ(Clock::time(), kStart + 3600);
    EXPECT_DOUBLE_EQ(Clock::epochSeconds(), kStart + 3600.25);
    EXPECT_EQ(Clock::steadyMicros(), 3600250007);
}
