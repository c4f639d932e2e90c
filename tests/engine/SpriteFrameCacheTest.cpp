/*
 * Checks how the sprite frame cache reads plist sheets, answers lookups by name, and lets frames
 * go. Tests write small sheets into the writable folder, load them through the shared cache and
 * compare the resulting frames. The cache remembers which sheets it has read, so loading one again
 * does nothing until some of its frames have been removed. Frames are reference counted, and that
 * count decides what a clean-up of unused frames may drop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetCatalog.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace sprite_assets;

namespace {

using SpriteFrameCacheTest = testing_support::EngineTest;

SpriteFrameCache* frames() {
    return SpriteFrameCache::getInstance();
}

// One frame in each layout sheet tools write: format 2, format 3 and the oldest plain numbers.
const char kSheet[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN"
    "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>spin_btn.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{120,60}}</string>
            <key>offset</key><string>{1,-1}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{0,0},{120,60}}</string>
            <key>sourceSize</key><string>{124,64}</string>
        </dict>
        <!-- a trimmed symbol -->
        <key>9.png</key>
        <dict>
            <key>aliases</key><array/>
            <key>spriteOffset</key><string>{0,0}</string>
            <key>spriteSize</key><string>{30,40}</string>
            <key>spriteSourceSize</key><string>{32,42}</string>
            <key>textureRect</key><string>{{130,0},{30,40}}</string>
            <key>textureRotated</key><false/>
        </dict>
        <key>Tom &amp; Jerry.png</key>
        <dict>
            <key>x</key><integer>0</integer>
            <key>y</key><integer>70</integer>
            <key>width</key><real>16.5</real>
            <key>height</key><integer>8</integer>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>realTextureFileName</key><string>other.png</string>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

// Loads a sheet with one frame per layout and checks that all three give the same kind of frame,
// whatever their keys are called.
TEST_F(SpriteFrameCacheTest, ReadsTheFramesOfASheetInEveryLayout) {
    std::string plist = writeFile(writablePath() + "GamePlist.plist", kSheet);
    // Gives the texture a size without a picture file, so the frames can have a texture although
    // no sheet.png is written.
    AssetCatalog::getInstance()->declareImage(writablePath() + "sheet.png", Size(256, 128));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Size originalSize;
    };
    // The rotated frame keeps the rectangle as written, 120x60, with the turn held only in the
    // flag. The plain-number frame states no source size, so its original size is its own 16.5x8.
    // The &amp; in its key must be decoded for the lookup by name to work.
    const Case cases[] = {
        {"spin_btn.png", Rect(2, 4, 120, 60), true, Size(124, 64)},
        {"9.png", Rect(130, 0, 30, 40), false, Size(32, 42)},
        {"Tom & Jerry.png", Rect(0, 70, 16.5f, 8), false, Size(16.5f, 8)},
    };
    EXPECT_EQ(frames()->getSpriteFrameCount(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = frames()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOriginalSize(), c.originalSize);
        EXPECT_EQ(frame->getName(), c.name);
        ASSERT_NE(frame->getTexture(), nullptr);
        // The texture name comes from textureFileName, not realTextureFileName, and is taken
        // relative to the folder of the plist.
        EXPECT_EQ(frame->getTexture()->getKey(), writablePath() + "sheet.png");
    }
    EXPECT_EQ(frames()->getSpriteFrameByName("spin_btn.png")->getOffset(), Vec2(1, -1));
}

TEST_F(SpriteFrameCacheTest, SheetsThatGiveNoFramesAddNothing) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
    };
    // The unclosed sheet breaks off after naming a frame, so it checks that a half-read a.png is
    // not left in the cache.
    const Case cases[] = {
        {"missing", nullptr},
        {"not xml", "frames: none"},
        {"unclosed", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string plist = writablePath() + c.what + ".plist";
        if (c.text) writeFile(plist, c.text);
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(plist));
        // The cache is not emptied between cases, so a frame left by one bad sheet would fail this
        // check in the later ones too.
        EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    }
}

TEST_F(SpriteFrameCacheTest, MissingFramesAnswerNoneAndAreLogged) {
    // A frame can be declared by name and size alone, with no sheet behind it.
    frames()->declareSpriteFrame("badge.png", Size(20, 20));
    EXPECT_TRUE(frames()->hasSpriteFrame("badge.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("foreground.png"));
    // This has to stand before the lookup below, which writes the name to the log. Only
    // getSpriteFrameByName reports a missing frame; hasSpriteFrame stays silent.
    EXPECT_FALSE(Log::contains("foreground.png"));  // asking is not a failure
    EXPECT_EQ(frames()->getSpriteFrameByName("foreground.png"), nullptr);
    EXPECT_TRUE(Log::contains("foreground.png"));
}

TEST_F(SpriteFrameCacheTest, SheetIsReadOnceUntilItsFramesAreRemoved) {
    std::string plist =
        writeFile(writablePath() + "elements.plist",
                  "<plist><dict><key>frames</key><dict>"
                  "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                  "<key>b.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>"
                  "</dict></dict></plist>");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));
    // Lets a frame pass so that temporary references from loading are gone. Otherwise b.png could
    // still count as used and survive the clean-up below.
    frame();
    SpriteFrame* kept = frames()->getSpriteFrameByName("a.png");
    // This reference marks a.png as in use, and keeps the object valid after the cache has
    // replaced and then dropped it.
    kept->retain();
    // With no metadata the texture is named after the sheet.
    EXPECT_EQ(kept->getTextureName(), writablePath() + "elements.png");

    // Drops b.png, which only the cache holds, and keeps a.png. Dropping a frame also makes the
    // cache forget that the sheet was read, which the next load depends on.
    frames()->removeUnusedSpriteFrames();
    EXPECT_TRUE(frames()->hasSpriteFrame("a.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("b.png"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));  // read again: b is back
    EXPECT_TRUE(frames()->hasSpriteFrame("b.png"));
    // Reading again builds new frames for the whole sheet, so even the surviving a.png is
    // replaced. Code holding the older frame keeps a separate object.
    EXPECT_NE(frames()->getSpriteFrameByName("a.png"), kept);

    SpriteFrame* current = frames()->getSpriteFrameByName("a.png");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));  // already read: the same frames
    EXPECT_EQ(frames()->getSpriteFrameByName("a.png"), current);

    // Unlike the clean-up of unused frames, this empties the cache even of frames held elsewhere.
    // The retained one can still be read, and the release below gives back the test's own
    // reference.
    frames()->removeSpriteFrames();
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(kept->getRect(), Rect(0, 0, 4, 4));
    kept->release();
}

}  // namespace
