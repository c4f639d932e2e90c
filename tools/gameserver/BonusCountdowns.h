#pragma once

#include <cstdint>
#include <string>

#include <jansson.h>

namespace gameserver {

// The hourly and daily countdowns a login hands out, from the player's last collections (a
// player who never collected has both due), and the arrears a test set for the next login.
class BonusCountdowns {
  public:
    static constexpr int64_t kHourSeconds = 3600;
    static constexpr int64_t kDaySeconds = 86400;

    // Notes a collection of the bonus type; other types are not timed here.
    static void collected(json_t* player, const std::string& bonusType, int64_t now);
    // The seconds left of a countdown of the length that restarted at the time; 0 when due.
    static int64_t remaining(int64_t collectedAt, int64_t length, int64_t now);
    // The record's countdowns for a login now.
    static void intoRecord(json_t* player, json_t* record, int64_t now);
    // Arrears waiting for the player's next login.
    static void setArrears(json_t* player, int64_t coins);
    // Moves waiting arrears into the login's copy of the record: they come once.
    static void takeArrears(json_t* player, json_t* userInfo);
};

}  // namespace gameserver
