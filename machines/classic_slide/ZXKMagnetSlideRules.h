#pragma once

#include <cstdint>

#include "machines/classic_hold/ClassicFrameRules.h"
#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_slide/PostStopSlideRules.h"

// Machine 2023's reel math without its scene: wilds of x2 (2122) and x3 (2123) kept off the
// middle reel, magnets (2111 pulls up, 2108 pulls down) kept off the side reels, and the pull
// of a blank side reel by one stop when the middle reel shows a magnet.
struct ZXKMagnetSlideRules {
    static constexpr int kCode = 2023;
    static constexpr int kPullUp = 2111;
    static constexpr int kPullDown = 2108;

    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);
    static int multiplierOf(int code) { return code == 2122 ? 2 : (code == 2123 ? 3 : 0); }
    static bool isMagnet(int code) { return code == kPullUp || code == kPullDown; }

    // True when a reel may stand on the stop: neither the line nor its two neighbours hold a
    // wild (middle reel) or a magnet (side reels).
    static bool accepts(const int32_t* strip, int reel, int stop);
    // True when every reel has a reachable stop it accepts, so the redraw ends.
    static bool drawEnds(const int32_t* strip, const int32_t* weights);

    // The frame's draw, each reel drawn again (its new raw value its last) while it stands
    // where it may not; the redraws of a reel are capped for a table that slipped through.
    template <class Gen>
    static void draw(Gen& next31, const int32_t* weights, int32_t total, int32_t* lastDraws,
                     const int32_t* strip, int* stops) {
        for (int reel = 0; reel < 3; ++reel) {
            int tries = 0;
            do {
                stops[reel] = PlainFrameRules::drawStop(next31, weights, kStops, total,
                                                        lastDraws[reel]);
            } while (!accepts(strip, reel, stops[reel]) &&
                     ++tries < ClassicFrameRules::kMostRedraws);
        }
    }

    // The pull: with a magnet on the middle line every blank side reel moves one stop (up:
    // the stop below lands, 35 after 0; down: the one above). The reels pulled, as bits.
    static unsigned pull(const int32_t* strip, int* stops);

    static constexpr int kStops = 36;
    static constexpr int32_t kStrip[36] = {2148, 2108, 2148, 2107, 2148, 2111, 2148, 2123, 2148,
                                           2101, 2148, 2106, 2148, 2105, 2148, 2122, 2148, 2101,
                                           2148, 2107, 2148, 2122, 2148, 2108, 2148, 2106, 2148,
                                           2111, 2148, 2104, 2148, 2123, 2148, 2104, 2148, 2105};
    // Levels 1-3 step from level 0 toward level 4, a quarter of the way each.
    static constexpr int32_t kWeights[5][36] = {
        {100, 22, 100, 25, 20, 40, 12, 7,  12, 25, 30, 75, 100, 70, 16, 10, 16, 24,
         35,  50, 16,  9,  16, 57, 30, 70, 300, 44, 20, 20, 13,  6,  13, 19, 20, 50},
        {100, 42, 100, 25, 20, 55, 13, 17, 13, 25, 30, 75, 100, 70, 18, 20, 16, 24,
         35,  50, 18,  19, 16, 62, 30, 70, 300, 52, 20, 20, 15,  16, 15, 19, 20, 50},
        {100, 61, 100, 25, 20, 70, 13, 26, 13, 25, 30, 75, 100, 70, 20, 30, 16, 25,
         35,  50, 20,  30, 16, 66, 30, 70, 300, 60, 20, 20, 16,  26, 16, 20, 20, 50},
        {100, 80, 100, 25, 20, 85, 14, 36, 14, 25, 30, 75, 100, 70, 23, 40, 16, 25,
         35,  50, 23,  40, 16, 71, 30, 70, 300, 67, 20, 20, 18,  35, 18, 20, 20, 50},
        {100, 100, 100, 25, 20, 100, 15, 45, 15, 25, 30, 75, 100, 70, 25, 50, 16, 25,
         35,  50,  25,  50, 16, 75,  30, 70, 300, 75, 20, 20, 20, 45,  20, 20, 20, 50}};
};
