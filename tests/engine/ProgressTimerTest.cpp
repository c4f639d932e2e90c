/*
 * Checks how a percentage becomes the visible part of a 200 by 20 image, and how timed actions
 * move that percentage. The fixture declares the image's size before each test, so timers and
 * loading bars built on it have known dimensions. Tables of cases set up a fresh object each time
 * and compare what it reports and shows. The action test also needs a running scene, because it
 * advances time between readings.
 */
#include "engine/ProgressTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/ProgressActions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using engine::ui::LoadingBar;

namespace {

class ProgressTimerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog::getInstance()->declareImage("bar.png", Size(200, 20));
    }

    ProgressTimer* barTimer() {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
        timer->setType(ProgressTimer::Type::BAR);
        return timer;
    }
};

// Along an axis with rate 1 the shown length is the full length times the percentage; with rate 0
// it stays full. The midpoint shares out the hidden rest: 25 percent of 200 shows 50, and midpoint
// x 1 puts all 150 hidden units before it. With midpoint y 0.1 and 10 of 20 shown, the origin is
// 0.1 * 10 = 1.
TEST_F(ProgressTimerTest, BarShowsTheClampedPercentageFromItsMidpointAlongItsRate) {
    struct Case {
        Vec2 midpoint;
        Vec2 rate;
        float percent;
        float shownPercent;
        Rect shown;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 25, 25, {0, 0, 50, 20}},       // fills from the left
        {{1, 0}, {1, 0}, 25, 25, {150, 0, 50, 20}},     // fills from the right
        {{0.5f, 0}, {1, 0}, 50, 50, {50, 0, 100, 20}},  // grows out of the middle
        {{0, 0.1f}, {0, 1}, 50, 50, {0, 1, 200, 10}},   // fills upwards from near the bottom
        {{0, 0}, {1, 1}, 150, 100, {0, 0, 200, 20}},    // clamped above
        {{0, 0}, {1, 0}, -5, 0, {0, 0, 0, 20}},         // clamped below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ProgressTimer* timer = barTimer();
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        EXPECT_EQ(timer->getPercentage(), c.shownPercent);
        Rect shown = timer->getShownRect();
        EXPECT_NEAR(shown.origin.x, c.shown.origin.x, 1e-3);
        EXPECT_NEAR(shown.origin.y, c.shown.origin.y, 1e-3);
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-3);
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-3);
    }
}

TEST_F(ProgressTimerTest, TakesTheSpriteSizeAndDescribesItsState) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
    EXPECT_EQ(timer->getContentSize(), Size(200, 20));
    timer->setPercentage(40);
    EXPECT_EQ(timer->describeContent(),
              "type=radial percent=40 midpoint=(0.5,0.5) image=\"bar.png\"");
    // The percentage set while radial survives the change of type, and the rate joins the
    // description for a bar.
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    EXPECT_EQ(timer->describeContent(),
              "type=bar percent=40 midpoint=(0,0) rate=(1,0) image=\"bar.png\"");
}

TEST_F(ProgressTimerTest, ProgressActionsRunThePercentageOverTheirTime) {
    struct Case {
        const char* name;
        // A factory, so each action is made right before runAction takes it, with no frame run in
        // between.
        std::function<FiniteTimeAction*()> make;
        float start;
        // Seconds add up from check to check: {0.5, 60}, {0.5, 100} reads at 0.5 s and 1 s. Going
        // from 20 to 100, half the time gives 20 + 80 * 0.5 = 60.
        std::vector<std::pair<double, float>> checks;  // seconds to advance, percentage after
    };
    const Case cases[] = {
        {"to", [] { return ProgressTo::create(1, 100); }, 20, {{0.5, 60}, {0.5, 100}}},
        {"from to", [] { return ProgressFromTo::create(1, 80, 40); }, 0, {{0.25, 70}, {0.75, 40}}},
        {"to in no time", [] { return ProgressTo::create(0, 50); }, 10, {{0, 50}}},
        {"from to in no time", [] { return ProgressFromTo::create(0, 0, 75); }, 10, {{0, 75}}},
        {"reversed from to",
         [] { return ProgressFromTo::create(1, 0, 100)->reverse(); },
         0,
         {{0.5, 50}, {0.5, 0}}},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = barTimer();
        scene->addChild(timer);
        // ProgressTo starts from this value; ProgressFromTo brings its own, so 80 to 40 gives 70
        // after 0.25 s although the timer stood at 0.
        timer->setPercentage(c.start);
        timer->runAction(c.make());
        for (const auto& [seconds, percent] : c.checks) {
            advance(seconds);
            EXPECT_NEAR(timer->getPercentage(), percent, 1e-3);
        }
        EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
        timer->removeFromParent();
    }
}

// The direction picks the fixed edge: 10 percent is 20 wide, at x 0 from the left and at 200 - 20
// = 180 from the right.
TEST_F(ProgressTimerTest, LoadingBarFillsItsClampedPercentFromItsDirection) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        float shownPercent;
        Rect shown;
    };
    const Case cases[] = {
        {LoadingBar::Direction::LEFT, 10, 10, {0, 0, 20, 20}},
        {LoadingBar::Direction::RIGHT, 10, 10, {180, 0, 20, 20}},
        {LoadingBar::Direction::LEFT, 120, 100, {0, 0, 200, 20}},
        {LoadingBar::Direction::LEFT, -1, 0, {0, 0, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        LoadingBar* bar = LoadingBar::create("bar.png");
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getPercent(), c.shownPercent);
        EXPECT_EQ(bar->getShownRect(), c.shown);
    }
    LoadingBar* bar = LoadingBar::create("bar.png", 10);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_EQ(bar->describeContent(), "image=\"bar.png\" percent=10 direction=left");
}

}  // namespace
