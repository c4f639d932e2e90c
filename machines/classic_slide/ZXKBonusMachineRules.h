#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_slide/BonusFamilyRules.h"

// The Bonus Machine's game logic (2019): strip, tables, the pay of its line with the wilds
// 2123 (x3) and 2125 (x5), and the free spins two 2121 bring.
struct ZXKBonusMachineRules {
    static constexpr int kStops = PlainFrameRules::kStops;
    static constexpr int kLevels = PlainFrameRules::kLevels;
    static constexpr int kFreeSpinSymbol = 2121;
    static constexpr int kFreeSpins = 6;

    static const int32_t kStrip[kStops];
    static const int32_t kWeights[kLevels][kStops];
    static const int kNearExact[2];
    static const int kNearList[4];

    // 5 for 2125, 3 for 2123, 0 for a code that is no wild.
    static int multiplierOf(int code) { return code == 2125 ? 5 : code == 2123 ? 3 : 0; }
    // The line's pay before the free-spin multiplier, and its marked reels.
    static PlainFrameRules::Pay pay(const int* codes);
    static bool startsFreeSpins(const int* codes) {
        return PlainFrameRules::countOf(codes, kFreeSpinSymbol) >= 2;
    }
    // The multiplier of a free spin paid with this many free spins left; 1 outside them.
    static int64_t freeSpinMultiplier(bool freeSpinMode, int spinsLeft) {
        if (!freeSpinMode || spinsLeft < 0 || spinsLeft > 4) return 1;
        return spinsLeft <= 2 ? 3 : 2;
    }
    // The first reels only record that they stopped.
    static bool flashes(int, int) { return false; }
    static bool anticipates(int first, int second) {
        return first == second && (first == 2102 || first == 2103 || first == 2104);
    }
    // 2121 never stands on the middle reel, nor on any reel in free spins.
    static bool refuses(int code, int reel, bool freeSpins) {
        return code == kFreeSpinSymbol && (reel == 1 || freeSpins);
    }
    template <class Gen>
    static void draw(Gen& next31, const int32_t* weights, int32_t total, int32_t* lastDraws,
                     const int32_t* strip, bool freeSpins, int* stops) {
        for (int reel = 0; reel < 3; ++reel) {
            stops[reel] = BonusFamilyRules::drawReel(
                next31, weights, total, lastDraws[reel], strip,
                [reel, freeSpins](int code) { return refuses(code, reel, freeSpins); });
        }
    }
    // The refusal of 2121 leaves every reel a stop to land on.
    static bool drawEnds(const int32_t* weights, const int32_t* strip) {
        return BonusFamilyRules::reachesOtherThan(weights, strip, kFreeSpinSymbol);
    }
};
