/*
 * Checks how nodes are rescaled so that art keeps its shape when a 1024 x 768 design is stretched
 * to fit other screens. launchOn() sets up a screen and hands the resizer two pairs of factors,
 * one measured against the design and one against a 1663 x 768 frame. scaleAfter() then applies
 * one correction to a new node and returns the scale that results. The corrections read the stored
 * pairs, so launchOn() has to run first.
 */
#include "app/ZXKResizer.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/View.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ZXKResizerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ZXKResizer::destroyInstance();
    }
    void TearDown() override {
        ZXKResizer::destroyInstance();
        EngineTest::TearDown();
    }
    // What the launch does: exact fit of the design picture, then both pairs.
    static ZXKResizer* launchOn(float width, float height) {
        Director* director = Director::getInstance();
        // The view is created once and reused, so later calls only change its size.
        if (!director->getOpenGLView()) director->setOpenGLView(View::create("test"));
        View* view = director->getOpenGLView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
        ZXKResizer* resizer = ZXKResizer::getInstance();
        // Exact fit scales the axes independently: 1920 x 1080 gives 1920 / 1024 = 1.875 and 1080
        // / 768 = 1.40625. They are read after the frame and design sizes are set, since both
        // enter into them.
        resizer->setFinalScaling(Vec2(view->getScaleX(), view->getScaleY()));
        resizer->setIphoneScaling(Vec2(width / 1663, height / 768));
        return resizer;
    }
    // The Node* in the pointer's type picks the right setFinalScaling, which has another overload
    // taking a pair.
    static Vec2 scaleAfter(void (ZXKResizer::*correct)(Node*), const Vec2& start = Vec2(1, 1)) {
        Node* node = Node::create();
        node->setScale(start.x, start.y);
        (ZXKResizer::getInstance()->*correct)(node);
        return Vec2(node->getScaleX(), node->getScaleY());
    }
};

void expectScale(const Vec2& actual, const Vec2& expected) {
    // The expected numbers are rounded to five decimals, so an exact comparison would fail.
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST_F(ZXKResizerTest, PairsStartAtZeroAndKeepWhatIsSet) {
    ZXKResizer* resizer = ZXKResizer::getInstance();
    EXPECT_EQ(resizer->getFinalScaling(), Vec2());
    EXPECT_EQ(resizer->getIphoneScaling(), Vec2());
    EXPECT_EQ(resizer->getShowAllScaling(), Vec2());
    resizer->setShowAllScaling(Vec2(0.5f, 0.75f));
    EXPECT_EQ(resizer->getShowAllScaling(), Vec2(0.5f, 0.75f));
    EXPECT_EQ(resizer->getFinalScaling(), Vec2());
}

TEST_F(ZXKResizerTest, CorrectsNodesByTheShapeOfTheScreen) {
    struct Case {
        float width, height;
        Vec2 final, byHeight, byPhone, fromFrame;
    };
    // 1280 x 1024 is narrower than 4:3: the difference is added and taken away.
    const Case cases[] = {
        {1920, 1080, {0.75f, 1}, {0.87f, 1.12f}, {0.61575f, 0.74829f}, {0.61575f, 1}},
        {1024, 768, {1, 1}, {1, 1}, {0.61575f, 0.61575f}, {0.61575f, 1}},
        {1280,
         1024,
         {1.08333f, 0.91667f},
         {1.08333f, 0.91667f},
         {0.61575f, 0.43636f},
         {0.61575f, 1}},
        {2560, 1080, {0.5625f, 1}, {0.6825f, 1.12f}, {0.91351f, 1}, {0.61575f, 1}},
        {1663, 768, {0.61575f, 1}, {0.73575f, 1.12f}, {1, 1}, {0.61575f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        launchOn(c.width, c.height);
        expectScale(scaleAfter(&ZXKResizer::setFinalScaling), c.final);
        expectScale(scaleAfter(&ZXKResizer::setFinalScalingAccToheight), c.byHeight);
        expectScale(scaleAfter(&ZXKResizer::setFinalScalingAccToIphone), c.byPhone);
        expectScale(scaleAfter(&ZXKResizer::setFinalScaling_Iphone), c.fromFrame);
    }
}

TEST_F(ZXKResizerTest, CorrectionsStartFromTheNodesOwnScale) {
    launchOn(1920, 1080);
    expectScale(scaleAfter(&ZXKResizer::setFinalScaling, Vec2(2, 3)), Vec2(1.5f, 3));
    // Here x does not depend on the starting 2, while y stays at 3.
    expectScale(scaleAfter(&ZXKResizer::setFinalScaling_Iphone, Vec2(2, 3)), Vec2(0.61575f, 3));
}

TEST_F(ZXKResizerTest, NullNodesAreLeftAlone) {
    ZXKResizer* resizer = launchOn(1920, 1080);
    // The cast selects the overload that takes a node rather than the one that stores a pair.
    resizer->setFinalScaling(static_cast<Node*>(nullptr));
    resizer->setFinalScalingAccToheight(nullptr);
    resizer->setFinalScalingAccToIphone(nullptr);
    resizer->setFinalScaling_Iphone(nullptr);
    EXPECT_EQ(resizer->getFinalScaling(), Vec2(1.875f, 1.40625f));
}

}  // namespace
