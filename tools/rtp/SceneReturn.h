#pragma once

#include <cstdint>

#include "tools/rtp/ReturnCalculator.h"

namespace rtp {

// The return played through the real machine scene: the machine opened by the machine factory
// on the headless engine, spun by its spin button on the game clock (no waiting in real
// time) and its credits counted. The payout level is held at the one asked for, and the
// server's win control and strategy are off, so it measures what --exact computes; the
// server's false-win number is the one given (0: off).
class SceneReturn {
  public:
    // Null when the factory has no scene for the code or the machine does not spin.
    static bool play(int code, int level, int64_t spins, uint32_t seed,
                     ReturnCalculator::Simulated& result, int64_t falseWin = 0);
};

}  // namespace rtp
