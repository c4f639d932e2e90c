/*
 * Settles the series state after a credit pass and vets weight tables for the draw.
 */
#include "machines/classic_hold/SpinSeriesRules.h"

SpinSeriesRules::After SpinSeriesRules::afterCredit(State& series, uint64_t win) {
    // Landing with a win keeps active at 1; a later win lowers it to 0 and lets the report run.
    if (win != 0 && !series.landed) {
        series.active -= 1;
        if (series.active <= 0) series.active = 0;
    }
    After after;
    after.turnSeconds = win != 0 ? 1.0f : 0.5f;
    series.landed = false;
    after.report = series.active < 1;
    after.nextRespin = !after.report;
    return after;
}

bool SpinSeriesRules::takesTable(const int32_t* strip, const int32_t* weights) {
    return PlainFrameRules::isSoundTable(weights, PlainFrameRules::kStops) &&
           RedrawRules::leavesEveryReelAStop(strip, weights, PlainFrameRules::kStops, accepts);
}
