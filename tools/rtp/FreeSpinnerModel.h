#pragma once

#include "tools/rtp/FeatureModel.h"

namespace rtp {

// The Free Spinner (2014) through its rules. --exact: a free spin drawn with more to come
// has no near miss, the last one (none left as it is drawn) and the paid spin have one; the
// chain of free spins is walked by its expected length, each award lifting the count.
class FreeSpinnerModel : public FeatureModel {
  public:
    int code() const override { return 2014; }
    const char* name() const override { return "ZXKFreeSpinner"; }
    const char* baseName() const override { return "paid spins"; }
    const char* featureName() const override { return "chained free spins"; }
    const char* method() const override {
        return "exact over the stationary stop law and the expected length of the chain";
    }
    const char* leftOut() const override {
        return "win control; \"biasing_status\" taken as 0";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;
};

}  // namespace rtp
