/*
 * Computes the return of a three-reel machine whose wilds carry a random multiplier, by
 * enumeration and by seeded play. The enumeration does not loop over multipliers: it weighs each
 * winning line by the mean multiplier once for each wild, then corrects the one combination that
 * pays a fixed award. The seeded play draws stops and multiplier choices together, lets a near
 * miss replace a losing line, and applies the choices last. Both report the plain line pay as base
 * and what the multipliers add as feature.
 */
#include "tools/rtp/WildXModel.h"

#include <algorithm>
#include <vector>

#include "machines/classic_hold/ZXKWildXRules.h"

namespace rtp {

namespace {

using Rules = ZXKWildXRules;

// The chance of each column entry: r = U mod the total, U uniform on [0, 2^31).
std::vector<long double> choiceLaw() {
    const int32_t total = Rules::wheelTotal(Rules::kWildWeights);
    std::vector<long double> law(Rules::kColumn, 0);
    const int64_t words = int64_t(1) << 31;
    // Counts the words that leave remainder r. With 8 words and a total of 3, r = 0, 1 and 2 get
    // 3, 3 and 2 words, which add up to 8, so the small bias of the modulo is kept and the law
    // sums to 1.
    for (int32_t r = 0; r < total; ++r) {
        const long double chance =
            static_cast<long double>((words - 1 - r) / total + 1) / static_cast<long double>(words);
        law[size_t(Rules::choiceFor(Rules::kWildWeights, r))] += chance;
    }
    return law;
}

}  // namespace

FeatureModel::Exact WildXModel::exact(int level, int64_t falseWin) const {
    const std::vector<long double> pi =
        ReturnCalculator::stationaryStopLaw(Rules::kWeights[level], Rules::kStops);
    const std::vector<long double> choices = choiceLaw();
    // The wheels are chosen independently, so the mean of a product of multipliers is the product
    // of their means and one number serves all reels.
    long double meanMultiplier = 0;
    for (int k = 0; k < Rules::kColumn; ++k)
        meanMultiplier += choices[size_t(k)] * Rules::multiplierOf(Rules::kWildCodes[k]);
    // Entry 0 of the column is the x25, the one that leads to the award when all three wilds show
    // it.
    const long double top = choices[0];
    const long double nearChance = ReturnCalculator::oddsChance(falseWin);
    // A losing draw's near miss: what its line pays under the near miss's own law.
    long double nearPay = 0;
    for (const NearOutcome& near : nearMissLaw(Rules::kNearExact, 2, Rules::kNearList, 3)) {
        int codes[3];
        for (int reel = 0; reel < 3; ++reel) codes[reel] = Rules::kStrip[near.stops[reel]];
        nearPay += near.chance * static_cast<long double>(Rules::pay(codes).multiple);
    }

    long double base = 0, feature = 0, hits = 0, losing = 0;
    int64_t largest = 0;
    for (int a = 0; a < Rules::kStops; ++a) {
        for (int b = 0; b < Rules::kStops; ++b) {
            const long double ab = pi[size_t(a)] * pi[size_t(b)];
            if (ab == 0) continue;
            for (int c = 0; c < Rules::kStops; ++c) {
                const long double chance = ab * pi[size_t(c)];
                if (chance == 0) continue;
                const int codes[3] = {Rules::kStrip[a], Rules::kStrip[b], Rules::kStrip[c]};
                const int64_t line = Rules::pay(codes).multiple;
                // A losing line stays at 0 under any multiplier, so only the total chance of
                // losing is needed for the near misses below.
                if (line == 0) {
                    losing += chance;
                    continue;
                }
                const int wilds = PlainFrameRules::countOf(codes, Rules::kWild);
                // With a line pay of 10, a mean multiplier of 3 and two wilds, expected is 10 * 3
                // * 3 = 90, of which 10 goes to base and 80 to feature.
                long double expected = line;
                for (int w = 0; w < wilds; ++w) expected *= meanMultiplier;
                if (wilds == 3) {
                    // Three x25 pay the award, not 25^3 times the line.
                    expected += top * top * top * (Rules::kPayouts[0] - line * 25.0L * 25 * 25);
                }
                // The best case is x25 on each wild. With three wilds that case pays the award, so
                // the rival is two x25 and one x20, 12500 times the line.
                int64_t most = line;
                for (int w = 0; w < wilds; ++w) most *= 25;
                if (wilds == 3) most = std::max<int64_t>(Rules::kPayouts[0], line * 25 * 25 * 20);
                largest = std::max(largest, most);
                base += chance * line;
                feature += chance * (expected - line);
                hits += chance;
            }
        }
    }
    Exact result;
    base += losing * nearChance * nearPay;
    result.base = double(base);
    result.feature = double(feature);
    result.rtp = double(base + feature);
    result.hitRate = double(hits);
    result.largestPay = largest;
    return result;
}

FeatureModel::Simulated WildXModel::simulate(int level, int64_t spins, uint32_t seed,
                                             int64_t falseWin) const {
    ReturnCalculator::SeededDraw next31(seed);
    const int32_t* weights = Rules::kWeights[level];
    const int32_t total = PlainFrameRules::total(weights, Rules::kStops);
    const int32_t wildTotal = Rules::wheelTotal(Rules::kWildWeights);
    const uint64_t odds = falseWin < 0 ? uint64_t(-falseWin) : uint64_t(falseWin);
    // The last draws carry over from spin to spin, as the redraw needs them; -1 means no draw yet.
    int32_t lastDraws[3] = {-1, -1, -1};
    int stops[3];
    int choices[3];
    Tally tally;
    for (int64_t n = 0; n < spins; ++n) {
        Rules::draw(next31, weights, total, lastDraws, Rules::kStrip, Rules::kWildWeights,
                    wildTotal, stops, choices);
        int codes[3];
        for (int reel = 0; reel < 3; ++reel) codes[reel] = Rules::kStrip[stops[reel]];
        // An odds of 0 skips the modulo and its draw. The near miss rewrites the stops only, so
        // the codes must be read again, while the choices stay as they were drawn.
        if (odds && next31() % odds == 0 && Rules::pay(codes).multiple == 0) {
            PlainFrameRules::nearMiss(next31, Rules::kNearExact, 2, Rules::kNearList, 3, stops);
            for (int reel = 0; reel < 3; ++reel) codes[reel] = Rules::kStrip[stops[reel]];
        }
        const int64_t line = Rules::pay(codes).multiple;
        // The feature is the win less the line pay, so the two amounts handed to the tally add up
        // to the whole win.
        const int64_t win = Rules::afterColumns(line, choices, Rules::kWildCodes, Rules::kPayouts);
        tally.add(line, win - line);
    }
    return tally.result(spins);
}

namespace {

// Defined before its registration so that it is constructed first.
const WildXModel kWildX;
const FeatureModel::Registration kRegistered(kWildX);

}  // namespace

}  // namespace rtp
