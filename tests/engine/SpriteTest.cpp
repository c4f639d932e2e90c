/*
 * Checks what a sprite shows after it is made or changed, by reading back its size, texture
 * rectangle and one-line description. The fixture declares the pictures in the asset catalog and
 * puts one frame into the frame cache before each test, so the tests can refer to them by name
 * alone. Textures come from the shared cache, which gives sprite and test the same object for the
 * same file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/AssetCatalog.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Pictures: "bg.png" 200x100 and "glow.png" 30x30 as images, "broken.png" a file that does
// not load, a frame "symbol.png" 40x50 cut from "sheet.png" 256x256.
class SpriteTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog* catalog = AssetCatalog::getInstance();
        catalog->declareImage("bg.png", Size(200, 100));
        catalog->declareImage("glow.png", Size(30, 30));
        catalog->declareImage("sheet.png", Size(256, 256));
        catalog->declareFile("broken.png");
        // The frame starts at (10, 20), so its 40x50 area ends at (50, 70), inside the sheet. Its
        // name differs from the sheet's, which lets the descriptions tell the picture asked for
        // from the texture that holds it.
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create("sheet.png", Rect(10, 20, 40, 50)), "symbol.png");
    }
    // The caller gets no reference of its own, so the pointer stays good only while the cache, a
    // sprite or another holder keeps the texture.
    static Texture2D* texture(const char* file) {
        return TextureCache::getInstance()->addImage(file);
    }
};

TEST_F(SpriteTest, ShowsWhatItWasMadeFromAtThatSize) {
    struct Case {
        const char* what;
        std::function<Sprite*()> make;
        Size size;
        const char* description;
    };
    // A frame reports its own name as the image and the sheet as the texture. Made from a bare
    // texture, a sprite takes the texture's key for both, even when it shows just a 50x25 part of
    // it.
    const Case cases[] = {
        {"file", [] { return Sprite::create("bg.png"); }, Size(200, 100),
         R"(image="bg.png" texture="bg.png")"},
        {"frame name", [] { return Sprite::createWithSpriteFrameName("symbol.png"); }, Size(40, 50),
         R"(image="symbol.png" texture="sheet.png")"},
        {"frame",
         [] {
             return Sprite::createWithSpriteFrame(
                 SpriteFrameCache::getInstance()->getSpriteFrameByName("symbol.png"));
         },
         Size(40, 50), R"(image="symbol.png" texture="sheet.png")"},
        {"whole texture", [] { return Sprite::createWithTexture(texture("glow.png")); },
         Size(30, 30), R"(image="glow.png" texture="glow.png")"},
        {"texture rectangle",
         [] { return Sprite::createWithTexture(texture("bg.png"), Rect(0, 0, 50, 25)); },
         Size(50, 25), R"(image="bg.png" texture="bg.png")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = c.make();
        // Stops the test here, since the checks below use the pointer.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->describeContent(), c.description);
    }
}

TEST_F(SpriteTest, CreationAnswersNoneForWhatCannotBeShown) {
    // "missing.png" is unknown to the catalog and the frame cache, while "broken.png" is known but
    // does not load. Null frames and textures give null too, so the result of a failed look-up can
    // be passed straight on.
    const std::function<Sprite*()> makers[] = {
        [] { return Sprite::create("missing.png"); },
        [] { return Sprite::create("broken.png"); },
        [] { return Sprite::createWithSpriteFrameName("missing.png"); },
        [] { return Sprite::createWithSpriteFrame(nullptr); },
        [] { return Sprite::createWithTexture(nullptr); },
    };
    for (const auto& make : makers) EXPECT_EQ(make(), nullptr);
}

TEST_F(SpriteTest, NewTextureCoversItWholeAndOneThatDoesNotLoadChangesNothing) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("symbol.png");
    sprite->setTexture("glow.png");
    // The rectangle starts again at the origin. An offset kept from the old frame would show here
    // as (10, 20).
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 30));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    for (const char* file : {"broken.png", "missing.png"}) {
        sprite->setTexture(file);
        EXPECT_EQ(sprite->describeContent(), R"(image="glow.png" texture="glow.png")");
    }
    // The cast selects the overload that takes a texture, not the one that takes a file name.
    sprite->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));

    Texture2D* bg = texture("bg.png");
    sprite->setTexture(bg);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 200, 100));
    // The cache gives up its reference here. Had the sprite taken none, the texture would be gone
    // and bg would dangle in the next two checks.
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(bg->getReferenceCount(), 1u);  // the sprite's own reference
    EXPECT_EQ(sprite->getTexture(), bg);
}

TEST_F(SpriteTest, FrameByNameAndAMissingNameLeavesTheFrame) {
    Sprite* sprite = Sprite::create("bg.png");
    SpriteFrameCache::getInstance()->declareSpriteFrame("11.png", Size(64, 32), "sheet.png");
    sprite->setSpriteFrame("11.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_TRUE(
        sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("11.png")));
    // No frame has this name, so both the image name and the texture stay those of "11.png".
    sprite->setSpriteFrame("nine.png");
    EXPECT_EQ(sprite->describeContent(), R"(image="11.png" texture="sheet.png")");
}

TEST_F(SpriteTest, SubclassInitialisersAnswerFalseSoTheGameCanFallBack) {
    // A placeholder given as a frame name or as a file.
    struct Placeholder : Sprite {
        // The file is tried only when no frame has the name: "symbol.png" stops at the first call,
        // "bg.png" goes on to the second, and "broken.png" fails both and leaves the image name
        // empty.
        bool initWithPlaceholder(const std::string& name) {
            return initWithSpriteFrameName(name) || initWithFile(name);
        }
    };
    struct Case {
        const char* name;
        bool made;
        const char* image;
    };
    const Case cases[] = {
        {"symbol.png", true, "symbol.png"},
        {"bg.png", true, "bg.png"},
        {"broken.png", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite for each row, so that no image name carries over from the row before.
        Placeholder sprite;
        EXPECT_EQ(sprite.initWithPlaceholder(c.name), c.made);
        EXPECT_EQ(sprite.getImageName(), c.image);
    }
}

TEST_F(SpriteTest, FlipsAndGreyShowInTheDescription) {
    Sprite* sprite = Sprite::create("glow.png");
    sprite->setFlippedX(true);
    sprite->setGreyScale(true);
    EXPECT_EQ(sprite->describeContent(), R"(image="glow.png" texture="glow.png" flippedX grey)");
    // Switching a flag off must take its word out of the description again, so X and grey go while
    // Y comes.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    sprite->setGreyScale(false);
    EXPECT_EQ(sprite->describeContent(), R"(image="glow.png" texture="glow.png" flippedY)");
    EXPECT_STREQ(sprite->getKind(), "Sprite");
}

}  // namespace
