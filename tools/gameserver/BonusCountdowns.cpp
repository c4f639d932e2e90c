/*
 * Keeps the times of bonus collections and any waiting arrears in the player's JSON object, and
 * turns them into login data. Only the moment of collection is stored; the seconds left are worked
 * out at each login from the time the caller passes in. Arrears are set at one point and moved out
 * by a later login.
 */
#include "tools/gameserver/BonusCountdowns.h"

#include <algorithm>

namespace gameserver {
namespace {

const char* const kHourlyAt = "hourly_bonus_collected_at";
const char* const kDailyAt = "daily_bonus_collected_at";
const char* const kArrears = "pending_bonus_coins";

// Absent when the player never collected.
bool timeOf(const json_t* player, const char* key, int64_t& at) {
    const json_t* value = json_object_get(player, key);
    // A value that is not an integer counts as absent too, so that bonus is due.
    if (!json_is_integer(value)) return false;
    at = int64_t(json_integer_value(value));
    return true;
}

void setCountdown(json_t* player, json_t* record, const char* atKey, const char* recordKey,
                  int64_t length, int64_t now) {
    int64_t at = 0;
    int64_t left = timeOf(player, atKey, at) ? BonusCountdowns::remaining(at, length, now) : 0;
    // Written as a string, not a number. Collected at 1000 with a length of 3600, a login at 2000
    // gets "2600".
    json_object_set_new(record, recordKey, json_string(std::to_string(left).c_str()));
}

}  // namespace

void BonusCountdowns::collected(json_t* player, const std::string& bonusType, int64_t now) {
    if (bonusType == "hourly_bonus") json_object_set_new(player, kHourlyAt, json_integer(now));
    if (bonusType == "daily_bonus") json_object_set_new(player, kDailyAt, json_integer(now));
}

int64_t BonusCountdowns::remaining(int64_t collectedAt, int64_t length, int64_t now) {
    // A clock set back shows at most one full countdown.
    return std::clamp<int64_t>(collectedAt + length - now, 0, length);
}

void BonusCountdowns::intoRecord(json_t* player, json_t* record, int64_t now) {
    setCountdown(player, record, kHourlyAt, "hourly_bonus_remaining_seconds", kHourSeconds, now);
    setCountdown(player, record, kDailyAt, "daily_bonus_remaining_seconds", kDaySeconds, now);
}

void BonusCountdowns::setArrears(json_t* player, int64_t coins) {
    if (coins > 0) {
        json_object_set_new(player, kArrears, json_integer(coins));
    } else {
        // Zero or less removes the key, so that the next login finds no arrears at all.
        json_object_del(player, kArrears);
    }
}

void BonusCountdowns::takeArrears(json_t* player, json_t* userInfo) {
    const json_t* value = json_object_get(player, kArrears);
    if (!json_is_integer(value)) return;
    // Copied before the deletion, since the value belongs to the player object and may be freed
    // with its key.
    json_object_set_new(userInfo, "bonus_coins", json_integer(json_integer_value(value)));
    json_object_del(player, kArrears);
}

}  // namespace gameserver
