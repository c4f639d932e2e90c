#pragma once

#include "tools/rtp/FeatureModel.h"
#include "tools/rtp/RewindRespinReturn.h"

namespace rtp {

// The rewind, respin and series machines (2002, 2016, 2010, 2013, 2015) as the tool lists
// them: their figures from RewindRespinReturn, one model a machine.
class RewindRespinModel : public FeatureModel {
  public:
    explicit RewindRespinModel(const RewindRespinReturn::Machine& machine) : _machine(machine) {}

    int code() const override { return _machine.code; }
    const char* name() const override { return _machine.name; }
    const char* baseName() const override { return "base game"; }
    const char* featureName() const override;
    const char* method() const override;
    const char* leftOut() const override { return _machine.leftOut; }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;

  private:
    const RewindRespinReturn::Machine& _machine;
};

}  // namespace rtp
