#pragma once

#include <cstdint>

#include "engine/ExactSums.h"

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

    // Main loop: moves both clocks by the frame's time. Inline, as every frame calls it.
    static void advance(double seconds) {
        State& s = s_state;
        // Both set to whole microseconds and moved by the same times, the two nearly always
        // share their fraction, and so each step.
        if (s.shared) {
            s.epoch.whole += s.steady.add(seconds);
            s.epoch.fraction = s.steady.fraction;
            return;
        }
        advanceApart(seconds);
    }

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

  private:
    // Whole microseconds plus the part of one not yet reached, so that many small steps
    // (1/60 s does not divide a microsecond evenly) add up without drift.
    struct MicroCounter {
        int64_t whole = 0;
        double fraction = 0.0;

        void set(int64_t micros) {
            whole = micros;
            fraction = 0.0;
        }

        // The whole microseconds it moved by.
        int64_t add(double seconds) {
            double total = fraction + seconds * 1e6;
            // The tolerance absorbs the rounding of the double sum, far below a microsecond.
            const double reached = total + 1e-3;
            int64_t step = 0;
            double stepMicros = 0;
            // From 0 up to 2^52, where every double is an integer, the bits order as the values
            // do (a sum with the tolerance is never -0): there the floor is the truncation.
            constexpr uint64_t kExactIntegersBits = 0x4330000000000000;  // 2^52
            if (exact_sums::bitsOf(reached) < kExactIntegersBits) {
                step = static_cast<int64_t>(reached);
                stepMicros = static_cast<double>(step);
            } else {
                stepMicros = floorOfAny(reached);
                step = static_cast<int64_t>(stepMicros);
            }
            whole += step;
            fraction = total - stepMicros;
            return step;
        }
    };
    struct State {
        MicroCounter epoch;
        MicroCounter steady;
        int64_t stepPerRead = 0;
        int offset = 0;
        bool started = false;
        // Started, and the two fractions have the same bits.
        bool shared = false;
    };

    static double floorOfAny(double x);
    static void advanceApart(double seconds);
    // After either counter was set.
    static void noteFractions() {
        s_state.shared = s_state.started &&
                         exact_sums::sameBits(s_state.epoch.fraction, s_state.steady.fraction);
    }
    static State& configured() {
        s_state.started = true;
        return s_state;
    }
    static State& state() {
        if (!s_state.started) useRealTimeStart();
        return s_state;
    }

    static State s_state;
};

inline Clock::State Clock::s_state;

}  // namespace engine
