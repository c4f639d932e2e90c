#pragma once

#include <cstdint>
#include <vector>

#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

// A machine with a feature as the tool sees it: its return computed exactly and played
// through its rules, with the base game and the feature apart. Each machine family brings a
// model in a file of its own that registers itself; the tool lists what is registered.
class FeatureModel {
  public:
    struct Exact {
        double rtp = 0;      // expected pay per unit bet of a spin
        double base = 0;     // of it, what the base game pays
        double feature = 0;  // and what the feature adds
        double hitRate = 0;
        int64_t largestPay = 0;
    };
    struct Simulated {
        ReturnCalculator::Simulated run;
        double base = 0;
        double feature = 0;
    };

    virtual ~FeatureModel() = default;
    virtual int code() const = 0;
    virtual const char* name() const = 0;
    // What the figures call the base game and the feature, and how --exact reaches them.
    virtual const char* baseName() const = 0;
    virtual const char* featureName() const = 0;
    virtual const char* method() const = 0;
    // What the scene or the server adds, left out of the figures.
    virtual const char* leftOut() const {
        return "the scripted first win, win control, quick stops";
    }
    // falseWin: the server's false-win number (0 off), as the game applies it.
    virtual Exact exact(int level, int64_t falseWin) const = 0;
    virtual Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const = 0;

    // The registered models in code order; find answers null for a code without one.
    static std::vector<const FeatureModel*> catalogue();
    static const FeatureModel* find(int code);
    // A model registers itself from a static object of its file.
    struct Registration {
        explicit Registration(const FeatureModel& model);
    };

    // One settled spin's pay for the running figures.
    struct Tally {
        // A spin's pay, the base game's part and the feature's.
        void add(int64_t basePart, int64_t featurePart);
        Simulated result(int64_t spins) const;
        long double sum = 0, squares = 0, base = 0, feature = 0;
        int64_t hits = 0, largest = 0;
    };
    // The near miss's outcomes under its own law, each with its chance: two reels on an exact
    // stop and the third a stop beside a near one.
    struct NearOutcome {
        int stops[3];
        long double chance;
    };
    static std::vector<NearOutcome> nearMissLaw(const int* exact, int exactCount,
                                                const int* nearList, int nearCount);
};

}  // namespace rtp
