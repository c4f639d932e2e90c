#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"

// The frame's stop draw with a machine's rule of which codes a reel may show: a stop the
// rule refuses is drawn again (a new raw value each time, as the frame's own redraw), so a
// reel's draws stay one chain. Every table and strip a machine takes must leave each reel a
// stop its draw can reach and its rule accepts, or the redraw would never end.
struct RedrawRules {
    // Whether reel may show code on the line.
    using Accepts = bool (*)(int code, int reel);
    // Far beyond any table that passes leavesEveryReelAStop; only a guard.
    static constexpr int kMaxRedraws = 1 << 20;

    // Whether some raw value r in [0, total) lands on the stop under the first-sum rule.
    static bool reachable(const int32_t* weights, int count, int stop);
    // Whether every reel of three has a reachable stop its rule accepts.
    static bool leavesEveryReelAStop(const int32_t* strip, const int32_t* weights, int count,
                                     Accepts accepts);
    // The first reachable stop the rule accepts on the reel; -1 none.
    static int firstAccepted(const int32_t* strip, const int32_t* weights, int count, int reel,
                             Accepts accepts);

    // One reel's draw under its rule; lastDraw keeps the last raw value, refused ones too.
    template <class Gen>
    static int drawStop(Gen& next31, const int32_t* weights, int count, int32_t total,
                        int32_t& lastDraw, const int32_t* strip, int reel, Accepts accepts) {
        for (int tries = 0; tries < kMaxRedraws; ++tries) {
            const int stop = PlainFrameRules::drawStop(next31, weights, count, total, lastDraw);
            if (accepts(strip[stop], reel)) return stop;
        }
        const int stop = firstAccepted(strip, weights, count, reel, accepts);
        return stop < 0 ? 0 : stop;
    }
};
