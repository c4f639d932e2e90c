#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engagement/NotificationFreqType.h"
#include "engagement/NotificationModel.h"
#include "engine/Clock.h"
#include "engine/RefVector.h"
#include "engine/Value.h"

// What the local notifications schedule, without the Java side or the device: a kind's
// settings and texts in, the requests out, so that a test or a tool sees every one.
namespace notification_series {

using Texts = engine::RefVector<NotificationModel>;
// Answers an index in [0, count); count is at least 1.
using TextPick = std::function<size_t(size_t count)>;

// One notification as the Java side is asked to schedule it.
struct LocalNotification {
    int64_t fireSeconds = 0;  // from now
    std::string type;         // the kind id as text
    std::string identifier;
    std::string title;
    std::string message;
    std::string coins;
    int imageTag = 0;
    bool sound = false;
    bool color = false;
    bool badge = false;
};

// ----- Reading the server's settings and texts -----

// A kind's settings from its object in the app settings; null (nothing to schedule) when
// the value is not an object or an empty one. The caller owns the reference.
NotificationFreqType* newKindFromSettings(const engine::Value& settings, int type);
// Appends one text per element of the member's array; anything else appends nothing.
void appendTexts(const engine::ValueMap& file, const std::string& member, Texts& texts);

// ----- The series -----

// The first delays of the hourly and the daily series, in seconds.
constexpr int64_t kHourlyFirstDelay = 3600;
constexpr int64_t kDailyFirstDelay = 86400;

// frequency notifications, the i-th after firstDelay + i x timeGap seconds, each with a
// text picked at random; the first soundFrequency (badge, colour) carry a sound.
std::vector<LocalNotification> series(const NotificationFreqType& kind, const Texts& texts,
                                      int64_t firstDelay, const TextPick& pick);
// Seconds to the first of the series at targetHour today, counted in whole hours from the
// hour now; -1 when that hour is less than three hours ahead.
int64_t timedFirstDelay(int targetHour, const engine::LocalTime& now);
// The timed series at targetHour (19 or 10), none when it is too close or past.
std::vector<LocalNotification> timedSeries(const NotificationFreqType& kind, const Texts& texts,
                                           int targetHour, const engine::LocalTime& now,
                                           const TextPick& pick);

// What decides the low-balance notification.
struct SpecialConditions {
    int specialKeyStored = 0;  // the device's "one was scheduled already" mark
    int secondsSinceLastSession = 0;
    double sessionCount = 0;
    uint64_t chips = 0;
};
// A first one on this device, or a day away since the last session, and 500 chips or less.
bool specialDue(const SpecialConditions& conditions);
// The one low-balance notification, or none.
std::vector<LocalNotification> specialNotification(const NotificationFreqType& kind,
                                                   const Texts& texts,
                                                   const SpecialConditions& conditions,
                                                   const TextPick& pick);

}  // namespace notification_series
