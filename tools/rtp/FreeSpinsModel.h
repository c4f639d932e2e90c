#pragma once

#include "tools/rtp/FeatureModel.h"

namespace rtp {

// The Free Spins machine (2012) through its rules. --exact: nine lines over every stop
// combination of the paid spin, plus the chance of three or more scatters times the value of
// five wild-strip free spins, a chain over which reels a mirage holds.
class FreeSpinsModel : public FeatureModel {
  public:
    int code() const override { return 2012; }
    const char* name() const override { return "ZXKFreeSpins"; }
    const char* baseName() const override { return "paid spins (nine lines)"; }
    const char* featureName() const override { return "five free spins"; }
    const char* method() const override {
        return "exact over the stationary stop laws and the chain of held mirage reels";
    }
    const char* leftOut() const override {
        return "no false win or win control on this machine; \"biasing_status\" taken as 0";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;
};

}  // namespace rtp
