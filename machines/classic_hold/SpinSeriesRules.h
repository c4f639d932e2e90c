#pragma once

#include <cstdint>

#include "machines/classic_hold/RedrawRules.h"
#include "machines/classic_plain/PlainFrameRules.h"

// The free-respin series of machines 2013 and 2015 without a scene: the spin symbol 2138 may
// land only on the middle reel; when it shows on the line the middle reel is held and the side
// reels spin for free until one of those respins wins.
struct SpinSeriesRules {
    static constexpr int kSpinSymbol = 2138;

    // The series as the scene keeps it.
    struct State {
        int active = 0;       // 1 while the series runs, never more
        bool landed = false;  // the spin symbol started the series in this evaluation
    };
    // What the end of a credit pass does.
    struct After {
        bool report = false;      // the post-result step and the spin report run
        bool nextRespin = false;  // the series goes on with the next free respin
        float turnSeconds = 0;    // the spin symbol's turn before that respin
    };

    // The draw's rule: the spin symbol is drawn again on the side reels.
    static bool accepts(int code, int reel) { return reel == 1 || code != kSpinSymbol; }
    static bool showsSpinSymbol(const int* codes) {
        return PlainFrameRules::countOf(codes, kSpinSymbol) > 0;
    }
    // The scan's record of the spin symbol on the line: it starts a series when none runs.
    static void record(State& series, const int* codes) {
        if (showsSpinSymbol(codes) && series.active == 0) {
            series.active = 1;
            series.landed = true;
        }
    }
    // The end of a credit pass of a result that won win: a win ends the series unless this
    // very result started it; the report waits for the end of the series.
    static After afterCredit(State& series, uint64_t win);

    // The frame's draw with the member rules: reel 1 skipped while a series runs, the spin
    // symbol drawn again on reels 0 and 2. True when the draw ends there (the spin symbol
    // landed on reel 1, or a series runs): no near miss, win control or scripted win.
    template <class Gen>
    static bool draw(Gen& next31, const int32_t* strip, const int32_t* weights, int32_t total,
                     int32_t* lastDraws, int* stops, const State& series) {
        bool landed = false;
        for (int reel = 0; reel < 3; ++reel) {
            if (reel == 1 && series.active > 0) continue;
            stops[reel] = RedrawRules::drawStop(next31, weights, PlainFrameRules::kStops, total,
                                                lastDraws[reel], strip, reel, accepts);
            landed = landed || (reel == 1 && strip[stops[reel]] == kSpinSymbol);
        }
        return landed || series.active > 0;
    }
    // A table the draw may use with the strip: sound and leaving each side reel a stop.
    static bool takesTable(const int32_t* strip, const int32_t* weights);
};
