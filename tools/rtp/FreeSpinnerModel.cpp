#include "tools/rtp/FreeSpinnerModel.h"

#include <algorithm>

#include "machines/classic_slide/ZXKFreeSpinnerRules.h"
#include "tools/rtp/BonusFamilyLaw.h"
#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

namespace {

using Rules = ZXKFreeSpinnerRules;

// A line's pay: nothing when it awards free spins.
int64_t payOf(const int* codes) {
    return Rules::freeSpinsOf(codes) ? 0 : Rules::pay(codes).multiple;
}

// One spin's figures under a near-miss chance: its expected pay, its expected award, the
// chance that it awards any and of a hit.
struct SpinLaw {
    long double pay = 0, award = 0, awards = 0, hits = 0;
    int64_t largest = 0;
};

SpinLaw spinLaw(const BonusFamilyLaw::Law* laws, long double nearChance) {
    SpinLaw spin;
    BonusFamilyLaw::eachLine(laws, Rules::kStrip, nearChance, Rules::kNearExact, 2,
                             Rules::kNearList, 2, payOf, [&](long double chance, const int* codes) {
                                 const int64_t pay = payOf(codes);
                                 const int award = Rules::freeSpinsOf(codes);
                                 spin.pay += chance * pay;
                                 spin.award += chance * award;
                                 spin.awards += award ? chance : 0;
                                 spin.hits += pay > 0 || award ? chance : 0;
                                 spin.largest = std::max(spin.largest, pay);
                             });
    return spin;
}

}  // namespace

FeatureModel::Exact FreeSpinnerModel::exact(int level, int64_t falseWin) const {
    const BonusFamilyLaw::Law law = BonusFamilyLaw::plain(Rules::kWeights[level]);
    const BonusFamilyLaw::Law laws[3] = {law, law, law};
    // F: drawn with no free spin left (the paid spin, the chain's last), with a near miss;
    // N: drawn with more to come, without one.
    const SpinLaw f = spinLaw(laws, ReturnCalculator::oddsChance(falseWin));
    const SpinLaw n = spinLaw(laws, 0);
    // From k owed (k >= 2) the count falls by one a spin and rises by each award, so it
    // reaches 1 after (k - 1) / (1 - E_N[award]) spins on average; at 1 the spin is an F one,
    // which ends the chain or owes its award again. W1: the pay from 1 owed.
    const long double drift = 1 - n.award;
    const long double again = f.award - f.awards;  // E_F[(award - 1), award >= 1]
    const long double w1 = (f.pay + n.pay * again / drift) / (1 - f.awards);
    Exact result;
    result.base = double(f.pay);
    result.feature = double(again * n.pay / drift + f.awards * w1);
    result.rtp = result.base + result.feature;
    result.hitRate = double(f.hits);
    result.largestPay = std::max(f.largest, n.largest);
    return result;
}

FeatureModel::Simulated FreeSpinnerModel::simulate(int level, int64_t spins, uint32_t seed,
                                                   int64_t falseWin) const {
    BonusFamilyLaw::Run run(seed, Rules::kWeights[level], Rules::kStrip, falseWin);
    // One spin drawn with left free spins still owed after it: its pay; its award adds to left.
    auto play = [&run](int& left) {
        for (int reel = 0; reel < 3; ++reel)
            run.stops[reel] = PlainFrameRules::drawStop(run.next31, run.weights, Rules::kStops,
                                                        run.total, run.lastDraws[reel]);
        run.read();
        if (left <= 0) run.nearMiss(payOf(run.codes), Rules::kNearExact, 2, Rules::kNearList, 2);
        left += Rules::freeSpinsOf(run.codes);
        return payOf(run.codes);
    };
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        int left = 0;
        const int64_t paid = play(left);
        int64_t feature = 0;
        while (left > 0) {
            --left;
            feature += play(left);
        }
        tally.add(paid, feature);
    }
    return tally.result(spins);
}

namespace {

const FreeSpinnerModel kFreeSpinner;
const FeatureModel::Registration kRegistered(kFreeSpinner);

}  // namespace

}  // namespace rtp
