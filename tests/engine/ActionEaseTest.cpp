#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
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

// Another type of ease: stepped through the general chain of update calls.
struct GeneralBackOut : EaseBackOut {};

// A back-out move, as the reels settle, steps in a path of its own: frame by frame, with frames
// of two lengths and a node moved by someone else meanwhile, it puts its node where the general
// chain puts it.
TEST_F(ActionEaseTest, BackOutMovesStepToTheValuesOfTheGeneralChain) {
    Scene* scene = runScene();
    frame();
    auto play = [&](bool general) {
        std::vector<Node*> nodes;
        std::vector<Vec2> seen;
        for (int i = 0; i < 3; ++i) {
            nodes.push_back(Node::create());
            scene->addChild(nodes.back());
            nodes.back()->setPosition(0, 100.f * float(i) - 37.3f);
        }
        for (int i = 0; i < 3; ++i) {
            auto* move = MoveTo::create(i == 1 ? 0.15f : 0.3f, Vec2(0, -59.7f * float(i + 1)));
            nodes[size_t(i)]->runAction(general ? createAndInit<GeneralBackOut>(move)
                                                : EaseBackOut::create(move));
        }
        for (int f = 0; f < 30; ++f) {
            if (f == 4) nodes[2]->setPositionY(12.5f);
            director()->step(f % 4 == 0 ? 1.0 / 30 : 1.0 / 60);
            for (const Node* node : nodes) seen.push_back(node->getPosition());
        }
        for (Node* node : nodes) node->removeFromParent();
        return seen;
    };
    const std::vector<Vec2> general = play(true);
    const std::vector<Vec2> own = play(false);
    ASSERT_EQ(own.size(), general.size());
    for (size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(own[i].x, general[i].x);
        EXPECT_EQ(own[i].y, general[i].y);
    }
    // It ends on the point exactly.
    EXPECT_EQ(own.back().y, -59.7f * 3);
}

// Settling bounces stepped inline by the action manager: at frames of several lengths, beside
// fades, with nodes moved by someone else, stopped, taken out of the tree and put back while
// they bounce, they show what the virtual chain and the general chain show, frame by frame.
TEST_F(ActionEaseTest, BouncesSteppedInlineMatchTheVirtualAndGeneralChains) {
    Scene* scene = runScene();
    frame();
    enum class Way { general, virtualStep, inlined };
    auto play = [&](Way way, double longFrame) {
        ActionManager::setPlainBouncesInline(way == Way::inlined);
        std::vector<Node*> nodes;
        std::vector<float> seen;
        for (int i = 0; i < 5; ++i) {
            nodes.push_back(Node::create());
            nodes.back()->retain();  // one leaves the tree for a while
            scene->addChild(nodes.back());
            nodes.back()->setPosition(3.f * float(i), 100.f * float(i) - 37.3f);
        }
        std::vector<Action*> bounces;
        for (int i = 0; i < 5; ++i) {
            if (i % 2 == 0) nodes[size_t(i)]->runAction(FadeIn::create(0.2f));
            auto* move = MoveTo::create(i == 1 ? 0.15f : 0.3f - 0.01f * float(i),
                                        Vec2(1.5f * float(i), -59.7f * float(i + 1)));
            Action* bounce = way == Way::general ? createAndInit<GeneralBackOut>(move)
                                                 : EaseBackOut::create(move);
            bounce->setTag(2414);
            nodes[size_t(i)]->runAction(bounce);
            bounces.push_back(bounce);
        }
        bounces[3]->retain();  // stopped early, read after
        for (int f = 0; f < 30; ++f) {
            if (f == 4) nodes[2]->setPositionY(12.5f);
            if (f == 6) nodes[0]->setPosition(-4, 8);
            if (f == 7) nodes[3]->stopAction(bounces[3]);
            if (f == 5) nodes[4]->removeFromParentAndCleanup(false);
            if (f == 9) scene->addChild(nodes[4]);
            director()->step(f % 4 == 0 ? longFrame : 1.0 / 60);
            for (const Node* node : nodes) {
                seen.push_back(node->getPositionX());
                seen.push_back(node->getPositionY());
                seen.push_back(float(node->getOpacity()));
                seen.push_back(float(node->getNumberOfRunningActions()));
            }
        }
        seen.push_back(float(static_cast<ActionInterval*>(bounces[3])->getElapsed()));
        seen.push_back(bounces[3]->isDone() ? 1 : 0);
        bounces[3]->release();
        for (Node* node : nodes) {
            node->removeFromParent();
            node->release();
        }
        ActionManager::setPlainBouncesInline(true);
        return seen;
    };
    for (double longFrame : {1.0 / 60, 1.0 / 30, 0.1, 0.35}) {
        SCOPED_TRACE(longFrame);
        const std::vector<float> general = play(Way::general, longFrame);
        EXPECT_EQ(play(Way::virtualStep, longFrame), general);
        EXPECT_EQ(play(Way::inlined, longFrame), general);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

}  // namespace
