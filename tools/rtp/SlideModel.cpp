/*
 * Works out the return of three-reel slide machines by two routes, enumeration of the stops and
 * seeded play. Both pay a line as drawn, move its stops in place, pay it again and book the
 * difference as the feature. A Machine with sliders takes the plain draw and can have near misses,
 * which go in before the slides; one without them takes the magnet's draw and pull. The constants
 * at the end tie each machine's rules to a model and register the models during static
 * initialization.
 */
#include "tools/rtp/SlideModel.h"

#include <algorithm>
#include <vector>

#include "machines/classic_slide/ZXKDiamondsForeverRules.h"
#include "machines/classic_slide/ZXKMagnetSlideRules.h"
#include "machines/classic_slide/ZXKTriplePayRules.h"

namespace rtp {

namespace {

constexpr int kStops = PlainFrameRules::kStops;
using Law = std::vector<long double>;

// The stationary law kept to the stops a reel's redraw accepts: watched only when it accepts,
// the chain of a reel's draws keeps its stationary law restricted to those stops.
Law acceptedLaw(const Law& law, const int32_t* strip, int reel) {
    Law kept(law.size(), 0);
    long double sum = 0;
    for (int stop = 0; stop < kStops; ++stop) {
        if (!ZXKMagnetSlideRules::accepts(strip, reel, stop)) continue;
        kept[size_t(stop)] = law[size_t(stop)];
        sum += law[size_t(stop)];
    }
    // Dividing by the sum makes the kept chances add up to 1 again: accepted stops of 0.1 and 0.3
    // become 0.25 and 0.75. If no accepted stop has a chance the law stays all zero, and exact
    // then counts no line at all.
    if (sum > 0) {
        for (long double& chance : kept) chance /= sum;
    }
    return kept;
}

}  // namespace

// Overwrites the three stops, so a caller that needs the pay as drawn must take it first.
void SlideModel::moved(int* stops) const {
    if (machine.sliders) {
        PostStopSlideRules::applySlides(*machine.sliders, machine.strip, stops);
    } else {
        ZXKMagnetSlideRules::pull(machine.strip, stops);
    }
}

int64_t SlideModel::payAt(const int* stops) const {
    const int codes[3] = {machine.strip[stops[0]], machine.strip[stops[1]], machine.strip[stops[2]]};
    return machine.pay(codes).multiple;
}

FeatureModel::Exact SlideModel::exact(int level, int64_t falseWin) const {
    // The level picks a row of weights without a check here; main admits 0 to 4.
    const Law pi = ReturnCalculator::stationaryStopLaw(machine.weights[level], kStops);
    Law laws[3] = {pi, pi, pi};
    if (!machine.sliders) {
        for (int reel = 0; reel < 3; ++reel) laws[reel] = acceptedLaw(pi, machine.strip, reel);
    }
    // The forecast sees the pull of 2023 but not the slides of 2004 and 2005; a losing one
    // becomes a near miss, which then slides. 2023's near miss changes nothing.
    const bool nearMisses = machine.sliders && machine.nearExact && falseWin != 0;
    const long double nearChance = nearMisses ? ReturnCalculator::oddsChance(falseWin) : 0;
    long double nearPay = 0, nearHit = 0;
    int64_t largest = 0;
    if (nearMisses) {
        for (const NearOutcome& near : nearMissLaw(machine.nearExact, machine.nearExactCount,
                                                   machine.nearList, machine.nearListCount)) {
            // The stops are copied because moved writes to them. The pay is taken after the slide,
            // which can turn a near miss into a win.
            int stops[3] = {near.stops[0], near.stops[1], near.stops[2]};
            moved(stops);
            const int64_t pay = payAt(stops);
            nearPay += near.chance * pay;
            nearHit += pay > 0 ? near.chance : 0;
            largest = std::max(largest, pay);
        }
    }

    long double base = 0, feature = 0, hits = 0, losingPaid = 0, losingHits = 0, losing = 0;
    for (int a = 0; a < kStops; ++a) {
        const long double pa = laws[0][size_t(a)];
        // Skipping stops of no chance saves the inner loops and also keeps lines that cannot be
        // drawn out of largestPay.
        if (pa == 0) continue;
        for (int b = 0; b < kStops; ++b) {
            const long double ab = pa * laws[1][size_t(b)];
            if (ab == 0) continue;
            for (int c = 0; c < kStops; ++c) {
                const long double chance = ab * laws[2][size_t(c)];
                if (chance == 0) continue;
                int stops[3] = {a, b, c};
                // Read before moved changes the stops. A line drawn at 0 and paid 5 adds 5 times
                // its chance to feature; one drawn at 5 and moved to 0 takes the same amount away.
                const int64_t drawn = payAt(stops);
                moved(stops);
                const int64_t paid = payAt(stops);
                base += chance * drawn;
                feature += chance * (paid - drawn);
                hits += paid > 0 ? chance : 0;
                largest = std::max(largest, paid);
                // Lines that lose as drawn are summed apart, since only they can be replaced by a
                // near miss, even when their slide would have paid.
                if (drawn == 0) {
                    losing += chance;
                    losingPaid += chance * paid;
                    losingHits += paid > 0 ? chance : 0;
                }
            }
        }
    }
    // A near miss takes the place of the slid pay of a losing forecast.
    const long double nearShift = nearChance * (losing * nearPay - losingPaid);
    // With losing 0.8, nearPay 0.5, losingPaid 0.1 and nearChance 0.1 the shift is 0.1 * (0.4 -
    // 0.1) = 0.03. It goes into base whole, so feature keeps the value it has without near misses.
    Exact result;
    result.base = double(base + nearShift);
    result.feature = double(feature);
    result.rtp = double(base + nearShift + feature);
    result.hitRate = double(hits + nearChance * (losing * nearHit - losingHits));
    result.largestPay = largest;
    return result;
}

FeatureModel::Simulated SlideModel::simulate(int level, int64_t spins, uint32_t seed,
                                             int64_t falseWin) const {
    ReturnCalculator::SeededDraw next31(seed);
    const int32_t* weights = machine.weights[level];
    const int32_t total = PlainFrameRules::total(weights, kStops);
    const uint64_t odds = falseWin < 0 ? uint64_t(-falseWin) : uint64_t(falseWin);
    // Kept outside the loop because a reel's draw takes its previous one into account; -1 means
    // that there is none yet.
    int32_t lastDraws[3] = {-1, -1, -1};
    int stops[3];
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        if (machine.sliders) {
            for (int reel = 0; reel < 3; ++reel)
                stops[reel] =
                    PlainFrameRules::drawStop(next31, weights, kStops, total, lastDraws[reel]);
        } else {
            ZXKMagnetSlideRules::draw(next31, weights, total, lastDraws, machine.strip, stops);
        }
        // Testing odds first keeps 0 out of the modulo and uses up no draw. The chance is drawn
        // before the line is paid, so with near misses on each spin takes this draw, winning or
        // not.
        if (machine.sliders && machine.nearExact && odds && next31() % odds == 0 &&
            payAt(stops) == 0) {
            PlainFrameRules::nearMiss(next31, machine.nearExact, machine.nearExactCount,
                                      machine.nearList, machine.nearListCount, stops);
        }
        const int64_t drawn = payAt(stops);
        moved(stops);
        const int64_t paid = payAt(stops);
        tally.add(drawn, paid - drawn);
    }
    return tally.result(spins);
}

