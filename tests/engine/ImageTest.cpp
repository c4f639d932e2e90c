#include <gtest/gtest.h>

#include <string>

#include "engine/AssetCatalog.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace sprite_assets;

namespace {

using ImageTest = testing_support::EngineTest;

std::string bytes(std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
}

TEST_F(ImageTest, RecognisesSignaturesAndReadsTheSizeFromTheHeader) {
    struct Case {
        const char* what;
        std::string data;
        Image::Format format;  // UNKNOWN: does not load
        int width;
        int height;
    };
    const Case cases[] = {
        {"png", onePixelPng(), Image::Format::PNG, 1, 1},
        {"png header size", pngOfSize(300, 200), Image::Format::PNG, 300, 200},
        {"png without header", onePixelPng().substr(0, 8), Image::Format::PNG, 100, 100},
        {"jpeg after an app segment",
         bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01,
                0xE0, 0x02, 0x80}),
         Image::Format::JPG, 640, 480},
        {"progressive jpeg after a table",
         bytes({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC2, 0x00, 0x11, 0x08, 0x00,
                0x10, 0x00, 0x20}),
         Image::Format::JPG, 32, 16},
        {"jpeg without frame header", bytes({0xFF, 0xD8, 0xFF, 0xDB}), Image::Format::JPG, 100,
         100},
        {"tiff little-endian", std::string("II*\0rest", 8), Image::Format::TIFF, 100, 100},
        {"tiff big-endian", std::string("MM\0*rest", 8), Image::Format::TIFF, 100, 100},
        {"gif", "GIF89a....", Image::Format::UNKNOWN, 0, 0},
        {"empty", "", Image::Format::UNKNOWN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        EXPECT_EQ(image.initWithImageData(c.data), c.format != Image::Format::UNKNOWN);
        EXPECT_EQ(image.getFileType(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    }
}

TEST_F(ImageTest, SavingWritesTheOriginalBytes) {
    std::string downloaded = pngOfSize(64, 32);
    Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(downloaded.data()),
                                        downloaded.size()));
    std::string path = writablePath() + "promotionalImg_0.png";
    ASSERT_TRUE(image.saveToFile(path));
    auto saved = FileUtils::getInstance()->getDataFromFile(path);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), downloaded);

    Image reloaded;
    ASSERT_TRUE(reloaded.initWithImageFile(path));
    EXPECT_EQ(reloaded.getSize(), Size(64, 32));
}

TEST_F(ImageTest, DeclaredImagesLoadAtTheirDeclaredSize) {
    std::string onDisk = writeFile(writablePath() + "bg.png", onePixelPng());
    AssetCatalog::getInstance()->declareImage(onDisk, Size(1024, 768));
    AssetCatalog::getInstance()->declareImage("Glows/glowBlue.png", Size(40, 20));
    AssetCatalog::getInstance()->declareFile("notes.png");

    Image fromDisk, virtualOnly, plainFile, missing;
    ASSERT_TRUE(fromDisk.initWithImageFile(onDisk));
    EXPECT_EQ(fromDisk.getSize(), Size(1024, 768));
    ASSERT_TRUE(virtualOnly.initWithImageFile("Glows/glowBlue.png"));
    EXPECT_EQ(virtualOnly.getSize(), Size(40, 20));
    EXPECT_FALSE(virtualOnly.saveToFile(writablePath() + "copy.png"));  // no bytes to write
    EXPECT_FALSE(plainFile.initWithImageFile("notes.png"));
    EXPECT_FALSE(missing.initWithImageFile(writablePath() + "missing.png"));
}

}  // namespace
