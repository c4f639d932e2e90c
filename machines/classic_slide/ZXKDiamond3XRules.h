#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_slide/BonusFamilyRules.h"

// Viruvav 3I's game logic (2006): strip, tables, the pay of its line with the doubling wild
// 2114 and the cherries, and the prize wheel the bonus symbol 2116 opens from the third reel.
struct ZXKDiamond3XRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    static constexpr int kLevels = PlainFrameRules::kLevels;
    static constexpr int kWild = 2114;
    static constexpr int kBonus = 2116;
    static constexpr int kCherry = 2117;
    static constexpr int kSegments = 16;
    static constexpr int kWheelValues = 598;

    static const int32_t kStrip[kStops];
    static const int32_t kWeights[kLevels][kStops];
    static const int kNearExact[1];
    static const int kNearList[2];
    // Per segment the last draw value it takes (of 0 .. 597) and its prize in bets.
    static const int kSegmentEnds[kSegments];
    static const int kPrizes[kSegments];

    static PlainFrameRules::Pay pay(const int* codes);
    static bool anticipates(int first, int second);
    static bool flashes(int code, int reelIndex) { return PlainFrameRules::flashes(code, reelIndex); }

    // The bonus symbol stands on the third reel only: the first two draw again.
    template <class Gen>
    static bool draw(Gen& next31, const int32_t* weights, int32_t total, int32_t* lastDraws,
                     const int32_t* strip, int* stops) {
        for (int reel = 0; reel < 3; ++reel) {
            stops[reel] = BonusFamilyRules::drawReel(
                next31, weights, total, lastDraws[reel], strip,
                [reel](int code) { return reel < 2 && code == kBonus; });
        }
        return strip[stops[2]] == kBonus;
    }
    static bool drawEnds(const int32_t* weights, const int32_t* strip) {
        return BonusFamilyRules::reachesOtherThan(weights, strip, kBonus);
    }

    // The segment of a wheel draw value r (0 .. 597).
    static int segmentOf(int r);
    template <class Gen>
    static int drawSegment(Gen& next31) {
        return segmentOf(static_cast<int>(next31() % uint32_t(kWheelValues)));
    }
    // The wheel's turn in all that brings a segment under the pointer.
    static double finalAngle(int segment) { return 1080 - 22.5 * segment; }
    // The mean prize of a turn of the wheel, in bets.
    static double meanPrize();
};
