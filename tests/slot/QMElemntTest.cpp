/*
 * Creates reel symbols by machine, element code and lane, and checks which image, scale and win
 * animation each one gets. The later tests set a mark with setACode and call animateNow, which
 * plays the attached animation if there is one and otherwise pulses or glows the symbol itself.
 * Art must be declared before a symbol is created, because the symbol settles its image and
 * animation at creation. Time moves only through advance, so scales can be checked at exact
 * moments.
 */
#include "slot/QMElemnt.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/AssetCatalog.h"
#include "engine/SpriteFrameCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReelArt.h"

namespace {

using testing_support::ReelArt;

class QMElemntTest : public testing_support::EngineTest {
  protected:
    // The base fixture comes first, then the art, then the scene, so that each symbol a test
    // places finds its frames.
    void SetUp() override {
        EngineTest::SetUp();
        ReelArt::declareAll();
        scene = runScene();
    }

    // A symbol on the running scene, so that its actions run.
    QMElemnt* place(int machine, int code, int lane = 0) {
        // The 4 is an arbitrary element index, read back in the image test. A null result is
        // returned without being added, leaving the caller to assert on it.
        QMElemnt* element = QMElemnt::createElement(machine, code, 4, lane);
        if (element) scene->addChild(element);
        return element;
    }

    // Null both when no child carries the tag and when the child is of another type, so a null
    // result means the symbol has no win animation.
    static engine::GAFObject* animationOf(QMElemnt* element) {
        return dynamic_cast<engine::GAFObject*>(element->getChildByTag(QMElemnt::kAnimationTag));
    }

    engine::Scene* scene = nullptr;
};

struct ImageCase {
    int code;
    int lane;
    const char* image;
};

TEST_F(QMElemntTest, PicksTheImageOfEachElementCode) {
    const ImageCase cases[] = {
        {2101, 0, "1.png"},     {2115, 1, "15.png"},      {2116, 2, "16.png"},
        {2116, 0, "17.png"},    {2116, 1, "17.png"},      {2120, 0, "20.png"},
        {2121, 0, "x.png"},     {2122, 0, "2x.png"},      {2126, 0, "7x.png"},
        {2128, 0, "12x.png"},   {2133, 0, "50x.png"},     {2136, 0, "243.png"},
        {2137, 0, "253.png"},   {2138, 1, "spinElm.png"}, {2138, 0, "3x.png"},
        {2138, 2, "3x.png"},    {2139, 0, "39.png"},      {2144, 0, "44.png"},
        {2145, 0, "Major.png"}, {2146, 0, "Mini.png"},    {2147, 0, "Minor.png"},
    };
    for (const ImageCase& c : cases) {
        QMElemnt* element = place(2005, c.code, c.lane);
        ASSERT_NE(element, nullptr) << c.code;
        EXPECT_EQ(element->getImageName(), c.image) << c.code << " lane " << c.lane;
        EXPECT_TRUE(element->isVisible()) << c.code;
        EXPECT_EQ(element->getECode(), c.code);
        EXPECT_EQ(element->getElementIndex(), 4);
        // A new symbol carries no mark; -1 is the value that keeps animateNow from doing anything.
        EXPECT_EQ(element->getACode(), -1);
    }
}

// The blank is a real sprite with an image name, so it takes its place on the reel like the others
// while staying invisible.
TEST_F(QMElemntTest, TheBlankIsTheHiddenEmptyFile) {
    QMElemnt* blank = place(2005, 2148);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getImageName(), "empty.png");
    EXPECT_FALSE(blank->isVisible());
}

// Either image is accepted for either code, so the test does not depend on which is picked. Twenty
// rounds alternate 2134 and 2135, ten of each.
TEST_F(QMElemntTest, CodesOf243WaysShowOneOfTheTwoImages) {
    for (int i = 0; i < 20; ++i) {
        std::string image = place(2005, 2134 + i % 2)->getImageName();
        EXPECT_TRUE(image == "243.png" || image == "253.png") << image;
    }
}

