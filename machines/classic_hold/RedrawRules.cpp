/*
 * Decides by arithmetic on the weights, without drawing, whether a weight table leaves each of
 * three reels a stop the rule accepts.
 */
#include "machines/classic_hold/RedrawRules.h"

bool RedrawRules::reachable(const int32_t* weights, int count, int stop) {
    const int32_t total = PlainFrameRules::total(weights, count);
    if (total < 2 || stop < 0 || stop >= count) return false;
    // Stop j takes the values (S(j-1), S(j)] of [0, total), stop 0 also 0.
    int64_t before = 0;
    for (int j = 0; j < stop; ++j) before += weights[j];
    // With weights 3, 0, 2 stop 1 gets the empty range 4 to 3, and stop 2 gets 4 to 5, of which 4
    // can be drawn. With 4, 1 the last stop would need 5, beyond total - 1.
    const int64_t from = stop == 0 ? 0 : before + 1;
    const int64_t to = before + weights[stop];
    return from <= to && from <= total - 1;
}

int RedrawRules::firstAccepted(const int32_t* strip, const int32_t* weights, int count, int reel,
                               Accepts accepts) {
    for (int stop = 0; stop < count; ++stop) {
        if (accepts(strip[stop], reel) && reachable(weights, count, stop)) return stop;
    }
    return -1;
}

bool RedrawRules::leavesEveryReelAStop(const int32_t* strip, const int32_t* weights, int count,
                                       Accepts accepts) {
    for (int reel = 0; reel < 3; ++reel) {
        if (firstAccepted(strip, weights, count, reel, accepts) < 0) return false;
    }
    return true;
}
