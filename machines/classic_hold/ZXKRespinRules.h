#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_hold/RedrawRules.h"
#include "machines/classic_plain/PlainFrameRules.h"

// Machine 2010's reel math without its scene: 45 stops, plain wilds 2122-2125 (x2-x5) only on
// the side reels, respin wilds 2134-2137 (x2-x5) only on the middle reel. A respin wild on
// the line holds the middle reel and spins the side reels once more for free.
struct ZXKRespinRules {
    static constexpr int kCode = 2010;
    static constexpr int kStops = 45;

    static bool isPlainWild(int code) { return code >= 2122 && code <= 2125; }
    static bool isRespinWild(int code) { return code >= 2134 && code <= 2137; }
    // The draw's reel rule: no plain wild on the middle reel, no respin wild on a side reel.
    static bool accepts(int code, int reel) {
        return reel == 1 ? !isPlainWild(code) : !isRespinWild(code);
    }
    // The respin's rule for the side reels: plain wilds allowed, respin wilds drawn again.
    static bool acceptsInRespin(int code, int reel) { return reel == 1 || !isRespinWild(code); }
    static int multiplierOf(int code);

    // The line's pay; threeSprites false (a forecast, or a line short of a sprite) leaves
    // only the plain tests.
    static PlainFrameRules::Pay pay(const int* codes, bool threeSprites = true);
    static PlainFrameRules::Pay pay3(const int* codes) { return pay(codes, true); }

    // The ordinary draw of the three reels under the reel rule; true when it drew an accepted
    // wild, which keeps the draw out of the false win and win control.
    template <class Gen>
    static bool draw(Gen& next31, const int32_t* strip, const int32_t* weights, int32_t total,
                     int32_t* lastDraws, int* stops) {
        bool wild = false;
        for (int reel = 0; reel < 3; ++reel) {
            stops[reel] = RedrawRules::drawStop(next31, weights, kStops, total, lastDraws[reel],
                                                strip, reel, accepts);
            const int code = strip[stops[reel]];
            wild = wild || (reel == 1 ? isRespinWild(code) : isPlainWild(code));
        }
        return wild;
    }
    // The respin's draw: reel 1 keeps its stop, reels 0 and 2 drawn again.
    template <class Gen>
    static void respinDraw(Gen& next31, const int32_t* strip, const int32_t* weights, int32_t total,
                           int32_t* lastDraws, int* stops) {
        for (int reel : {0, 2}) {
            stops[reel] = RedrawRules::drawStop(next31, weights, kStops, total, lastDraws[reel],
                                                strip, reel, acceptsInRespin);
        }
    }

    // A table the draw may use with the strip: sound and leaving each reel an accepted stop.
    static bool takesTable(const int32_t* strip, const int32_t* weights);
    // The strip after a server list: its first 45 codes from stop 0 on, the rest kept; a list
    // under 36 codes changes nothing. False when the result would leave a reel no stop under
    // any of the tables, and then the strip stays.
    static bool takeServerStrip(int32_t* strip, const std::vector<int>& server,
                                const int32_t (*tables)[45]);

    // The stop of the plain wild shown in place of a respin wild (2134-2137: 10, 12, 14, 16).
    static int dummyStopFor(int respinWild) { return 10 + 2 * (respinWild - 2134); }
    // The wiggle of a respin wild: moves of a third of its height, +1 up, -1 down.
    static std::vector<int> wiggleOf(int respinWild);

    static constexpr int32_t kStrip[45] = {
        2106, 2136, 2101, 2134, 2104, 2137, 2107, 2135, 2105, 2148, 2122, 2148, 2123, 2148, 2124,
        2148, 2125, 2148, 2107, 2148, 2101, 2148, 2105, 2148, 2106, 2148, 2104, 2148, 2107, 2148,
        2105, 2148, 2106, 2148, 2105, 2148, 2101, 2148, 2104, 2148, 2107, 2148, 2106, 2148, 2105};
    // Levels 1 and 2 are level 0 moved toward level 4 until they return about 92 and 97 %.
    static constexpr int32_t kWeights[5][45] = {
        {35, 4,  30, 7,  60, 2,  40, 6,  20, 60, 2, 70, 2, 70, 1, 80, 1,  10, 35, 5,  60, 50, 5,
         5,  45, 5,  30, 5,  55, 40, 10, 3,  50, 3, 45, 3, 40, 3, 10, 15, 40, 15, 60, 50, 10},
        {38, 4,  38, 8,  62, 3,  46, 6, 23, 57, 2, 67, 2, 67, 1, 76, 1,  10, 36, 5,  63, 48, 5,
         5,  46, 5,  33, 5,  56, 40, 9, 3,  52, 3, 47, 3, 40, 3, 17, 13, 42, 13, 62, 58, 9},
        {39, 4,  41, 8,  62, 3,  49, 6, 25, 55, 2, 65, 2, 66, 1, 74, 1,  10, 36, 5,  64, 48, 5,
         5,  46, 5,  35, 5,  56, 40, 8, 3,  52, 3, 47, 3, 40, 3, 20, 12, 42, 12, 62, 62, 8},
        {50, 6,  75, 10, 70, 5,  75, 8, 40, 40, 4, 50, 2, 55, 2, 55, 2, 10, 40, 3,  75,  40, 5,
         3,  50, 3,  50, 3,  60, 40, 2, 1,  60, 1, 55, 1, 40, 1, 50, 3, 50, 3,  70, 100, 2},
        {50, 6,  75, 10, 70, 5,  75, 8, 40, 40, 4, 50, 2, 55, 2, 55, 2, 10, 40, 3,  75,  40, 5,
         3,  50, 3,  50, 3,  60, 40, 2, 1,  60, 1, 55, 1, 40, 1, 50, 3, 50, 3,  70, 100, 2}};
};
