/*
 * Plays a four-frame animation on a sprite and reads the sprite's content width to learn which
 * frame is showing. The fixture declares the pictures, puts the sprite on a running scene, and
 * builds a new animation for each test. Time moves only through frame() and advance(), so the
 * widths expected at each moment are exact. The tests cover playing with and without restoring the
 * original picture, running one action again, and reversing it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AssetCatalog.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// "signal.png" on screen and four whole-image frames "signal1.png" to "signal4.png" whose
// widths tell them apart.
class AnimateTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog* catalog = AssetCatalog::getInstance();
        catalog->declareImage("signal.png", Size(5, 5));
        for (int i = 1; i <= 4; ++i)
            catalog->declareImage("signal" + std::to_string(i) + ".png", Size(float(10 * i), 5));
        Scene* scene = runScene();
        sprite = Sprite::create("signal.png");
        scene->addChild(sprite);
    }

    Animation* signalAnimation(bool restore) {
        Animation* animation = Animation::create();
        for (int i = 1; i <= 4; ++i)
            animation->addSpriteFrameWithFile("signal" + std::to_string(i) + ".png");
        animation->setDelayPerUnit(0.2f);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }

    // Frames are told apart by width; the original picture is 5 wide.
    float shownWidth() const { return sprite->getContentSize().width; }

    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsTheFrameOfTheElapsedTimeAndEndsOnTheOriginalWhenAsked) {
    struct Case {
        double at;  // seconds since the first step
        float width;
    };
    const Case cases[] = {{0, 10}, {0.1, 10}, {0.2, 20}, {0.5, 30}, {0.7, 40}};
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        // A run without restoring leaves "signal4.png" on the sprite, so the picture is put back
        // before each run.
        sprite->setTexture("signal.png");
        Animate* animate = Animate::create(signalAnimation(restore));
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
        sprite->runAction(animate);
        EXPECT_EQ(shownWidth(), 5);  // a new action first steps in the next frame
        frame();
        double now = 0;
        for (const Case& c : cases) {
            // The cases hold times since the start while advance() takes a step, so the difference
            // is passed. At 0.5 seconds, 0.5 / 0.2 = 2.5 falls in the third frame, 30 wide.
            advance(c.at - now);
            now = c.at;
            EXPECT_EQ(shownWidth(), c.width) << "at " << c.at;
        }
        advance(0.8 - now);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shownWidth(), restore ? 5 : 40);
        EXPECT_EQ(sprite->getImageName(), restore ? "signal.png" : "signal4.png");
    }
}

TEST_F(AnimateTest, EachCycleOfALoopEndsOnTheOriginal) {
    Animate* animate = Animate::create(signalAnimation(true));
    // The test's own reference keeps the action alive between the end of one run and the next
    // runAction().
    animate->retain();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        sprite->runAction(animate);
        frame();
        // The fourth frame starts at 3 * 0.2 = 0.6 seconds, and the last 0.2 completes the cycle.
        advance(0.6);
        EXPECT_EQ(shownWidth(), 40);
        advance(0.2);
        EXPECT_EQ(shownWidth(), 5);
    }
    animate->release();
}

TEST_F(AnimateTest, ReverseRunsTheFramesBackwards) {
    Animate* animate = Animate::create(signalAnimation(false));
    sprite->runAction(animate->reverse());
    frame();
    EXPECT_EQ(shownWidth(), 40);
    advance(0.8);
    // Without restoring, the reversed run stays on its last frame, "signal1.png", and not on the 5
    // wide original.
    EXPECT_EQ(shownWidth(), 10);
}

}  // namespace
