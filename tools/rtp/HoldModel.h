#pragma once

#include "machines/classic_hold/HoldFamilyRules.h"
#include "tools/rtp/FeatureModel.h"

namespace rtp {

// The hold family (2017, 2022, 2018) through its rules. --exact: the spins form a chain over
// lock states (which reels hold which wild); in each state the reels that are not locked
// draw by the stationary stop law, conditioned on at most one new wild, and the state moves
// on as the credit pass locks and releases. The return is the chain's stationary pay.
class HoldModel : public FeatureModel {
  public:
    struct Machine {
        int code;
        const char* name;
        const HoldFamilyRules::Table* table;
        const int32_t* strip;
        const int32_t (*weights)[HoldFamilyRules::kStops];
        const int* nearExact;
        int nearExactCount;
        const int* nearList;
        int nearListCount;
    };
    explicit HoldModel(const Machine& machine) : machine(machine) {}

    int code() const override { return machine.code; }
    const char* name() const override { return machine.name; }
    const char* baseName() const override { return "base game (no reel locked)"; }
    const char* featureName() const override { return "hold (spins with a locked reel)"; }
    const char* method() const override {
        return "exact over the stationary law of the lock states";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;

  private:
    Machine machine;
};

}  // namespace rtp
