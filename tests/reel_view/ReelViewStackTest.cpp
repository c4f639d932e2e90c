/*
 * Exercises the parts under a reel-view machine one by one: elements, the matrix that draws them,
 * the views that show them, and the reel that moves the views. No machine is opened; the tests
 * install strip and weights themselves and call shuffle, update or moveElement directly, so a
 * wrong figure points at one class. Objects are reference counted by hand, and a test that retains
 * or owns one releases it at its end. Helper singletons carry the row count and machine code
 * between these classes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/QMCAppHelper.h"
#include "app/YQUtils.h"
#include "engine/AutoreleasePool.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/ZXKMagicMultiplyRules.h"
#include "machines/reel_view/ZXKXTremeMachineRules.h"
#include "tests/support/EngineTest.h"

namespace {

// Fixture that supplies a matrix filled from a machine's rules and clears the shared helpers after
// each test.
class ReelViewStackTest : public testing_support::EngineTest {
  protected:
    // Tests here leave row counts and a machine code in these singletons; destroying them keeps
    // one test's settings from reaching the next.
    void TearDown() override {
        QMCAppHelper::destroyInstance();
        YQUtils::destroyInstance();
        EngineTest::TearDown();
    }
    // A matrix of a machine with its strip and tables, as the machine installs them.
    template <class Rules>
    QMCElementMatrix* matrixOf(int capacity, int window) {
        // The caller owns the returned matrix and has to release it.
        QMCElementMatrix* matrix =
            QMCElementMatrix::initWithCapacityAndWindowSize(capacity, window);
        matrix->strip.assign(Rules::kStrip, Rules::kStrip + 36);
        for (const auto& table : Rules::kWeights)
            matrix->weightTables.emplace_back(table, table + 36);
        matrix->machineCode = Rules::kCode;
        // The level and the total have to belong to the same table, here index 2: a total taken
        // from another table would let draws overshoot its last running sum or never reach its
        // last stops.
        matrix->payoutLevel = 2;
        matrix->totalWeight = ReelViewRules::total(Rules::kWeights[2], 36);
        return matrix;
    }
};

TEST_F(ReelViewStackTest, ElementPropertyCases) {
    QMCElement* coin = QMCElement::initWithNumber(2116, 99, false);
    EXPECT_TRUE(coin->isBonus());
    EXPECT_TRUE(coin->isNormal());
    EXPECT_FALSE(coin->isJackpot());
    // The first value sticks: 900 is ignored after 500 until the second argument forces it.
    coin->setBonusElementValue(500, false);
    coin->setBonusElementValue(900, false);
    EXPECT_EQ(coin->getBonusElementValue(), 500);
    coin->setBonusElementValue(900, true);
    EXPECT_EQ(coin->getBonusElementValue(), 900);

    // The jackpot property is not set by creation with this code, only by the later setProperties
    // or changeElementTo, and their flag decides whether the element also counts as a bonus.
    QMCElement* major = QMCElement::initWithNumber(2145, 99, false);
    EXPECT_FALSE(major->isBonus());
    EXPECT_FALSE(major->isJackpot());
    EXPECT_EQ(major->getName(), "Major.png");
    major->setProperties(2145, true);
    EXPECT_TRUE(major->isJackpot());
    EXPECT_TRUE(major->isBonus());
    // A jackpot element keeps its own code as its value, so the 777 is not taken.
    major->setBonusElementValue(777, false);
    EXPECT_EQ(major->getBonusElementValue(), 2145);
    major->changeElementTo(2146, false);
    EXPECT_TRUE(major->isJackpot());
    EXPECT_FALSE(major->isBonus());
    EXPECT_EQ(major->kindCode, 2146);

    QMCElement* plain = QMCElement::initWithNumber(2104, 99, true);
    EXPECT_EQ(plain->description(), "4.png");
    EXPECT_TRUE(plain->blurred);
    plain->setProperties(2104, true);
    // The field is filled directly to show that an element that is no bonus reads back 0 whatever
    // it held or was given.
    plain->bonusElementValue = 40;
    plain->setBonusElementValue(10, false);
    EXPECT_EQ(plain->getBonusElementValue(), 0);
    // Setting this code leaves kindCode alone, so the symbol itself does not change.
    plain->setECode(2105);
    EXPECT_EQ(plain->kindCode, 2104);
    EXPECT_FALSE(QMCElement::initWithNumber(-3, 99, false)->isNormal());
}

TEST_F(ReelViewStackTest, ShuffleMarksAndPlacesEveryElement) {
    for (int code : {2026, 2027}) {
        // The second figure is the window size, which has to equal columns times rows: 3 x 3 = 9
        // for 2026 and 3 x 5 = 15 for 2027.
        QMCElementMatrix* matrix = code == 2026 ? matrixOf<ZXKMagicMultiplyRules>(7, 9)
                                                : matrixOf<ZXKXTremeMachineRules>(4, 15);
        QMCAppHelper::getInstance()->setNumColumns(3);
        QMCAppHelper::getInstance()->setNumRows(code == 2026 ? 3 : 5);
        for (int spin = 0; spin < 20; ++spin) {
            matrix->shuffle();
            ASSERT_EQ(matrix->window.size(), static_cast<size_t>(matrix->windowSize));
            EXPECT_EQ(matrix->lastIndex, matrix->windowSize - 1);
            const int rows = code == 2026 ? 3 : 5, above = code == 2026 ? 1 : 2;
            for (size_t i = 0; i < matrix->window.size(); ++i) {
                const QMCElement* element = matrix->window[i];
                EXPECT_EQ(element->getACode(), -1);
                EXPECT_EQ(element->position, static_cast<int>(i) + 1);
                // The reel field is the index divided by 5 for both machines. With three rows,
                // index 3 stands in the second column yet has reel 0, so the column is worked out
                // separately below.
                EXPECT_EQ(element->reel, static_cast<int>(i) / 5);
                const int reel = static_cast<int>(i) / rows, k = static_cast<int>(i) % rows;
                // The window is stored column by column. With five rows, index 7 is column 1, row
                // 2, and with two rows above, that is the drawn stop itself.
                const int stop = ReelViewRules::windowStop(
                    matrix->drawnStops[static_cast<size_t>(reel)], k, above, 36);
                EXPECT_EQ(element->kindCode, matrix->strip[static_cast<size_t>(stop)]);
            }
        }
        engine::AutoreleasePool::getInstance()->clear();
        matrix->release();
    }
}

TEST_F(ReelViewStackTest, AMatrixWithoutATotalDrawsNothing) {
    QMCElementMatrix* matrix = matrixOf<ZXKMagicMultiplyRules>(7, 9);
    matrix->shuffle();
    const std::vector<int> before = matrix->windowCodes();
    matrix->totalWeight = 0;
    // Without a total there is nothing to draw from, so the shuffle has to leave the earlier
    // window as it was.
    matrix->shuffle();
    EXPECT_EQ(matrix->windowCodes(), before);
    matrix->release();
}

TEST_F(ReelViewStackTest, TheStripMovesFiftyPixelsAFrameAndWrapsBelowTheBottom) {
    QMReelView* reel = QMReelView::create();
    reel->retain();
    reel->setContentSize(engine::Size(200, 600));
    reel->setModel(QMReel::createReel());
    engine::Node* blur = engine::Node::create();
    blur->setContentSize(engine::Size(200, 300));
    QMElementView* views[2] = {
        QMElementView::initWithFrameAndNumber(engine::Vec2(100, 0), 1, true, 0, ""),
        QMElementView::initWithFrameAndNumber(engine::Vec2(100, 200), 2, true, 0, "")};
    for (QMElementView* view : views) {
        view->centreY = 300;
        blur->addChild(view);
    }
    reel->addChild(blur);
    reel->setBlurNode(blur);
    reel->startRollingReel();
    reel->startSpin();
    EXPECT_FLOAT_EQ(reel->wrapTop, 300);
    // Two different frame times give the same step, because the speed counts pixels per frame and
    // not per second.
    for (float dt : {1.0f / 30, 1.0f / 60}) {
        const float before = views[1]->getPositionY();
        reel->update(dt);
        EXPECT_FLOAT_EQ(views[1]->getPositionY(), before - 50) << dt;
    }
    EXPECT_FLOAT_EQ(reel->getSpeed(), 50);
    // Exactly at the bottom bound a view stays; one pixel lower it goes to the top.
    views[0]->setPosition(100, -250);
    // The check follows the step: -250 moves to -300, which is still on the bound, while -251
    // moves to -301 and jumps to wrapTop at 300.
    reel->update(1.0f / 60);
    EXPECT_FLOAT_EQ(views[0]->getPositionY(), -300);
    views[0]->setPosition(100, -251);
    reel->update(1.0f / 60);
    EXPECT_FLOAT_EQ(views[0]->getPositionY(), 300);
    // The wrapped view stands with x at half its own width.
    EXPECT_FLOAT_EQ(views[0]->getPositionX(), views[0]->getContentSize().width * 0.5f);
    reel->release();
}

TEST_F(ReelViewStackTest, TiltFigures) {
    QMElementView* view = QMElementView::initWithFrame(engine::Vec2(10, 0));
    view->centreY = 100;
    view->curve = 65;
    view->setPosition(10, 100);
    // The tilt comes from the height before the step: at the centre it is 0 although the view ends
    // 50 pixels lower.
    view->moveElement(50, true);
    EXPECT_FLOAT_EQ(view->getRotation3D().x, 0);
    EXPECT_FLOAT_EQ(view->getPositionY(), 50);
    view->setPosition(10, 200);
    // 100 pixels above the centre tilt a rolling view by 36 degrees; the same distance below, at
    // rest, gives -45. The sideways shift is a third of the curve, 65 / 3, or about 21.7 pixels.
    view->moveElement(50, true);
    EXPECT_FLOAT_EQ(view->getRotation3D().x, 36);
    EXPECT_FLOAT_EQ(view->getRotation3D().y, 72 / 6.5f);
    EXPECT_FLOAT_EQ(view->getPositionX(), 10 + 65.0f / 3);
    // Straight, the resting tilt: no step, a sideways shift by 2.8.
    view->setPosition(10, 0);
    view->moveElement(1, false);
    EXPECT_FLOAT_EQ(view->getRotation3D().x, -45);
    EXPECT_FLOAT_EQ(view->getPositionY(), 0);
    EXPECT_FLOAT_EQ(view->getPositionX(), 10 + 65 / 2.8f);
    // Without a curve, nothing moves sideways or yaws.
    view->curve = 0;
    view->setPosition(10, 180);
    view->moveElement(50, true);
    EXPECT_FLOAT_EQ(view->getRotation3D().y, 0);
    EXPECT_FLOAT_EQ(view->getPositionX(), 10);
}

TEST_F(ReelViewStackTest, RefreshShowsDecorationsAndBonusesAnimateOnce) {
    QMElementView* wheel =
        QMElementView::initWithFrameAndNumber(engine::Vec2(0, 0), 2140, false, 0, "");
    ASSERT_NE(wheel->getSprite(), nullptr);
    EXPECT_NE(wheel->getSprite()->getChildByTag(100), nullptr);
    // Removing the children first proves that the refresh builds the decorations again and does
    // not just find the old ones.
    wheel->getSprite()->removeAllChildren();
    wheel->refreshImage("", false);
    EXPECT_NE(wheel->getSprite()->getChildByTag(100), nullptr);
    EXPECT_NE(wheel->getSprite()->getChildByTag(101), nullptr);
    EXPECT_NE(wheel->getSprite()->getChildByTag(102), nullptr);
    EXPECT_EQ(wheel->getLocalZOrder(), 1);

    YQUtils::getInstance()->reelViewMachineCode = 2027;
    QMElementView* coin =
        QMElementView::initWithFrameAndNumber(engine::Vec2(0, 0), 2116, false, 0, "");
    coin->refreshImage("", false);
    EXPECT_EQ(coin->getChildByTag(QMElementView::kValueLabelTag), nullptr);
    // Asking has a side effect: the first call arms the animation, a second one with false disarms
    // it, and true arms it again.
    EXPECT_TRUE(coin->canAnimateOnStop(false));
    EXPECT_TRUE(coin->animateOnStop);
    coin->canAnimateOnStop(false);
    EXPECT_FALSE(coin->animateOnStop);
    coin->canAnimateOnStop(true);
    EXPECT_TRUE(coin->animateOnStop);
    QMElementView* plain =
        QMElementView::initWithFrameAndNumber(engine::Vec2(0, 0), 2104, false, 0, "");
    // Even the forcing argument does not arm an ordinary symbol.
    EXPECT_FALSE(plain->canAnimateOnStop(true));
    EXPECT_FALSE(plain->animateOnStop);
}

TEST_F(ReelViewStackTest, AMissingImageShowsTheEmptyImage) {
    QMElementView* view =
        QMElementView::initWithFrameAndNumber(engine::Vec2(0, 0), 2199, false, 0, "");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->getSprite(), nullptr);
}

TEST_F(ReelViewStackTest, AReelModelIsReleasedByItsLastKeeper) {
    QMReel* model = QMReel::createReel();
    model->retain();
    QMCElement* element = QMCElement::initWithNumber(2104, 99, false);
    element->retain();
    model->addElement(0, element);
    model->setElements(2, {element});
    // Four references: the one from creation that the pool will drop, the test's own, and one for
    // each of the two reel slots that hold the element.
    EXPECT_EQ(element->getReferenceCount(), 4u);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(model->getReferenceCount(), 1u);
    model->release();
    // Releasing the model gives back both slot references at once, which leaves the test's own.
    EXPECT_EQ(element->getReferenceCount(), 1u);
    element->release();
}

}  // namespace
