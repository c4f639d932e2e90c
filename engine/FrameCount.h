#pragma once

#include <cstdint>

namespace engine {

// The main loop's frames so far, counted once a frame by the director for the services that
// start what is made during a frame on the next one.
struct FrameCount {
    inline static uint64_t frames = 0;

    // What the end of a frame may have to do, set by whoever gives it work: a pending scene,
    // objects to release, settings to hand over or still counting towards it, file answers to
    // forget. A frame that finds none set ends at once. Every bit starts set, so the first
    // frame's end looks at everything.
    static constexpr uint8_t kEndScene = 1;
    static constexpr uint8_t kEndRelease = 2;
    static constexpr uint8_t kEndSettings = 4;
    static constexpr uint8_t kEndFiles = 8;
    // Held by the director while every frame's end is to look at everything.
    static constexpr uint8_t kEndAlways = 16;
    inline static uint8_t endWork = 0xff;
};

}  // namespace engine
