/*
 * Turns plain values into what the store screens show or buy. The countdown and the tier lookup
 * keep no state between calls, while PiggyCountUp fixes its total and step at construction and
 * then only moves its count. Number parsing clears errno first, because a successful call leaves
 * an old error standing.
 */
#include "store/StorePageRules.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace storepages {

std::string weekendCountdownText(int weekday, int hour, int minute, int second) {
    char text[32];
    int length = 0;
    // Hours to the end of Monday, counted from Friday 18:00 back to 77.
    int offset = 0;
    bool weekend = true;
    switch (weekday) {
        case 0:
            offset = 30;
            break;
        case 1:
            offset = 54;
            break;
        case 5:
            offset = -18;
            break;
        case 6:
            offset = 6;
            break;
        default:
            weekend = false;
            break;
    }
    if (weekend) {
        // Monday 14:00 gives 14 + 54 = 68, so 9 hours are left, the first value that needs a
        // leading zero.
        long hours = 77 - (hour + offset);
        length = std::snprintf(text, sizeof text, hour + offset >= 68 ? "0%ld" : "%ld", hours);
    } else {
        length = std::snprintf(text, sizeof text, "77");
    }
    length += std::snprintf(text + length, sizeof text - length, minute >= 50 ? ":0%d" : ":%d",
                            59 - minute);
    std::snprintf(text + length, sizeof text - length, second >= 50 ? ":0%d" : ":%d", 59 - second);
    return text;
}

int piggyProductForTier(const std::string& tier) {
    static const int kTiers[] = {0, 1, 4, 9, 19, 49, 99};
    const char* begin = tier.c_str();
    char* end = nullptr;
    errno = 0;
    long whole = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE) return 0;
    for (int i = 0; i < 7; ++i) {
        if (kTiers[i] == whole) return 101 + i;
    }
    return 0;
}

PiggyCountUp::PiggyCountUp(const std::string& coins) {
    const char* begin = coins.c_str();
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(begin, &end, 10);
    // strtoull accepts a minus sign and wraps the value round, so the sign is looked for in the
    // text.
    bool negative = coins.find('-') != std::string::npos;
    _total = (end == begin || errno == ERANGE || negative) ? 0 : value;
    uint64_t tenth = _total / 10;
    // The step is odd and at least 1, so even a total of 0 finishes; 1000 steps by 101.
    _step = tenth % 2 == 0 ? tenth + 1 : tenth;
    _counted = _label = _step;
}

bool PiggyCountUp::tick() {
    _counted += _step;
    _label = _counted < _total ? _counted : _total;
    return _counted < _total;
}

}  // namespace storepages
