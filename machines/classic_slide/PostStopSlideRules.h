#pragma once

#include <cstdint>

// The post-stop slide of machines 2004, 2005 and 2023 below their scenes: which reel slides
// which way, the stop it lands on and the timing of the slides after the last reel stopped.
// Scenes, tests and the return tool call it alike; nothing here touches a node.
struct PostStopSlideRules {
    static constexpr int kStops = 36;
    static constexpr int kBlank = 2148;
    // The sprites move in their reel's coordinates; the two distances are not quite equal.
    static constexpr float kRise = 183.0f;
    static constexpr float kFall = -183.3195f;
    static constexpr float kMoveSeconds = 0.75f;
    static constexpr float kFadeSeconds = 0.2f;
    // Slide sounds 1007, 1008, 1009 for reels 0, 1, 2.
    static constexpr int kFirstSlideSound = 1007;

    enum class Slide { None, Up, Down };

    // The codes that move onto a blank on the line: from below (rise) or from above (fall).
    struct Sliders {
        const int* rise;
        int riseCount;
        const int* fall;
        int fallCount;
    };

    static bool inSet(const int* set, int count, int code) {
        for (int i = 0; i < count; ++i) {
            if (set[i] == code) return true;
        }
        return false;
    }
    // A reel showing below, line, above: a blank rises when the code below is in the rise
    // set, else falls when the one above is in the fall set; any other reel stays.
    static Slide slideOf(const Sliders& sliders, int below, int line, int above) {
        if (line != kBlank) return Slide::None;
        if (inSet(sliders.rise, sliders.riseCount, below)) return Slide::Up;
        if (inSet(sliders.fall, sliders.fallCount, above)) return Slide::Down;
        return Slide::None;
    }
    // Stop s shows s - 1, s and s + 1 around the strip.
    static int below(int stop) { return stop == 0 ? kStops - 1 : stop - 1; }
    static int above(int stop) { return stop == kStops - 1 ? 0 : stop + 1; }
    static Slide slideAt(const Sliders& sliders, const int32_t* strip, int stop) {
        return slideOf(sliders, strip[below(stop)], strip[stop], strip[above(stop)]);
    }
    // The stop that lands on the line: a rise brings the one below (stop 0 gives 35).
    static int slidStop(int stop, Slide slide) {
        if (slide == Slide::Up) return below(stop);
        return slide == Slide::Down ? above(stop) : stop;
    }
    // Rewrites the stops of every reel that slides; the count of slides.
    static int applySlides(const Sliders& sliders, const int32_t* strip, int* stops) {
        int slides = 0;
        for (int reel = 0; reel < 3; ++reel) {
            const Slide slide = slideAt(sliders, strip, stops[reel]);
            if (slide == Slide::None) continue;
            stops[reel] = slidStop(stops[reel], slide);
            ++slides;
        }
        return slides;
    }

    // A slide's wait after the last reel stopped: one after the other, 1.25 s apart; its
    // sound plays 0.5 s before it moves.
    static float delayOf(int order) { return order == 0 ? 0.5f : 1.25f * static_cast<float>(order); }
    static float soundAt(int order) { return delayOf(order) - 0.5f; }
    // When the last of this many slides has landed.
    static float landsAt(int slides) { return slides <= 0 ? 0 : delayOf(slides - 1) + kMoveSeconds; }
};
