#pragma once

#include <cstdint>

#include "engine/ExactSums.h"

namespace engine {

// A per-frame service's count of its passes, kept where the main loop reads it inline: while
// armed and the frames keep the length of `stepBits`, the passes before `until` have nothing to
// do, so the caller only counts them.
struct QuietPasses {
    uint64_t passes = 0;
    uint64_t until = 0;
    uint64_t stepBits = 0;
    bool armed = false;

    // Counts a pass of that length; true when it has nothing to do.
    bool quiet(double step) {
        ++passes;
        return armed && passes < until && exact_sums::bitsOf(step) == stepBits;
    }
};

}  // namespace engine
