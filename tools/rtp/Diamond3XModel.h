#pragma once

#include "tools/rtp/FeatureModel.h"

namespace rtp {

// Viruvav 3I (2006) through its rules. --exact: reels 0 and 1 under the stationary stop law
// conditioned on "not 2116", reel 2 unconditioned; the wheel's mean prize whenever reel 2
// shows 2116, which spin has no near miss.
class Diamond3XModel : public FeatureModel {
  public:
    int code() const override { return 2006; }
    const char* name() const override { return "ZXKDiamond3X"; }
    const char* baseName() const override { return "line pays"; }
    const char* featureName() const override { return "prize wheel"; }
    const char* method() const override {
        return "exact over the conditioned stop law and the wheel's segments";
    }
    const char* leftOut() const override {
        return "win control; \"biasing_status\" taken as 0";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;
};

}  // namespace rtp
