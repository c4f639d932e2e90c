#include <gtest/gtest.h>

#include <array>

#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ActionEaseTest = testing_support::EngineTest;

struct CurveCase {
    const char* name;
    ActionEase* (*make)(ActionInterval*);
    // f(0.2), f(0.5), f(0.8), worked out by hand from the curves with s = 1.70158.
    std::array<double, 3> expected;
};

template <class Ease>
ActionEase* makeEase(ActionInterval* inner) {
    return Ease::create(inner);
}

const CurveCase kCurves[] = {
    {"QuadIn", makeEase<EaseQuadIn>, {0.04, 0.25, 0.64}},
    {"QuadOut", makeEase<EaseQuadOut>, {0.36, 0.75, 0.96}},
    {"BackIn", makeEase<EaseBackIn>, {-0.046451, -0.087698, 0.294198}},
    {"BackOut", makeEase<EaseBackOut>, {0.705802, 1.087697, 1.046451}},
    {"BackInOut", makeEase<EaseBackInOut>, {-0.092556, 0.5, 1.092556}},
};

TEST_F(ActionEaseTest, CurvesFollowTheirFormulasAndMeetTheEnds) {
    const float ts[] = {0.2f, 0.5f, 0.8f};
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make(DelayTime::create(1));
        EXPECT_NEAR(ease->ease(0), 0, 1e-6);
        EXPECT_NEAR(ease->ease(1), 1, 1e-6);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(ease->ease(ts[i]), c.expected[i], 1e-6);
    }
}

TEST_F(ActionEaseTest, CloneAndReverseKeepTheWrappedTime) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make(MoveBy::create(0.4f, Vec2(10, 0)));
        EXPECT_FLOAT_EQ(ease->clone()->getDuration(), 0.4f);
        ActionEase* back = static_cast<ActionEase*>(ease->reverse());
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
        // Ins turn into outs: the reversed curve is the mirror image.
        EXPECT_NEAR(back->ease(0.2f), 1 - ease->ease(0.8f), 1e-6);
    }
    EXPECT_EQ(EaseQuadIn::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
}

}  // namespace
