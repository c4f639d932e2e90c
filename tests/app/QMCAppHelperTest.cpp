/*
 * Exercises the helper shared by the app's screens: weighted random draws, string joining, popup
 * animations, touch blocking, and sprites or menu items with fallback pictures. A base fixture
 * gives each test a new helper; two derived ones add a scaled popup node and a catalog of declared
 * images and frames. Animation tests run a scene and advance time to chosen moments, then read the
 * scale. Picture tests tell the sources apart by image name, texture key and size.
 */
#include "app/QMCAppHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class QMCAppHelperTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings such as the switch that turns popup animations off live in the instance, so a
        // helper left from earlier must not be reused.
        QMCAppHelper::destroyInstance();
        helper = QMCAppHelper::getInstance();
    }
    void TearDown() override {
        QMCAppHelper::destroyInstance();
        EngineTest::TearDown();
    }
    QMCAppHelper* helper = nullptr;
};

TEST_F(QMCAppHelperTest, StartsEmptyWithTheVisibleScreenAsCalculationSize) {
    EXPECT_EQ(helper->getNumColumns(), 0);
    EXPECT_EQ(helper->getNumRows(), 0);
    EXPECT_FALSE(helper->getIsProductionMode());
    EXPECT_FALSE(helper->getActiveThreeReel());
    EXPECT_FALSE(helper->getisNotificationOnSetting());
    EXPECT_FALSE(helper->getPurchaseCoinCheck());
    EXPECT_FALSE(helper->getPopupAnimationsOff());
    EXPECT_EQ(helper->getResourcePath(), "");
    EXPECT_EQ(helper->getCalculationSize(), Size(1024, 768));
}

// Weights 3, 0, 2: running sums 3, 3, 5.
TEST_F(QMCAppHelperTest, FallingIndexIsTheFirstRunningSumAboveR) {
    struct Case {
        std::vector<int> weights;
        int64_t r;
        int index;
    };
    // For r = 3 the sums 3 and 3 are not above it and 5 is, so the result is 2 and the zero weight
    // at index 1 is passed over. An r at or past the total gives the number of weights, as 5 gives
    // 3 and an empty list gives 0. The last rows need 64-bit sums: two weights of INT_MAX already
    // exceed an int.
    const Case cases[] = {
        {{3, 0, 2}, 0, 0},
        {{3, 0, 2}, 2, 0},
        {{3, 0, 2}, 3, 2},
        {{3, 0, 2}, 4, 2},
        {{3, 0, 2}, 5, 3},
        {{10}, 0, 0},
        {{10}, 9, 0},
        {{10}, 10, 1},
        {{}, 0, 0},
        {{INT_MAX, INT_MAX}, INT_MAX, 1},
        {{INT_MAX, INT_MAX}, 2LL * INT_MAX - 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.r << " of " << c.weights.size());
        EXPECT_EQ(helper->fallingIndexOfNumber(c.weights, c.r), c.index);
    }
}

TEST_F(QMCAppHelperTest, WeightsAddUpWithoutOverflow) {
    EXPECT_EQ(helper->sumOfProbabilities({}), 0);
    EXPECT_EQ(helper->sumOfProbabilities({3, 0, 2}), 5);
    // 2147483647 twice plus 2 is 4294967296, which would come out as 0 in 32 bits.
    EXPECT_EQ(helper->sumOfProbabilities({INT_MAX, INT_MAX, 2}), 4294967296LL);
}

TEST_F(QMCAppHelperTest, ADrawOverNoWeightGivesNothingAndTakesNoNumber) {
    // No weights, a total of 0 and a negative total of -2: none leaves anything to draw from.
    const std::vector<int> nothing[] = {{}, {0, 0}, {-5, 3}};
    for (const std::vector<int>& weights : nothing) {
        Random::seed(7);
        EXPECT_EQ(helper->drawIndexOfWeights(weights), -1);
        // Seeding again replays the same sequence. The first number after the seed is noted, then
        // the draw is made from the same start; if it had consumed a number, the next one read
        // would be the second of the sequence.
        Random::seed(7);
        uint32_t first = Random::next31();
        Random::seed(7);
        helper->drawIndexOfWeights(weights);
        EXPECT_EQ(Random::next31(), first);
    }
}

