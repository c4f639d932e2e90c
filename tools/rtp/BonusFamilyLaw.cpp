/*
 * Works out the chances of three-reel lines from per-reel stop laws, for models that sum pay over
 * them. A stop law comes from the weight table, optionally with one symbol refused and the rest
 * scaled up; eachLine multiplies three such laws and moves part of the losing chance onto
 * near-miss lines.
 */
#include "tools/rtp/BonusFamilyLaw.h"

#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

BonusFamilyLaw::Law BonusFamilyLaw::plain(const int32_t* weights) {
    return ReturnCalculator::stationaryStopLaw(weights, kStops);
}

BonusFamilyLaw::Law BonusFamilyLaw::conditioned(const int32_t* weights, const int32_t* strip,
                                                int refused) {
    Law law = plain(weights);
    long double kept = 0;
    for (int stop = 0; stop < kStops; ++stop) {
        if (strip[stop] == refused) law[size_t(stop)] = 0;
        kept += law[size_t(stop)];
    }
    // If the refused symbol held all the weight, the law stays all zeros instead of being divided
    // by 0.
    if (kept > 0) {
        for (long double& chance : law) chance /= kept;
    }
    return law;
}

void BonusFamilyLaw::eachLine(const Law* laws, const int32_t* strip, long double nearChance,
                              const int* exact, int exactCount, const int* nearList, int nearCount,
                              const std::function<int64_t(const int*)>& forecast,
                              const std::function<void(long double, const int*)>& visit) {
    long double losing = 0;
    for (int a = 0; a < kStops; ++a) {
        for (int b = 0; b < kStops; ++b) {
            const long double ab = laws[0][size_t(a)] * laws[1][size_t(b)];
            if (ab == 0) continue;
            for (int c = 0; c < kStops; ++c) {
                const long double chance = ab * laws[2][size_t(c)];
                if (chance == 0) continue;
                const int codes[3] = {strip[a], strip[b], strip[c]};
                // With nearChance 0.25, a losing line of chance 0.01 is visited at 0.0075; the
                // other 0.0025 is handed out below through losing. The same codes can be visited
                // more than once, so a visitor must add up chances.
                if (nearChance > 0 && forecast(codes) == 0) {
                    losing += chance;
                    visit(chance * (1 - nearChance), codes);
                } else {
                    visit(chance, codes);
                }
            }
        }
    }
    if (losing == 0 || nearChance == 0) return;
    for (const FeatureModel::NearOutcome& near :
         FeatureModel::nearMissLaw(exact, exactCount, nearList, nearCount)) {
        int codes[3];
        for (int reel = 0; reel < 3; ++reel) codes[reel] = strip[near.stops[reel]];
        visit(losing * nearChance * near.chance, codes);
    }
}

}  // namespace rtp
