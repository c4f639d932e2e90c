#pragma once

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_slide/PostStopSlideRules.h"
#include "tools/rtp/FeatureModel.h"

namespace rtp {

// The slide machines through their rules. 2004 and 2005: every combination under the
// stationary stop law is paid after its slides, the near miss taking losing forecasts, which
// see no slide. 2023: each reel's stationary law conditioned on the stops its redraw keeps,
// every combination paid after the magnet's pull; its near miss changes nothing.
class SlideModel : public FeatureModel {
  public:
    struct Machine {
        int code;
        const char* name;
        const int32_t* strip;
        const int32_t (*weights)[PlainFrameRules::kStops];
        PlainFrameRules::Pay (*pay)(const int* codes);
        const PostStopSlideRules::Sliders* sliders;  // null: the magnet's pull
        const int* nearExact;
        int nearExactCount;
        const int* nearList;
        int nearListCount;
    };
    explicit SlideModel(const Machine& machine) : machine(machine) {}

    int code() const override { return machine.code; }
    const char* name() const override { return machine.name; }
    const char* baseName() const override { return "line pays as drawn"; }
    const char* featureName() const override {
        return machine.sliders ? "post-stop slides" : "magnet pulls";
    }
    const char* method() const override {
        return machine.sliders ? "exact over the stationary stop law, each line slid"
                               : "exact over the per-reel laws of the redraw, each line pulled";
    }
    const char* leftOut() const override {
        return "win control; \"biasing_status\" is taken as 0";
    }
    Exact exact(int level, int64_t falseWin) const override;
    Simulated simulate(int level, int64_t spins, uint32_t seed, int64_t falseWin) const override;

  private:
    // The stops of a line after its slides or its pull.
    void moved(int* stops) const;
    int64_t payAt(const int* stops) const;

    Machine machine;
};

}  // namespace rtp