// 2004 serves as the contrast: the same symbol on a machine without the reduced scale.
TEST_F(QMElemntTest, MachineOf2003DrawsSymbolsAtHalfScale) {
    EXPECT_FLOAT_EQ(place(2003, 2105)->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(place(2004, 2105)->getScale(), 1.0f);
}

struct AnimationCase {
    int machine;
    int code;
    int lane;
    const char* file;  // nullptr: no animation
};

// The file path is the machine's folder, then the symbol's image name without extension as both
// folder and file. Which symbols qualify differs: 2001, 2013 and 2017 have lists of their own,
// while 2020 and 2024 animate symbols outside those lists.
TEST_F(QMElemntTest, CarriesTheWinAnimationOfItsMachine) {
    const AnimationCase cases[] = {
        {2001, 2122, 0, "ZXKQuintuple5x/2x/2x.gaf"},
        {2001, 2127, 0, "ZXKQuintuple5x/10x/10x.gaf"},
        {2001, 2101, 0, nullptr},
        {2001, 2124, 0, nullptr},
        {2013, 2123, 0, "ZXKSpinTillYouWin/3x/3x.gaf"},
        {2013, 2138, 1, "ZXKSpinTillYouWin/spinElm/spinElm.gaf"},
        {2013, 2138, 0, nullptr},
        {2017, 2101, 0, "ZXKFire/1/1.gaf"},
        {2017, 2117, 2, "ZXKFire/17/17.gaf"},
        {2017, 2102, 0, nullptr},
        {2020, 2116, 2, "ZXKCrystalSlot/16/16.gaf"},
        {2024, 2121, 0, "ZXKGoldenSlot/x/x.gaf"},
        {2022, 2145, 0, nullptr},
        {2022, 2136, 0, nullptr},
        {2025, 2122, 0, nullptr},
        {2012, 2122, 0, nullptr},
    };
    // All files are declared in a pass of their own, before the first symbol is created, since a
    // symbol whose file is unknown is built without its animation.
    for (const AnimationCase& c : cases) {
        if (c.file) engine::AssetCatalog::getInstance()->declareFile(c.file);
    }
    for (const AnimationCase& c : cases) {
        QMElemnt* element = place(c.machine, c.code, c.lane);
        engine::GAFObject* animation = animationOf(element);
        if (!c.file) {
            EXPECT_EQ(animation, nullptr) << c.machine << " " << c.code;
            continue;
        }
        ASSERT_NE(animation, nullptr) << c.machine << " " << c.code;
        EXPECT_EQ(animation->getAsset()->getFileName(), c.file);
        // The animation waits hidden and stopped, already set to loop, until animateNow starts it;
        // otherwise it would cover the symbol while the reel is at rest.
        EXPECT_FALSE(animation->isVisible());
        EXPECT_FALSE(animation->isAnimationRunning());
        EXPECT_TRUE(animation->isLooped());
        EXPECT_EQ(animation->getPosition(), engine::Vec2(0, ReelArt::kSymbolHeight));
    }
}

TEST_F(QMElemntTest, MissingArtIsSkippedAndTheBlankShown) {
    // No animation file for a symbol that should have one: the symbol stands without it.
    QMElemnt* noAnimation = place(2001, 2122);
    ASSERT_NE(noAnimation, nullptr);
    EXPECT_EQ(animationOf(noAnimation), nullptr);
    EXPECT_TRUE(noAnimation->isVisible());
    // A marked symbol without its animation must get through animateNow too, so the missing child
    // may not be dereferenced.
    noAnimation->setACode(2406);
    noAnimation->animateNow();

    // No image for a code: the reel still gets a sprite, shown as the blank, with its code.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("5.png");
    QMElemnt* noImage = place(2005, 2105);
    ASSERT_NE(noImage, nullptr);
    EXPECT_FALSE(noImage->isVisible());
    // The code survives the missing image, so whatever reads the reel by code still sees 2105.
    EXPECT_EQ(noImage->getECode(), 2105);
}

// The animation replaces the symbol: the sprite's opacity drops to 0 and no pulse action runs.
// Without a mark the call changes nothing.
TEST_F(QMElemntTest, MarkedSymbolWithAnAnimationPlaysItInsteadOfItself) {
    engine::AssetCatalog::getInstance()->declareFile("ZXKQuintuple5x/2x/2x.gaf");
    QMElemnt* unmarked = place(2001, 2122);
    unmarked->animateNow();
    EXPECT_FALSE(animationOf(unmarked)->isVisible());
    EXPECT_EQ(unmarked->getOpacity(), 255);
    EXPECT_EQ(unmarked->getNumberOfRunningActions(), 0u);

    for (int mark : {2406, 2407, 2408}) {
        QMElemnt* element = place(2001, 2122);
        element->setACode(mark);
        element->animateNow();
        engine::GAFObject* animation = animationOf(element);
        EXPECT_TRUE(animation->isVisible()) << mark;
        EXPECT_TRUE(animation->isAnimationRunning()) << mark;
        EXPECT_EQ(element->getOpacity(), 0) << mark;
        EXPECT_EQ(element->getNumberOfRunningActions(), 0u) << mark;
    }
}

// The scale climbs from 1.0 to 1.1 in half a second and falls back in the next half, again and
// again. After 6.25 seconds in all, a quarter second into the seventh round, it is halfway up at
// 1.05.
TEST_F(QMElemntTest, WinMarkPulsesTheSymbolForever) {
    QMElemnt* element = place(2005, 2105);
    element->setACode(2406);
    element->animateNow();
    EXPECT_EQ(element->getChildrenCount(), 0u);  // no glow but on symbol 2116
    advance(0.5);
    EXPECT_NEAR(element->getScale(), 1.1f, 1e-4);
    advance(0.5);
    EXPECT_NEAR(element->getScale(), 1.0f, 1e-4);
    advance(5.25);
    EXPECT_NEAR(element->getScale(), 1.05f, 1e-3);
}

struct GlowCase {
    int machine;
    int code;
    int mark;
    int glowOpacity;  // 0: no glow
    bool pulses;
};

// Marks 2406 and 2408 pulse the symbol, with a glow of opacity 150 on 2116 only and none at all on
// machine 2012. Mark 2407 glows at 200 on both symbols tried but does not pulse. Mark 2409 does
// neither.
TEST_F(QMElemntTest, GlowOfTheMarks) {
    const GlowCase cases[] = {
        {2005, 2116, 2406, 150, true},  {2005, 2116, 2408, 150, true},
        {2012, 2116, 2406, 0, true},    {2005, 2105, 2407, 200, false},
        {2005, 2116, 2407, 200, false}, {2005, 2105, 2409, 0, false},
    };
    for (const GlowCase& c : cases) {
        QMElemnt* element = place(c.machine, c.code, 2);
        element->setACode(c.mark);
        element->animateNow();
        if (c.glowOpacity) {
            ASSERT_EQ(element->getChildrenCount(), 1u) << c.machine << " " << c.mark;
            engine::Node* glow = element->getChildren().front();
            EXPECT_EQ(glow->getOpacity(), c.glowOpacity);
            // No time has passed yet, so the glow is still at scale 0, centred on the symbol,
            // where its growth begins.
            EXPECT_EQ(glow->getScale(), 0.0f);
            EXPECT_EQ(glow->getPosition(),
                      engine::Vec2(ReelArt::kSymbolWidth / 2, ReelArt::kSymbolHeight / 2));
        } else {
            EXPECT_EQ(element->getChildrenCount(), 0u) << c.machine << " " << c.mark;
        }
        // The pulse is the one action counted on the symbol; the glow's actions run on the glow
        // node itself.
        EXPECT_EQ(element->getNumberOfRunningActions(), c.pulses ? 1u : 0u) << c.mark;
    }
    // 0.45 seconds outlasts every glow, including those beside a pulse that never ends. A glow
    // that stayed would pile up with each further win.
    advance(0.45);
    for (engine::Node* child : scene->getChildren()) {
        EXPECT_EQ(child->getChildrenCount(), 0u);  // every glow took itself away
    }
}

}  // namespace
