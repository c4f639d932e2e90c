/*
 * Looks for a stop that passes both tests: another code, and reachable by the weights.
 */
#include "machines/classic_slide/BonusFamilyRules.h"

bool BonusFamilyRules::reachesOtherThan(const int32_t* weights, const int32_t* strip,
                                        int refused) {
    for (int stop = 0; stop < kStops; ++stop) {
        if (strip[stop] != refused && ClassicFrameRules::reachable(weights, kStops, stop))
            return true;
    }
    // Here drawReel would only run to its cap.
    return false;
}
