/*
 * Keeps the list of machine models and the arithmetic they share. Models add themselves during
 * static initialisation, and catalogue and find read the list afterwards. Tally gathers pays spin
 * by spin and turns them into a mean with its error, while nearMissLaw lists weighted outcomes for
 * the exact calculations.
 */
#include "tools/rtp/FeatureModel.h"

#include <algorithm>
#include <cmath>

#include "machines/classic_plain/PlainFrameRules.h"

namespace rtp {

namespace {

std::vector<const FeatureModel*>& registered() {
    // A local static is built on first use, so the list exists whichever file's registration runs
    // first. It holds plain pointers and owns nothing: a model must outlive its entry.
    static std::vector<const FeatureModel*> models;
    return models;
}

}  // namespace

FeatureModel::Registration::Registration(const FeatureModel& model) {
    registered().push_back(&model);
}

std::vector<const FeatureModel*> FeatureModel::catalogue() {
    // The copy is sorted, so the list itself keeps registration order, and find answers the first
    // registered of two equal codes.
    std::vector<const FeatureModel*> models = registered();
    std::sort(models.begin(), models.end(),
              [](const FeatureModel* a, const FeatureModel* b) { return a->code() < b->code(); });
    return models;
}

const FeatureModel* FeatureModel::find(int code) {
    for (const FeatureModel* model : registered()) {
        if (model->code() == code) return model;
    }
    return nullptr;
}

void FeatureModel::Tally::add(int64_t basePart, int64_t featurePart) {
    const int64_t pay = basePart + featurePart;
    sum += pay;
    // The cast comes before the product because the square of a pay above about 3 billion would
    // overflow int64_t.
    squares += static_cast<long double>(pay) * pay;
    base += basePart;
    feature += featurePart;
    hits += pay > 0;
    largest = std::max(largest, pay);
}

FeatureModel::Simulated FeatureModel::Tally::result(int64_t spins) const {
    Simulated out;
    out.run.spins = spins;
    if (spins <= 0) return out;
    const long double mean = sum / spins;
    // Sample variance from running sums: pays 0 and 4 give sum 4, squares 16 and mean 2, so (16 -
    // 8) / 1 = 8. One spin shows no spread and gets 0.
    const long double variance = spins > 1 ? (squares - sum * mean) / (spins - 1) : 0;
    out.run.rtp = double(mean);
    // Rounding can leave a tiny negative variance, which the max keeps out of the square root. The
    // factor is the two-sided 99% point of the normal law.
    out.run.halfWidth99 = double(2.5758293035489004L * std::sqrt(std::max(variance, 0.0L) / spins));
    out.run.hitRate = double(static_cast<long double>(hits) / spins);
    out.run.largestPay = largest;
    out.base = double(base / spins);
    out.feature = double(feature / spins);
    return out;
}

std::vector<FeatureModel::NearOutcome> FeatureModel::nearMissLaw(const int* exact, int exactCount,
                                                                 const int* nearList,
                                                                 int nearCount) {
    // The reel that misses: 0 and 1 in 29 of 60 cases each, 2 in 2 of 60 (the frame's draws).
    const long double reelChance[3] = {29.0L / 60, 29.0L / 60, 2.0L / 60};
    std::vector<NearOutcome> law;
    for (int p = 0; p < 3; ++p) {
        for (int e = 0; e < exactCount; ++e) {
            for (int n = 0; n < nearCount; ++n) {
                for (uint32_t jitter = 0; jitter < 2; ++jitter) {
                    NearOutcome outcome;
                    for (int reel = 0; reel < 3; ++reel)
                        outcome.stops[reel] = PlainFrameRules::wrapStop(exact[e]);
                    outcome.stops[p] = PlainFrameRules::nearStop(nearList[n], jitter);
                    // The chances add up to 1. With 3 exact and 2 near stops there are 36
                    // outcomes, and one that misses on reel 0 has 29/60 / 12.
                    outcome.chance = reelChance[p] / exactCount / nearCount / 2;
                    law.push_back(outcome);
                }
            }
        }
    }
    return law;
}

}  // namespace rtp
