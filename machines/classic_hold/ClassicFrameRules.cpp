#include "machines/classic_hold/ClassicFrameRules.h"

bool ClassicFrameRules::reachable(const int32_t* weights, int count, int stop) {
    if (stop < 0 || stop >= count) return false;
    // r = 0 always lands on stop 0; a later stop takes the r above the sum before it up to
    // its own, so it needs a weight and a total that leaves room below it.
    if (stop == 0) return true;
    if (weights[stop] <= 0) return false;
    const int32_t total = PlainFrameRules::total(weights, count);
    int64_t before = 0;
    for (int j = 0; j < stop; ++j) before += weights[j];
    return before + 1 <= static_cast<int64_t>(total) - 1;
}
