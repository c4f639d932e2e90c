/*
 * Gives the return of a three-reel machine with free spins, by exact sums and by seeded play.
 * exact walks the lines of a paid spin and of a free spin separately, then joins them through the
 * trigger chance and the sum of the multipliers. simulate draws stops with the machine's own
 * rules, plays the free spins inside the paid spin that started them and tallies both parts
 * together.
 */
#include "tools/rtp/BonusMachineModel.h"

#include <algorithm>

#include "machines/classic_slide/ZXKBonusMachineRules.h"
#include "tools/rtp/BonusFamilyLaw.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Rules = ZXKBonusMachineRules;

// The sum of the six free spins' multipliers.
int64_t freeSpinMultipliers() {
    // left counts the spins still to come, down to 0, just as in simulate; the two loops must stay
    // alike for the results to agree.
    int64_t sum = 0;
    for (int left = Rules::kFreeSpins - 1; left >= 0; --left)
        sum += Rules::freeSpinMultiplier(true, left);
    return sum;
}

int64_t forecast(const int* codes) {
    return Rules::pay(codes).multiple;
}

}  // namespace

FeatureModel::Exact BonusMachineModel::exact(int level, int64_t falseWin) const {
    const int32_t* weights = Rules::kWeights[level];
    using Law = BonusFamilyLaw::Law;
    const Law outer = BonusFamilyLaw::plain(weights);
    const Law inner = BonusFamilyLaw::conditioned(weights, Rules::kStrip, Rules::kFreeSpinSymbol);
    // In a paid spin only the middle reel refuses the free spin symbol; in a free spin all three
    // do.
    const Law paid[3] = {outer, inner, outer};
    const Law free[3] = {inner, inner, inner};
    long double base = 0, trigger = 0, hits = 0;
    int64_t largest = 0;
    BonusFamilyLaw::eachLine(paid, Rules::kStrip, ReturnCalculator::oddsChance(falseWin),
                             Rules::kNearExact, 2, Rules::kNearList, 4, forecast,
                             [&](long double chance, const int* codes) {
                                 const int64_t pay = Rules::pay(codes).multiple;
                                 const bool starts = Rules::startsFreeSpins(codes);
                                 base += chance * pay;
                                 trigger += starts ? chance : 0;
                                 // The condition groups as (pay > 0 || starts), so a line that
                                 // pays nothing but starts free spins is still a hit.
                                 hits += pay > 0 || starts ? chance : 0;
                                 largest = std::max(largest, pay);
                             });
    long double freePay = 0;
    // The near chance of 0 turns near misses off for free spins, as simulate does by calling
    // nearMiss for the paid spin alone.
    BonusFamilyLaw::eachLine(free, Rules::kStrip, 0, Rules::kNearExact, 2, Rules::kNearList, 4,
                             forecast, [&](long double chance, const int* codes) {
                                 const int64_t pay = Rules::pay(codes).multiple;
                                 freePay += chance * pay;
                                 // The largest pay is that of a single spin, with a free one
                                 // counted at 3 times its line, not the total of a feature.
                                 largest = std::max(largest, pay * 3);
                             });
    Exact result;
    result.base = double(base);
    // A trigger chance of 0.01, multipliers summing to 12 and a mean free line of 0.5 would add
    // 0.06 to the return.
    result.feature = double(trigger * freeSpinMultipliers() * freePay);
    result.rtp = result.base + result.feature;
    result.hitRate = double(hits);
    result.largestPay = largest;
    return result;
}

FeatureModel::Simulated BonusMachineModel::simulate(int level, int64_t spins, uint32_t seed,
                                                    int64_t falseWin) const {
    BonusFamilyLaw::Run run(seed, Rules::kWeights[level], Rules::kStrip, falseWin);
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        Rules::draw(run.next31, run.weights, run.total, run.lastDraws, run.strip, false, run.stops);
        run.read();
        // The forecast needs the codes just read. A near miss may replace them, so the pay is
        // worked out again on the next line.
        run.nearMiss(Rules::pay(run.codes).multiple, Rules::kNearExact, 2, Rules::kNearList, 4);
        const int64_t paid = Rules::pay(run.codes).multiple;
        int64_t feature = 0;
        if (Rules::startsFreeSpins(run.codes)) {
            for (int left = Rules::kFreeSpins - 1; left >= 0; --left) {
                Rules::draw(run.next31, run.weights, run.total, run.lastDraws, run.strip, true,
                            run.stops);
                run.read();
                feature += Rules::pay(run.codes).multiple * Rules::freeSpinMultiplier(true, left);
            }
        }
        // The feature is added with its paid spin, so averages are per paid spin and free spins
        // don't count towards spins.
        tally.add(paid, feature);
    }
    return tally.result(spins);
}

namespace {

// The model must stand before its registration: objects in one source file are initialised in
// order, and the registration is handed this one.
const BonusMachineModel kBonusMachine;
const FeatureModel::Registration kRegistered(kBonusMachine);

}  // namespace

}  // namespace rtp
