#pragma once

#include "tools/rtp/FeatureModel.h"

namespace rtp {

// WildX (2009) through its rules. --exact: every line under the stationary stop law pays its
// line pay times each wild reel's expected multiplier, three x25 paying the award instead.
class WildXModel : public FeatureModel {
  public:
    int code() const override { return 2009; }
    const char* name() const override { return "ZXKWildX"; }
    const char* baseName() const override { return "line pays"; }
    const char* featureName() const override { return "multiplier columns"; }
    const char* method() const override {
        return "exact over the stationary stop law and the multiplier choice";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;
};

}  // namespace rtp