TEST_F(QMCAppHelperTest, ADrawNeverPicksAZeroWeight) {
    int counts[3] = {};
    // The chances are 3 in 5 and 2 in 5, so over 200 draws both non-zero weights are practically
    // certain to turn up.
    for (int i = 0; i < 200; ++i) ++counts[helper->drawIndexOfWeights({3, 0, 2})];
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[2], 0);
}

TEST_F(QMCAppHelperTest, ConcatenatesOnlyTextsOfTwoCharactersOrMore) {
    struct Case {
        const char *a, *b, *joined;
    };
    // Both texts must have at least two characters; otherwise the first comes back alone, even
    // when it is empty. So "a" with "long.png" gives "a", and "folder/" with "x" gives "folder/".
    const Case cases[] = {
        {"ab", "cd", "abcd"},
        {"a", "long.png", "a"},
        {"folder/", "x", "folder/"},
        {"", "file.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(helper->getConcatenatedString(c.a, c.b), c.joined);
}

// Scales read against the node's own: (2, 1).
class PopupAnimationTest : public QMCAppHelperTest {
  protected:
    // Each call runs a new scene with a new node, so no action from an earlier row is left on it.
    // The uneven scale shows whether an animation multiplies the node's own scale or overwrites
    // both axes with one value.
    Node* popup() {
        Scene* scene = runScene();
        Node* node = Node::create();
        node->setScale(2, 1);
        scene->addChild(node);
        return node;
    }
    // Takes the x scale only; y must be half of it, which holds as long as the 2 to 1 proportion
    // is kept.
    static void expectScale(Node* node, float x) {
        EXPECT_NEAR(node->getScaleX(), x, 1e-3);
        EXPECT_NEAR(node->getScaleY(), x / 2, 1e-3);
    }
};

TEST_F(PopupAnimationTest, OpeningRisesToATenthAboveThenSettlesUnderAQuadraticEaseIn) {
    // Eased time (t / 0.4)²: the peak of the first 0.3 s step falls at 0.4 √0.75.
    const double peak = 0.4 * std::sqrt(0.75);
    struct Case {
        bool alreadyScaled;
        double at;
        float scale;
    };
    // The node's own scale is 2, so the start is 0.8 of it, or 1.0 when already scaled, and the
    // peak 1.1. At 0.2 s the eased time is 0.4 × 0.25 = 0.1 s, a third of the first step: 1.6 +
    // 0.6 / 3 = 1.8, and 2 + 0.2 / 3 = 2.0667.
    const Case cases[] = {
        {false, 0, 1.6f}, {false, 0.2, 1.8f},   {false, peak, 2.2f}, {false, 0.4, 2},
        {true, 0, 2},     {true, 0.2, 2.0667f}, {true, peak, 2.2f},  {true, 0.4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alreadyScaled << " at " << c.at);
        Node* node = popup();
        helper->popUpOpenAnimation(node, c.alreadyScaled);
        advance(c.at);
        expectScale(node, c.scale);
    }
}

TEST_F(PopupAnimationTest, BackEasingsStartFromTheirOwnScaleAndOvershoot) {
    struct Case {
        const char* what;
        std::function<void(Node*)> animate;
        float start, end;
    };
    // The start is what the node shows before any time has passed, so the call itself sets the
    // scale: 0 for opening and 1.03 × 2 = 2.06 for closing. Closing ends at 0.8 × 2 = 1.6, not at
    // zero.
    const Case cases[] = {
        {"opening", [this](Node* n) { helper->easyBackOutAnimToPopup(n, 0.5f); }, 0, 2},
        {"closing", [this](Node* n) { helper->easyBackInAnimToPopup(n, 0.5f); }, 2.06f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = popup();
        c.animate(node);
        expectScale(node, c.start);
        // Halfway the opening is past its end and the closing has backed away from it.
        advance(0.25);
        if (c.end > c.start)
            EXPECT_GT(node->getScaleX(), c.end);
        else
            EXPECT_GT(node->getScaleX(), c.start);
        advance(0.25);
        expectScale(node, c.end);
    }
}

TEST_F(PopupAnimationTest, BackEasingsDoNothingWhileAnimationsAreOff) {
    helper->setPopupAnimationsOff(true);
    Node* node = popup();
    helper->easyBackOutAnimToPopup(node, 0.5f);
    helper->easyBackInAnimToPopup(node, 0.5f);
    // The opening would have put the scale at 0 right away, so an unchanged scale shows that the
    // calls return before touching the node.
    expectScale(node, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(PopupAnimationTest, DimmingLayerGrowsAndComesHomeThenTakesItsOpacity) {
    Scene* scene = runScene();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    layer->setScale(0.5f);
    layer->setPosition(100, 50);
    layer->setOpacity(0);
    scene->addChild(layer);
    helper->fadeLayerAnimToPopup(layer, 0.4f);
    advance(0.2);
    // Halfway the scale has gone from 0.5 to 0.75 while the opacity is still 0; it is set after
    // the growth instead of fading along with it.
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_NEAR(layer->getScale(), 0.75f, 1e-3);
    advance(0.2);
    EXPECT_EQ(layer->getScale(), 1);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layer->getOpacity(), 220);
}

TEST_F(QMCAppHelperTest, ABlockedNodeSwallowsEveryTouchWhileItIsShown) {
    Scene* scene = runScene();
    Node* below = Node::create();
    scene->addChild(below);
    int heard = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and also claims it, since the result is true from the first touch on.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++heard > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    Node* popup = Node::create();
    // Far smaller than the distance to the touch at (500, 500), so the touch is swallowed wherever
    // it lands and not just on the popup.
    popup->setContentSize(Size(10, 10));
    scene->addChild(popup);
    helper->disableTouchEventFrom(popup);

    EXPECT_TRUE(director()->getEventDispatcher()->dispatchTouchBegan(0, Vec2(500, 500)));
    // Ends the first touch before the next one starts under another id.
    director()->getEventDispatcher()->dispatchTouchEnded(0, Vec2(500, 500));
    EXPECT_EQ(heard, 0);
    // The blocking must end with the node, so the next touch reaches the node below.
    popup->removeFromParent();
    director()->getEventDispatcher()->dispatchTouchBegan(1, Vec2(500, 500));
    EXPECT_EQ(heard, 1);
}

// Images "lobby/bg.png" 200x100, "qmt_empty.png" 4x4 and "both.png"; "broken.png" is a file
// that does not load; frames "frame.png" and "both.png" 40x50 of "sheet.png".
class SpriteFactoryTest : public QMCAppHelperTest {
  protected:
    void SetUp() override {
        QMCAppHelperTest::SetUp();
        AssetCatalog* catalog = AssetCatalog::getInstance();
        catalog->declareImage("lobby/bg.png", Size(200, 100));
        catalog->declareImage("qmt_empty.png", Size(4, 4));
        // Also declared as a frame of another size, 40 by 50 against 30 by 30, so that the result
        // shows which source was used.
        catalog->declareImage("both.png", Size(30, 30));
        catalog->declareImage("sheet.png", Size(256, 256));
        catalog->declareFile("broken.png");
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        frames->declareSpriteFrame("frame.png", Size(40, 50), "sheet.png");
        frames->declareSpriteFrame("both.png", Size(40, 50), "sheet.png");
    }
    // A sprite made from a frame reports the sheet as its texture, not the frame's name. Without a
    // texture the result is an empty string.
    static std::string textureOf(Sprite* sprite) {
        return sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
};

TEST_F(SpriteFactoryTest, SpritesComeFromTheFileElseTheFrameElseTheEmptyPicture) {
    struct Case {
        const char *name, *suffix, *image, *texture;
    };
    // A suffix of one character is dropped by the joining rule, so "lobby/bg.png" with "x" still
    // finds the file. The two parts "fr" and "ame.png" show that frames are looked up by the
    // joined name too. For "both.png" the file wins over the frame.
    const Case cases[] = {
        {"lobby/", "bg.png", "lobby/bg.png", "lobby/bg.png"},
        {"lobby/bg.png", "x", "lobby/bg.png", "lobby/bg.png"},
        {"lobby/bg.png", "", "lobby/bg.png", "lobby/bg.png"},
        {"both.png", "", "both.png", "both.png"},
        {"fr", "ame.png", "frame.png", "sheet.png"},
        {"missing.png", "", "qmt_empty.png", "qmt_empty.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " + " << c.suffix);
        Sprite* sprite = helper->getSprite(c.name, c.suffix);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getImageName(), c.image);
        EXPECT_EQ(textureOf(sprite), c.texture);
    }
    EXPECT_TRUE(Log::contains("no image or frame 'missing.png'"));
}

TEST_F(SpriteFactoryTest, PlacedSpritesFallBackTheSameWay) {
    const char* const names[][2] = {
        {"lobby/bg.png", "lobby/bg.png"},
        {"frame.png", "frame.png"},
        {"missing.png", "qmt_empty.png"},
    };
    for (const auto& name : names) {
        Sprite* sprite = helper->createWithSprite(name[0], Vec2(5, 6), 9);
        EXPECT_EQ(sprite->getImageName(), name[1]);
        EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
        EXPECT_EQ(sprite->getTag(), 9);
    }
}

TEST_F(SpriteFactoryTest, WithoutEvenTheEmptyPictureASpriteIsStillMade) {
    // Takes away the fallback picture as well, leaving a sprite that has no texture but still gets
    // its tag.
    AssetCatalog::getInstance()->clear();
    AssetCatalog::getInstance()->setActive(true);
    Sprite* sprite = helper->createWithSprite("missing.png", Vec2(1, 2), 3);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTag(), 3);
}

TEST_F(SpriteFactoryTest, SetTextureChangesThePictureOrKeepsTheCurrentOne) {
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile("lobby/bg.png"));
    // The key is not a declared file, so that row can only succeed through the texture cache.
    TextureCache::getInstance()->addImage(image, "https://cdn/pic.png");
    // Gives up the reference from new; the cached picture has to outlast it for the first row to
    // find it.
    image->release();
    struct Case {
        const char* name;
        const char* image;  // nullptr: the picture is kept, children too
        Size size;
    };
    // A changed picture brings its own size and removes the children, while a kept one leaves the
    // sprite at 30 by 30 with its child. The sizes in the last two rows are not read. A file that
    // exists but does not load is treated like a missing one.
    const Case cases[] = {
        {"https://cdn/pic.png", "https://cdn/pic.png", Size(200, 100)},
        {"lobby/bg.png", "lobby/bg.png", Size(200, 100)},
        {"frame.png", "frame.png", Size(40, 50)},
        {"broken.png", nullptr, Size()},
        {"missing.png", nullptr, Size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, with one child whose survival shows whether the sprite was set
        // up again.
        Sprite* sprite = Sprite::create("both.png");
        sprite->addChild(Node::create());
        helper->setTextureForSprite(sprite, c.name);
        if (c.image) {
            EXPECT_EQ(sprite->getImageName(), c.image);
            EXPECT_EQ(sprite->getContentSize(), c.size);
            EXPECT_EQ(sprite->getChildrenCount(), 0u);
        } else {
            EXPECT_EQ(sprite->getImageName(), "both.png");
            EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
            EXPECT_EQ(sprite->getChildrenCount(), 1u);
        }
    }
    EXPECT_TRUE(Log::contains("no image or frame 'missing.png', picture kept"));
}

}  // namespace

TEST_F(SpriteFactoryTest, MenuItemsComeFromFilesElseFramesElseTheEmptyPicture) {
    // The same instance as the fixture's member, which this local hides.
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    struct Row {
        const char* normal;
        Size size;
    } rows[] = {
        {"lobby/bg.png", Size(200, 100)}, {"frame.png", Size(40, 50)}, {"missing.png", Size(4, 4)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.normal);
        // Captured by reference in the callback, so the item must not be activated after its row
        // ends.
        int taps = 0;
        engine::MenuItemSprite* item = helper->createMenuItemAndPosition(
            row.normal, row.normal, Vec2(10, 20), [&](engine::Ref*) { ++taps; }, 2201, false,
            false);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), row.size);
        EXPECT_EQ(item->getTag(), 2201);
        EXPECT_EQ(item->getPosition(), Vec2(10, 20));
        item->activate();
        EXPECT_EQ(taps, 1);
    }
}
