#pragma once

#include <cstdint>

namespace engine {

// A calendar reading in the player's local time, as the C library's localtime gives it.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday
    int yearDay = 0;  // 0 = 1 January
};

// The game's wall clock and steady clock. Both move only when the main loop advances them
// (or a test does), so a headless run sees the same times on every machine.
class Clock {
  public:
    // Epoch seconds, whole, as time(nullptr).
    static int64_t time();
    static double epochSeconds();
    static LocalTime localTime();
    static LocalTime localTime(int64_t epoch);
    // Inverse of localTime; out-of-range fields carry over as mktime does. Ignores weekday
    // and yearDay.
    static int64_t makeTime(const LocalTime& local);
    // Local time of day in seconds, 0 to 86399.
    static int secondsOfDay();
    // Whole microseconds; with a step per read set, each read first moves it by that step.
    static int64_t steadyMicros();

    // Main loop: moves both clocks by the frame's time.
    static void advance(double seconds);

    // Test setters. The first of them (or reset) ends the default real-time start.
    static void setEpoch(int64_t seconds);
    static void setTimeZoneOffset(int seconds);
    static void setSteadyMicros(int64_t micros);
    static void setSteadyStepPerRead(int64_t micros);
    // Time spent in the background: both clocks move, no frame runs.
    static void passTimeWithoutFrames(double seconds);
    // 2026-01-01 00:00:00 UTC, offset 0, steady 0, no step.
    static void reset();

    // Desktop host: the real time now and the process's own time zone.
    static void useRealTimeStart();
};

}  // namespace engine
