#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_plain/LineDrawTable.h"
#include "machines/classic_plain/LinePayTable.h"
#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_plain/StopTable.h"

// One plain machine as the tools see it: its reels with their strips and built-in weight
// tables, its screens and its pay code, so that its return can be computed or played without
// a scene. The catalogue holds the nine machines with the tables they ship with.
class PlainMachineModel {
  public:
    static constexpr int kMaxReels = 4;

    // A reel's strip and its weight table per payout level, with the stops of each table's
    // draws worked out (reelOf makes them).
    struct Reel {
        const int32_t* strip = nullptr;
        int stops = 0;
        const int32_t* weights[PlainFrameRules::kLevels] = {};
        int32_t totals[PlainFrameRules::kLevels] = {};
        StopTable draws[PlainFrameRules::kLevels];
    };
    using PayFunction = PlainFrameRules::Pay (*)(const int* codes);

    // A reel of the strip's stops and one table per level, ready to draw.
    static Reel reelOf(const int32_t* strip, int stops, const int32_t (*tables)[36]);
    // Readies the draw: works out each reel's tables that do not hold its weights yet (a reel
    // made by hand) and the pays of every line. Call once the reels and the pay are set; a
    // reel without its tables would stand on stop 0. Without a pay table (a machine too
    // large for one) the pay code answers.
    void prepare();

    // The nine machines in code order; find answers null for any other code.
    static const std::vector<PlainMachineModel>& catalogue();
    static const PlainMachineModel* find(int code);

    // One spin at a payout level: every screen's reels drawn by the frame's law (each reel
    // index keeps its last raw draw in lastDraws across spins and screens), their stops into
    // stops[screen * reels + reel], and the pays summed. The result is a multiple of the bet
    // of one screen; a spin costs screens times that bet. Taken inline into the caller's loop:
    // as a call, the generator's place and the last draws go through memory between spins.
    template <class Gen>
    __attribute__((always_inline)) int64_t spin(Gen& next31, int level, int32_t* lastDraws,
                                                int* stops) const {
        const LineDrawTable::Words& words = lines[level].words();
        if (words.reelCount == 3)
            return LineDrawTable::drawScreens<3>(words, next31, screens, lastDraws, stops);
        if (words.reelCount == 4)
            return LineDrawTable::drawScreens<4>(words, next31, screens, lastDraws, stops);
        return spinByStops(next31, level, lastDraws, stops);
    }
    // The same spin through the stop tables and the pay, where the level has no words.
    template <class Gen>
    int64_t spinByStops(Gen& next31, int level, int32_t* lastDraws, int* stops) const {
        // Counts in locals: the stores into stops could otherwise alias them.
        const int reelsDrawn = reelCount;
        const int screensDrawn = screens;
        int64_t won = 0;
        for (int s = 0; s < screensDrawn; ++s) {
            int* screen = stops + s * reelsDrawn;
            for (int i = 0; i < reelsDrawn; ++i)
                screen[i] = drawReel(next31, i, level, lastDraws[i]);
            won += multipleAt(screen);
        }
        return won;
    }
    // The multiple one screen's stops pay.
    int64_t multipleAt(const int* stops) const {
        return pays.empty() ? payOf(stops) : pays.multipleAt(stops);
    }
    // One screen's reels drawn in reel order, as the machine's generateResult draws them.
    template <class Gen>
    void drawScreen(Gen& next31, int level, int32_t* lastDraws, int* stops) const {
        const int reelsDrawn = reelCount;
        for (int i = 0; i < reelsDrawn; ++i) stops[i] = drawReel(next31, i, level, lastDraws[i]);
    }
    // One reel's stop by the frame's law, from the table of its weights.
    template <class Gen>
    int drawReel(Gen& next31, int reelIndex, int level, int32_t& lastDraw) const {
        const Reel& reel = reels[reelIndex];
        const StopTable& table = reel.draws[level];
        return PlainFrameRules::drawStop(next31, table, lastDraw);
    }
    // The machine's near miss over one screen's stops; nothing on a machine without one.
    template <class Gen>
    void nearMiss(Gen& next31, int* stops) const {
        if (!nearExactCount || !nearListCount) return;
        PlainFrameRules::nearMiss(next31, nearExact, nearExactCount, nearList, nearListCount,
                                  stops);
        if (nearFourthStops) stops[3] = static_cast<int>(next31() % uint32_t(nearFourthStops));
    }
    // The pay code's multiple of one screen's stops.
    int64_t payOf(const int* stops) const;
    // The line codes of one screen's stops.
    void codesAt(const int* stops, int* codes) const;

    int code = 0;
    const char* name = "";
    int reelCount = 3;
    int screens = 1;
    Reel reels[kMaxReels];
    PayFunction pay = nullptr;
    // The pays of every line, once prepare has run.
    LinePayTable pays;
    // Per level, the draw and pay of a whole line, once prepare has run; empty where a reel's
    // table or the pays do not allow it (spin then draws through the stop tables).
    LineDrawTable lines[PlainFrameRules::kLevels];
    // The draw ends in the near miss and win control (all but 2003, which draws its own).
    bool decides = true;
    // The near miss's exact and near stops; none on the machines without one.
    const int* nearExact = nullptr;
    int nearExactCount = 0;
    const int* nearList = nullptr;
    int nearListCount = 0;
    // A fourth reel the near miss sets to a uniform stop of this many (2011's multiplier).
    int nearFourthStops = 0;
    // What the machine's scene or the server adds to its return, left out here.
    const char* leftOut = "";
};
