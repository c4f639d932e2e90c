/*
 * Keeps an epoch counter and a steady counter in one shared state and converts epoch seconds to
 * and from calendar fields by way of a day count. Readers fetch the state through a call that
 * starts it from real time if nothing has configured it yet. Setters mark it started, then recheck
 * whether the two fractions match, since that decides which path the next advance takes.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>


namespace engine {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDefaultEpoch = 1767225600;

// Integer division truncates toward zero, which is wrong before 1970: -1 / 86400 gives 0, while
// the floor gives day -1.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, any month.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Month 14 of 2025 carries one year and becomes February 2026; month 0 becomes December of the
    // year before.
    int64_t carry = floorDiv(month - 1, 12);
    year += carry;
    month -= carry * 12;
    // Counting years from March puts the leap day last, in 400-year eras of 146097 days.
    if (month <= 2) --year;
    int64_t era = floorDiv(year, 400);
    int64_t yearOfEra = year - era * 400;
    int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    // Month lengths from March on follow this formula: April, shifted month 1, starts at (153 + 2)
    // / 5 = 31. The day is not limited, so an excess runs into later months.
    int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int64_t days, LocalTime& out) {
    days += 719468;
    int64_t era = floorDiv(days, 146097);
    int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365: day 1460, a 29 February, gives 1459 / 365 =
    // 3, not year 4.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    out.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year counted from March, so they belong to the next calendar
    // year.
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
}

}  // namespace

int64_t Clock::time() {
    return floorDiv(state().epoch.whole, kMicrosPerSecond);
}

double Clock::epochSeconds() {
    return static_cast<double>(state().epoch.whole) / static_cast<double>(kMicrosPerSecond);
}

LocalTime Clock::localTime() {
    return localTime(time());
}

LocalTime Clock::localTime(int64_t epoch) {
    // With offset 0, epoch -1 splits into day -1 and second 86399: 23:59:59 on 31 December 1969.
    int64_t local = epoch + state().offset;
    int64_t days = floorDiv(local, kSecondsPerDay);
    int64_t ofDay = floorMod(local, kSecondsPerDay);
    LocalTime out;
    civilFromDays(days, out);
    out.hour = static_cast<int>(ofDay / 3600);
    out.minute = static_cast<int>(ofDay / 60 % 60);
    out.second = static_cast<int>(ofDay % 60);
    // 1970-01-01 was a Thursday.
    out.weekday = static_cast<int>(floorMod(days + 4, 7));
    out.yearDay = static_cast<int>(days - daysFromCivil(out.year, 1, 1));
    return out;
}

int64_t Clock::makeTime(const LocalTime& local) {
    int64_t days = daysFromCivil(local.year, local.month, 1) + local.day - 1;
    int64_t seconds = days * kSecondsPerDay + int64_t{local.hour} * 3600 +
                      int64_t{local.minute} * 60 + local.second;
    return seconds - state().offset;
}

int Clock::secondsOfDay() {
    LocalTime now = localTime();
    return now.hour * 3600 + now.minute * 60 + now.second;
}

int64_t Clock::steadyMicros() {
    State& s = state();
    // Only the whole part moves, so the fractions still match and the shared path stays valid.
    s.steady.whole += s.stepPerRead;
    return s.steady.whole;
}

double Clock::floorOfAny(double x) {
    return std::floor(x);
}

void Clock::advanceApart(double seconds) {
    State& s = state();
    // Fetching the state may just have started the clock and made the fractions equal; advance
    // then takes its shared path and does not come back here.
    if (s.shared) {
        advance(seconds);
        return;
    }
    s.epoch.add(seconds);
    s.steady.add(seconds);
    noteFractions();
}

void Clock::setEpoch(int64_t seconds) {
    // Setting clears this counter's fraction but not the steady one's, so the two may now differ.
    configured().epoch.set(seconds * kMicrosPerSecond);
    noteFractions();
}

void Clock::setTimeZoneOffset(int seconds) {
    configured().offset = seconds;
    noteFractions();
}

void Clock::setSteadyMicros(int64_t micros) {
    configured().steady.set(micros);
    noteFractions();
}

void Clock::setSteadyStepPerRead(int64_t micros) {
    configured().stepPerRead = micros;
    noteFractions();
}

void Clock::passTimeWithoutFrames(double seconds) {
    advance(seconds);
}

void Clock::reset() {
    State& s = configured();
    s.epoch.set(kDefaultEpoch * kMicrosPerSecond);
    s.steady.set(0);
    s.stepPerRead = 0;
    s.offset = 0;
    noteFractions();
}

void Clock::useRealTimeStart() {
    State& s = configured();
    auto real = std::chrono::system_clock::now();
    s.epoch.set(
        std::chrono::duration_cast<std::chrono::microseconds>(real.time_since_epoch()).count());
    // Done before the zone lookup, so a failed lookup, which keeps the previous offset, still
    // leaves the flag right.
    noteFractions();
    // The zone's offset is what the process's localtime adds to the epoch, read once.
    std::time_t now = std::chrono::system_clock::to_time_t(real);
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return;
    // Local fields are counted as if they were UTC, so the difference is the offset: two hours
    // ahead gives 7200.
    int64_t localSeconds =
        daysFromCivil(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday) * kSecondsPerDay +
        parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    s.offset = static_cast<int>(localSeconds - static_cast<int64_t>(now));
}

}  // namespace engine
