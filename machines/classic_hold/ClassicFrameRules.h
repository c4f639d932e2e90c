#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"

// What the classic machines with a feature add to the plain frame's rules: held reels that
// keep their stop, a member rule that rejects a whole draw, the scripted first win and the
// widened win. The draw, near miss and weight check are the plain frame's.
struct ClassicFrameRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    // A rejected draw is drawn again at most this often; the tables are checked so that an
    // accepted draw is always reachable, so the cap only guards against a broken table.
    static constexpr int kMostRedraws = 10000;

    // The scripted first win's triple for a bet: the low-bet one up to 100, the high-bet one
    // up to 1,000, none above (the pending flag then stays).
    enum class Script { None, LowBet, HighBet };
    static Script scriptFor(int bet) {
        if (bet <= 100) return Script::LowBet;
        return bet <= 1000 ? Script::HighBet : Script::None;
    }

    // The bet times a pay factor, both widened before the product.
    static uint64_t winOf(int bet, int64_t factor) {
        const int64_t product = static_cast<int64_t>(bet) * factor;
        return product > 0 ? static_cast<uint64_t>(product) : 0;
    }

    // True when a raw draw can land on the stop under the "running sum reaches r" rule.
    static bool reachable(const int32_t* weights, int count, int stop);

    // The frame's draw of three reels, a held reel skipped (its stop and last draw stay),
    // then drawn again as a whole while the member rule rejects it. The rule sees the stops
    // and which reels were drawn. Returns the draws it took (1 for an accepted first draw).
    template <class Gen, class Accepts>
    static int drawReels(Gen& next31, const int32_t* weights, int count, int32_t total,
                         int32_t* lastDraws, int* stops, const bool* held, Accepts accepts) {
        for (int tries = 1;; ++tries) {
            for (int reel = 0; reel < 3; ++reel) {
                if (held && held[reel]) continue;
                stops[reel] =
                    PlainFrameRules::drawStop(next31, weights, count, total, lastDraws[reel]);
            }
            if (accepts(stops) || tries >= kMostRedraws) return tries;
        }
    }
};
