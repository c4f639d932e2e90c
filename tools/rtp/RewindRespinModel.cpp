/*
 * Adapts RewindRespinReturn's figures to the FeatureModel interface. During static initialization
 * one model is built and registered for each catalogue entry. A model computes nothing itself: it
 * passes level, seed and false win on unchanged and copies the result into the base class's
 * structures, while its texts depend only on the machine's feature kind.
 */
#include "tools/rtp/RewindRespinModel.h"

#include <memory>
#include <vector>

namespace rtp {

const char* RewindRespinModel::featureName() const {
    switch (_machine.feature) {
        case RewindRespinReturn::Feature::Rewind:
            return "rewinds (each paying the win again)";
        case RewindRespinReturn::Feature::Respin:
            return "respin after a middle respin wild";
        case RewindRespinReturn::Feature::Series:
            return "first winning free respin after a middle spin symbol";
    }
    // Reached only by a value outside the enumerators; without a default case a compiler can warn
    // when a new Feature has no text.
    return "";
}

const char* RewindRespinModel::method() const {
    switch (_machine.feature) {
        case RewindRespinReturn::Feature::Rewind:
            return "exact: a paying line without an excitement pair is paid 1 + start chance x "
                   "mean series length times";
        case RewindRespinReturn::Feature::Respin:
            return "exact over the 45-stop reels under the reel rules, plus the respin's "
                   "expected pay";
        case RewindRespinReturn::Feature::Series:
            return "exact over the reels under the side reels' rule, plus the first winning "
                   "free respin's expected pay";
    }
    return "";
}

// The result's featureRate is not carried over; RewindRespinReport prints it.
FeatureModel::Exact RewindRespinModel::exact(int level, int64_t falseWin) const {
    const RewindRespinReturn::Exact e = RewindRespinReturn::exact(_machine, level, falseWin);
    Exact out;
    out.rtp = e.rtp;
    out.base = e.base;
    out.feature = e.feature;
    out.hitRate = e.hitRate;
    out.largestPay = e.largestPay;
    return out;
}

FeatureModel::Simulated RewindRespinModel::simulate(int level, int64_t spins, uint32_t seed,
                                                    int64_t falseWin) const {
    const RewindRespinReturn::Simulated s =
        RewindRespinReturn::simulate(_machine, level, spins, seed, falseWin);
    Simulated out;
    out.run.spins = s.spins;
    out.run.rtp = s.rtp;
    out.run.halfWidth99 = s.halfWidth99;
    out.run.hitRate = s.hitRate;
    out.run.largestPay = s.largestPay;
    out.base = s.base;
    out.feature = s.feature;
    return out;
}

namespace {

// One registered model per machine of the catalogue, made before main runs.
struct Registered {
    Registered() {
        // Each model keeps a reference to its catalogue entry, so the entries must outlive the
        // models.
        for (const RewindRespinReturn::Machine& machine : RewindRespinReturn::catalogue()) {
            models.push_back(std::make_unique<RewindRespinModel>(machine));
            registrations.push_back(std::make_unique<FeatureModel::Registration>(*models.back()));
        }
    }
    // Held by pointer so that a model's address stays the same as the vector grows. Declared
    // before registrations, so the registrations are destroyed first, while their models still
    // exist.
    std::vector<std::unique_ptr<RewindRespinModel>> models;
    std::vector<std::unique_ptr<FeatureModel::Registration>> registrations;
};
// Nothing reads this object; constructing it is what registers the models.
const Registered kRegistered;

}  // namespace

}  // namespace rtp
