#pragma once

#include "tools/rtp/FeatureModel.h"

namespace rtp {

// The Bonus Machine (2019) through its rules. --exact: the paid spin under the stationary
// stop law with 2121 refused on the middle reel, plus the chance of two 2121 times six free
// spins at multipliers 1, 2, 2, 3, 3, 3, each drawn with 2121 refused on every reel.
class BonusMachineModel : public FeatureModel {
  public:
    int code() const override { return 2019; }
    const char* name() const override { return "ZXKBonusMachine"; }
    const char* baseName() const override { return "paid spins"; }
    const char* featureName() const override { return "six free spins"; }
    const char* method() const override {
        return "exact over the stationary stop law, conditioned by the redraws";
    }
    const char* leftOut() const override {
        return "win control; \"biasing_status\" taken as 0";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;
};

}  // namespace rtp
