#pragma once

#include <cstdint>

// A machine whose spin runs on through a feature round after its reels stand (rewinds, a
// respin, free respins), for those who follow a spin to its end: the host's autoplay and the
// return tool's scene runs.
class FeatureRound {
  public:
    virtual ~FeatureRound() = default;
    // True from the first result of a round until its last payment.
    virtual bool roundRunning() const = 0;
    // What the round credited so far: the spin and every payment of its feature.
    virtual uint64_t roundWin() const = 0;
};
