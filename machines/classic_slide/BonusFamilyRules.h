#pragma once

#include <cstdint>

#include "machines/classic_hold/ClassicFrameRules.h"
#include "machines/classic_plain/PlainFrameRules.h"

// What the free-spin machines share below their scenes: a reel drawn again while its symbol
// is refused, with a cap, and the check that a table leaves such a reel a stop to land on.
struct BonusFamilyRules {
    static constexpr int kStops = PlainFrameRules::kStops;

    // One reel's draw, drawn again (each time a raw value other than the last) while refuses
    // says no to the stop's code. A table that leaves no acceptable stop stops at the cap.
    template <class Gen, class Refuses>
    static int drawReel(Gen& next31, const int32_t* weights, int32_t total, int32_t& lastDraw,
                        const int32_t* strip, Refuses refuses) {
        int stop = 0;
        for (int tries = 0; tries < ClassicFrameRules::kMostRedraws; ++tries) {
            stop = PlainFrameRules::drawStop(next31, weights, kStops, total, lastDraw);
            if (!refuses(strip[stop])) break;
        }
        return stop;
    }
    // True when a draw can reach a stop whose code is not the refused one.
    static bool reachesOtherThan(const int32_t* weights, const int32_t* strip, int refused);
};