namespace {

using Forever = ZXKDiamondsForeverRules;
using Triple = ZXKTriplePayRules;
using Magnet = ZXKMagnetSlideRules;

// The numbers after the two near-miss lists are their counts and must be changed together with the
// lists in the rules.
const SlideModel kDiamondsForever({Forever::kCode, "ZXKDiamondsForever", Forever::kStrip,
                                   Forever::kWeights, Forever::pay, &Forever::kSliders,
                                   Forever::kNearExact, 2, Forever::kNearList, 3});
const SlideModel kTriplePay({Triple::kCode, "ZXKTriplePay", Triple::kStrip, Triple::kWeights,
                             Triple::pay, &Triple::kSliders, Triple::kNearExact, 6,
                             Triple::kNearList, 4});
// Null sliders select the magnet's draw and pull; the null lists go with counts of 0.
const SlideModel kMagnetSlide({Magnet::kCode, "ZXKMagnetSlide", Magnet::kStrip, Magnet::kWeights,
                               Magnet::pay, nullptr, nullptr, 0, nullptr, 0});
// Objects in one source file are constructed in the order of their definition, so the models have
// to stay above the array that registers them.
const FeatureModel::Registration kRegistered[] = {
    FeatureModel::Registration(kDiamondsForever), FeatureModel::Registration(kTriplePay),
    FeatureModel::Registration(kMagnetSlide)};

}  // namespace

}  // namespace rtp
