/*
 * Works out the return of a three-reel game whose prize wheel opens on a bonus code, once by
 * weighing the possible lines and once by seeded play. Both ways take pays and weights from the
 * same rules class and keep the line pay apart from the wheel's prize. The objects at the end put
 * the model in the shared catalogue during static initialisation.
 */
#include "tools/rtp/Diamond3XModel.h"

#include <algorithm>

#include "machines/classic_slide/ZXKDiamond3XRules.h"
#include "tools/rtp/BonusFamilyLaw.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Rules = ZXKDiamond3XRules;

bool opensWheel(const int* codes) { return codes[2] == Rules::kBonus; }

// The forecast the near miss asks; a wheel spin asks none, so it never counts as losing.
int64_t forecast(const int* codes) {
    // The 1 only marks the spin as not losing; exact adds up the real pay from Rules::pay.
    return opensWheel(codes) ? 1 : Rules::pay(codes).multiple;
}

}  // namespace

FeatureModel::Exact Diamond3XModel::exact(int level, int64_t falseWin) const {
    const int32_t* weights = Rules::kWeights[level];
    const BonusFamilyLaw::Law first = BonusFamilyLaw::conditioned(weights, Rules::kStrip, Rules::kBonus);
    const BonusFamilyLaw::Law laws[3] = {first, first, BonusFamilyLaw::plain(weights)};
    const long double prize = Rules::meanPrize();
    long double base = 0, feature = 0, hits = 0;
    int64_t largest = 0;
    BonusFamilyLaw::eachLine(laws, Rules::kStrip, ReturnCalculator::oddsChance(falseWin),
                             Rules::kNearExact, 1, Rules::kNearList, 2, forecast,
                             [&](long double chance, const int* codes) {
                                 const int64_t pay = Rules::pay(codes).multiple;
                                 const bool wheel = opensWheel(codes);
                                 base += chance * pay;
                                 feature += wheel ? chance * prize : 0;
                                 // A line can pay and open the wheel at once. It then feeds both
                                 // sums but counts as one hit.
                                 hits += pay > 0 || wheel ? chance : 0;
                                 largest = std::max<int64_t>(largest, pay + (wheel ? 500 : 0));
                             });
    Exact result;
    result.base = double(base);
    result.feature = double(feature);
    result.rtp = result.base + result.feature;
    result.hitRate = double(hits);
    result.largestPay = largest;
    return result;
}

FeatureModel::Simulated Diamond3XModel::simulate(int level, int64_t spins, uint32_t seed,
                                                 int64_t falseWin) const {
    BonusFamilyLaw::Run run(seed, Rules::kWeights[level], Rules::kStrip, falseWin);
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        const bool wheel =
            Rules::draw(run.next31, run.weights, run.total, run.lastDraws, run.strip, run.stops);
        run.read();
        // The wheel's spin asks no near miss.
        if (!wheel)
            run.nearMiss(Rules::pay(run.codes).multiple, Rules::kNearExact, 1, Rules::kNearList, 2);
        // The pay is worked out after the near miss, not taken from the value passed to it, so the
        // line is settled as it finally stands.
        const int64_t line = Rules::pay(run.codes).multiple;
        // The segment is drawn only when the wheel opens. An extra draw on other spins would shift
        // the rest of the sequence for a given seed.
        const int64_t prize = wheel ? Rules::kPrizes[Rules::drawSegment(run.next31)] : 0;
        tally.add(line, prize);
    }
    return tally.result(spins);
}

namespace {

// Static objects of one file are built in the order written, so the model must stay above the
// registration that stores its address.
const Diamond3XModel kDiamond3X;
const FeatureModel::Registration kRegistered(kDiamond3X);

}  // namespace

}  // namespace rtp
