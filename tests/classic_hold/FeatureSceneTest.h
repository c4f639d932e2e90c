#pragma once

#include "tests/classic_plain/PlainSceneTest.h"

// A machine with a feature round opened through the factory and played on the test clock,
// frame by frame until the round reaches the point a test waits for.
class FeatureSceneTest : public PlainSceneTest {
  protected:
    // Frames of 1/60 s until the condition holds, at most most seconds; the seconds it took.
    template <class Until>
    double runUntil(Until until, double most = 15) {
        double t = 0;
        for (; t < most && !until(); t += 1.0 / 60) advance(1.0 / 60);
        return t;
    }
};
