#pragma once

#include <cstdint>
#include <vector>

#include "machines/reel_view/ReelViewRules.h"

// One reel-view machine as the tools see it: its strip, weight tables, window shape and the
// exact law of its stop draw, so that its return can be computed or played without a scene.
// The draw: r = W mod T with W a full 32-bit word, the stop the first whose running sum
// exceeds r; each reel draws on its own, with no redraw, so the reels are independent.
class ReelViewMachineModel {
  public:
    static const std::vector<ReelViewMachineModel>& catalogue();
    static const ReelViewMachineModel* find(int code);

    // The chance of each stop at a level: W mod T is r for floor(2^32 / T) words, one more for
    // r below 2^32 mod T.
    std::vector<long double> stopLaw(int level) const;
    // The window of the stops drawn, reel after reel, top row first.
    void windowAt(const int* stops, int* window) const;
    // One reel's stop of a 32-bit word at a level.
    int drawStop(uint32_t word, int level) const {
        return ReelViewRules::drawStop(word, weights[level], ReelViewRules::kStops,
                                       ReelViewRules::total(weights[level], ReelViewRules::kStops));
    }

    int code = 0;
    const char* name = "";
    int rows = 3;
    int above = 1;  // rows shown above the stop
    const int32_t* strip = nullptr;
    const int32_t (*weights)[ReelViewRules::kStops] = nullptr;
    // What needs the scene or the server, left out of the exact figures.
    const char* leftOut = "";
};
