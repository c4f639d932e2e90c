/*
 * Checks how sprites, sprite frames, labels and GAF animations resolve with the asset catalogue
 * off, on without these assets, and filled from a list file. probe() asks for one asset of each
 * kind and the tests compare the answers. The catalogue is a singleton, so each test first puts it
 * in the state it needs or relies on the fixture's.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AssetCatalog.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/gaf/GAFAsset.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using AssetCatalogTest = testing_support::EngineTest;

// What a screen needs of its art, asked with and without a catalogue in use.
struct Probe {
    // probe() fills these by position, so their order must match its return statement.
    bool sprite, frame, label, animation;
    Size spriteSize;
};

Probe probe() {
    Sprite* sprite = Sprite::create("lobby/bg.png");
    return {sprite != nullptr, Sprite::createWithSpriteFrameName("2101.png") != nullptr,
            Label::createWithTTF("Spin", "fonts/arial.ttf", 20) != nullptr,
            GAFAsset::create("lobby/2001/2001.gaf") != nullptr,
            sprite ? sprite->getContentSize() : Size()};
}

TEST_F(AssetCatalogTest, WithoutCatalogueEveryAssetResolvesAtTheDefaultSize) {
    AssetCatalog::getInstance()->setActive(false);
    Probe p = probe();
    EXPECT_TRUE(p.sprite && p.frame && p.label && p.animation);
    EXPECT_EQ(p.spriteSize, Size(100, 100));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("2148.png"));
    // Absolute paths and the writable folder are real files, catalogue or not.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(writablePath() + "config.dat"));
}

TEST_F(AssetCatalogTest, WithCatalogueMissingAssetsFailAsOnADevice) {
    Probe p = probe();
    EXPECT_FALSE(p.sprite || p.frame || p.label || p.animation);
}

TEST_F(AssetCatalogTest, ListFileDeclaresAssetsAndTurnsTheCatalogueOn) {
    AssetCatalog::getInstance()->clear();
    std::string list = writablePath() + "assets.txt";
    // The temporary stream closes at the end of the statement, so the whole list is on disk before
    // loadFromFile() reads it.
    std::ofstream(list) << "# art of the lobby\nimage lobby/bg.png 1024 768\nfile fonts/arial.ttf\n"
                           "file lobby/2001/2001.gaf\n";
    ASSERT_TRUE(AssetCatalog::getInstance()->loadFromFile(list));
    EXPECT_TRUE(AssetCatalog::getInstance()->isActive());
    Probe p = probe();
    EXPECT_TRUE(p.sprite && p.label && p.animation);
    // The list has no line for "2101.png", so this one stays missing while the declared assets
    // resolve.
    EXPECT_FALSE(p.frame);
    EXPECT_EQ(p.spriteSize, Size(1024, 768));

    // In turn: a width of zero, an unknown keyword, and an image with neither name nor size.
    // Opening the stream again truncates the file, so each list is read alone.
    for (const char* bad : {"image lobby/x.png 0 10\n", "sound a.mp3\n", "image\n"}) {
        std::ofstream(list) << bad;
        EXPECT_FALSE(AssetCatalog::getInstance()->loadFromFile(list)) << bad;
    }
    EXPECT_FALSE(AssetCatalog::getInstance()->loadFromFile(writablePath() + "none.txt"));
}

}  // namespace
