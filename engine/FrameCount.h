#pragma once

#include <cstdint>

namespace engine {

// The main loop's frames so far, counted once a frame by the director for the services that
// start what is made during a frame on the next one.
struct FrameCount {
    inline static uint64_t frames = 0;
};

}  // namespace engine
