/*
 * Checks how the shared texture cache loads, shares, keeps and drops textures. The cache holds a
 * reference to each texture it lists, and sprites, frames or callers may hold more; a purge of
 * unused textures spares those with another holder, while removal drops the entry regardless.
 * Pictures are either declared in the asset catalog or given as PNG bytes. The last test takes a
 * kept look-up through such additions and removals and compares it with a fresh one after each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace sprite_assets;

namespace {

using TextureCacheTest = testing_support::EngineTest;

TextureCache* cache() {
    return TextureCache::getInstance();
}

TEST_F(TextureCacheTest, AddImageAnswersNoneForFilesThatAreMissingOrDoNotLoad) {
    AssetCatalog::getInstance()->declareImage("star.png", Size(12, 14));
    AssetCatalog::getInstance()->declareFile("GamePlist.plist");
    std::string page = writeFile(writablePath() + "paytable_1.png", pngOfSize(800, 600));
    // The name ends like a picture's but the bytes are plain text, so loading has to fail on the
    // content.
    std::string text = writeFile(writablePath() + "readme.png", "not a picture");
    struct Case {
        std::string file;
        bool loads;
        Size size;
    };
    const Case cases[] = {
        {page, true, Size(800, 600)},
        {"star.png", true, Size(12, 14)},
        {text, false, Size()},
        {"GamePlist.plist", false, Size()},
        {writablePath() + "paytable_2.png", false, Size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Texture2D* texture = cache()->addImage(c.file);
        // Ends the test on a wrong outcome; rows that rightly fail to load then skip the checks
        // that need a texture.
        ASSERT_EQ(texture != nullptr, c.loads);
        if (!texture) continue;
        EXPECT_EQ(texture->getContentSize(), c.size);
        EXPECT_EQ(texture->getKey(), c.file);
        // Adding the file a second time gives the same object, not a second copy.
        EXPECT_EQ(cache()->addImage(c.file), texture);
        EXPECT_EQ(cache()->getTextureForKey(c.file), texture);
    }
    // Two of the five files load, and the three failures leave no entry behind.
    EXPECT_EQ(cache()->getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, DecodedImagesAreKeptUnderAnyKey) {
    // Serves as a key and nothing more: the pixels come from the image passed with it.
    const std::string url = "https://graph.example.com/123/picture?type=large";
    Image image;
    ASSERT_TRUE(image.initWithImageData(pngOfSize(50, 50)));
    EXPECT_EQ(cache()->getTextureForKey(url), nullptr);
    Texture2D* texture = cache()->addImage(&image, url);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(50, 50));
    Image other;
    ASSERT_TRUE(other.initWithImageData(pngOfSize(9, 9)));
    EXPECT_EQ(cache()->addImage(&other, url), texture);  // the first one under a key stays
    cache()->removeTextureForKey(url);
    EXPECT_EQ(cache()->getTextureForKey(url), nullptr);
}

// Three textures differ in who holds them besides the cache: the test itself, a sprite, or nobody.
// Only the last one goes in the purge.
TEST_F(TextureCacheTest, RemovingUnusedKeepsTexturesOthersHold) {
    AssetCatalog* catalog = AssetCatalog::getInstance();
    for (const char* name : {"held.png", "shown.png", "loose.png"})
        catalog->declareImage(name, Size(10, 10));
    Texture2D* held = cache()->addImage("held.png");
    held->retain();
    Sprite* shown = Sprite::create("shown.png");
    // Keeps the sprite alive to the end of the test, since its reference is what saves
    // "shown.png".
    shown->retain();
    cache()->addImage("loose.png");

    cache()->removeUnusedTextures();
    EXPECT_NE(cache()->getTextureForKey("held.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("shown.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("loose.png"), nullptr);

    // Unlike the purge, this empties the list even of textures in use, but gives up just the
    // cache's own references.
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);  // the caller's reference outlives the cache
    EXPECT_EQ(shown->getTexture()->getKey(), "shown.png");
    // The old texture is still alive here, so the new one cannot have its address and the
    // comparison means something.
    EXPECT_NE(cache()->addImage("held.png"), held);  // a new load after removal
    held->release();
    shown->release();
}

TEST_F(TextureCacheTest, PurgingCachedDataDropsUnusedFramesAndThenTheirTextures) {
    AssetCatalog::getInstance()->declareImage("sheet.png", Size(64, 64));
    SpriteFrameCache::getInstance()->declareSpriteFrame("coin.png", Size(8, 8), "sheet.png");
    // Until the pool is drained, its reference makes the frame count as used, and the purge below
    // would keep it.
    frame();  // the release pool lets go of the new frame
    EXPECT_EQ(director()->getTextureCache(), cache());
    ASSERT_NE(cache()->getTextureForKey("sheet.png"), nullptr);
    // The order inside matters: the frame holds "sheet.png", so the texture becomes unused only
    // once "coin.png" has gone.
    director()->purgeCachedData();
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("coin.png"));
    EXPECT_EQ(cache()->getTextureForKey("sheet.png"), nullptr);
}

}  // namespace

// A kept look-up answers what a fresh one does through every way the cache gains and drops
// textures, the same key dropped and loaded again included.
TEST_F(TextureCacheTest, AKeptLookUpAnswersAsAFreshOne) {
    AssetCatalog* catalog = AssetCatalog::getInstance();
    for (const char* name : {"kept.png", "other.png"}) catalog->declareImage(name, Size(4, 4));
    // Made before the texture exists, so the look-up first has to answer null and later notice the
    // load.
    TextureCache::KeptTexture kept("kept.png");
    Texture2D* holder = nullptr;
    // The steps run in order, each on the state the one before it left. The first purge drops
    // "kept.png", as only the cache holds it; the second spares it, as the step before took a
    // reference through holder.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"absent", [] {}},
        {"loaded", [] { cache()->addImage("kept.png"); }},
        {"other loaded", [] { cache()->addImage("other.png"); }},
        {"other dropped", [] { cache()->removeTextureForKey("other.png"); }},
        {"unused purged", [] { cache()->removeUnusedTextures(); }},
        {"loaded again",
         [&] {
             holder = cache()->addImage("kept.png");
             holder->retain();
         }},
        {"held through a purge", [] { cache()->removeUnusedTextures(); }},
        {"removed by texture", [&] { cache()->removeTexture(holder); }},
        {"loaded a third time", [] { cache()->addImage("kept.png"); }},
        {"all dropped", [] { cache()->removeAllTextures(); }},
        {"loaded last", [] { cache()->addImage("kept.png"); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // Compares with look-ups kept and not kept, then turns keeping on again so that the next
        // step meets a look-up that has an answer to go stale.
        for (bool used : {true, false}) {
            TextureCache::setLookupsKept(used);
            EXPECT_EQ(kept.get(), cache()->getTextureForKey("kept.png")) << name << used;
        }
        TextureCache::setLookupsKept(true);
        EXPECT_EQ(kept.get(), cache()->getTextureForKey("kept.png")) << name;
    }
    EXPECT_NE(kept.get(), nullptr);
    // The second load is still alive through its extra reference, so a stale pointer to it could
    // not pass for the last load.
    EXPECT_NE(kept.get(), holder);
    holder->release();
}
