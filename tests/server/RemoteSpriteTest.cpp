/*
 * Drives sprites that show a placeholder until their picture arrives over a scripted transport. A
 * request waits until the test answers it; a failed reply leads to a new request up to the retry
 * limit, and a good one fills the texture cache, which serves later sprites of the same URL. The
 * tests also follow reference counts, since the sprite of a profile picture gives up its creator's
 * reference by itself once the download has ended.
 */
#include "server/RemoteSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/AssetCatalog.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/ScriptedTransport.h"
#include "tests/support/EngineTest.h"

using engine::network::ScriptedTransport;

namespace {

const std::string kUrl = "http://127.0.0.1:9/assets/images/42.png";
const char* const kPlaceholder = "tournament/qmt_person_male.png";

// The signature and header of a PNG of the given width: all the engine reads of a picture.
std::string png(unsigned char width) {
    // The literal contains zero bytes, so its length is given: 8 of signature, 4 of chunk length,
    // 4 of IHDR and the first 3 of the big-endian width. The parameter is the fourth, which limits
    // the width to 255; height 1 follows, and four zeros take the place of the checksum.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0", 19);
    bytes += static_cast<char>(width);
    bytes += std::string("\0\0\0\x01\x08\x06\0\0\0", 9);
    bytes += std::string(4, '\0');
    return bytes;
}

class RemoteSpriteTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        transport = dynamic_cast<ScriptedTransport*>(
            engine::network::HttpClient::getInstance()->getTransport());
        scene = runScene();
    }
    void TearDown() override {
        // The limit is set on the class, not on one sprite, so a changed one would reach the next
        // test.
        RemoteSprite::setRetryLimit(3);
        EngineTest::TearDown();
    }
    // A sprite on the screen, so that the scene keeps it after the release pool drains.
    RemoteSprite* shown(bool profilePicture = false) {
        RemoteSprite* sprite = RemoteSprite::createWithURL(kUrl, kPlaceholder, false);
        if (sprite && profilePicture) {
            sprite->setProfilePicture(true);
            // Stands for the creator's reference. The sprite releases it when its download
            // succeeds or runs out of retries, so the tests must not.
            sprite->retain();
        }
        if (sprite) scene->addChild(sprite);
        frame();
        return sprite;
    }
    void answer(long status, const std::string& body) {
        // A failed ASSERT below leaves only this helper; the calling test goes on.
        transport->queueResponse(status, body);
        ASSERT_TRUE(transport->deliverNext());
        frame();
    }
    std::string tag(size_t i) const { return transport->exchanges().at(i).tag; }

    ScriptedTransport* transport = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(RemoteSpriteTest, SecondSpriteOfAUrlShowsTheCachedPictureWithoutARequest) {
    RemoteSprite* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getImageName(), kPlaceholder);
    EXPECT_FALSE(first->isDownloaded());
    answer(200, png(7));
    EXPECT_TRUE(first->isDownloaded());
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 7);

    RemoteSprite* second = shown();
    EXPECT_EQ(transport->exchanges().size(), 1u);
    EXPECT_EQ(second->getTexture(), first->getTexture());
}

TEST_F(RemoteSpriteTest, FailuresAreRetriedWithinTheLimitUnderNumberedTags) {
    struct Case {
        int failures;
        bool garbage;  // the failures answer 200 with bytes that are not a picture
        int limit;
        size_t requests;
        bool pictureShown;
    };
    // The limit counts retries, not requests: with 3 there are at most 4 requests, tagged with the
    // URL plus 0 to 3. Three failures can still end in a picture, a fourth cannot.
    const Case cases[] = {
        {0, false, 3, 1, true},  {3, false, 3, 4, true},  {3, true, 3, 4, true},
        {4, false, 3, 4, false}, {1, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        // Without this, a picture cached by an earlier case would be shown with no request at all.
        engine::TextureCache::getInstance()->removeAllTextures();
        RemoteSprite::setRetryLimit(c.limit);
        // The transport keeps its exchanges through the whole test, so each case counts from here.
        const size_t before = transport->exchanges().size();
        RemoteSprite* sprite = shown();
        for (int i = 0; i < c.failures && transport->unanswered() > 0; ++i)
            c.garbage ? answer(200, "<html>") : answer(500, "");
        if (transport->unanswered() > 0) answer(200, png(9));
        const size_t requests = transport->exchanges().size() - before;
        EXPECT_EQ(requests, c.requests) << c.failures << " " << c.limit;
        for (size_t i = 0; i < requests; ++i) EXPECT_EQ(tag(before + i), kUrl + std::to_string(i));
        EXPECT_EQ(sprite->isDownloaded(), c.pictureShown);
        EXPECT_EQ(sprite->getImageName() == kPlaceholder, !c.pictureShown);
        EXPECT_EQ(transport->unanswered(), 0u);
    }
}

TEST_F(RemoteSpriteTest, ProfilePictureIsStoredEachTimeAndTheExtraReferenceGoesOnce) {
    RemoteSprite* sprite = shown(true);
    EXPECT_EQ(sprite->getReferenceCount(), 2u);  // the scene and the creator
    answer(200, png(3));
    EXPECT_EQ(engine::UserDefault::getInstance()->getDataForKey("fb_image"), png(3));
    EXPECT_EQ(sprite->getReferenceCount(), 1u);

    // The picture is stored anew, but a second release would take away the scene's reference, so
    // the count must stay at 1.
    sprite->reDownload();
    answer(200, png(4));
    EXPECT_EQ(engine::UserDefault::getInstance()->getDataForKey("fb_image"), png(4));
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
}

TEST_F(RemoteSpriteTest, ProfilePictureThatNeverComesStillGivesUpTheExtraReferenceOnce) {
    RemoteSprite* sprite = shown(true);
    while (transport->unanswered() > 0) answer(500, "");
    EXPECT_EQ(transport->exchanges().size(), 4u);
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    sprite->reDownload();
    while (transport->unanswered() > 0) answer(500, "");
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("fb_image"));
}

TEST_F(RemoteSpriteTest, ADroppedPictureIsNotRetriedAndLandsInTheCacheOnly) {
    RemoteSprite* sprite = shown();
    sprite->dropPendingPicture();
    // The sprite no longer wants the picture, so the failure sends no retry, although the limit
    // would allow three.
    answer(500, "");
    EXPECT_EQ(transport->exchanges().size(), 1u);
    EXPECT_EQ(transport->unanswered(), 0u);

    // Asking again makes the picture wanted once more. When it is dropped a second time, the good
    // reply still counts as downloaded, though the sprite keeps its placeholder.
    sprite->reDownload();
    EXPECT_TRUE(sprite->isPictureWanted());
    sprite->dropPendingPicture();
    answer(200, png(6));
    EXPECT_EQ(sprite->getImageName(), kPlaceholder);
    EXPECT_TRUE(sprite->isDownloaded());
    // A new sprite takes width 6 from the cache, so the requests stay at 2.
    EXPECT_EQ(shown()->getTexture()->getPixelsWide(), 6);
    EXPECT_EQ(transport->exchanges().size(), 2u);
}

TEST_F(RemoteSpriteTest, SpriteGoneBeforeItsReplyIsNotReached) {
    ASSERT_NE(RemoteSprite::createWithURL(kUrl, kPlaceholder, false), nullptr);
    frame();  // the release pool lets the only reference go
    answer(200, png(5));
    // Nothing is cached either, unlike the reply for a living sprite that dropped its picture.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(kUrl), nullptr);
    EXPECT_EQ(transport->exchanges().size(), 1u);
}

TEST_F(RemoteSpriteTest, MissingPlaceholderGivesNoSpriteAndNoRequest) {
    engine::AssetCatalog::getInstance()->setActive(true);
    EXPECT_EQ(RemoteSprite::createWithURL(kUrl, "absent.png", false), nullptr);
    EXPECT_EQ(RemoteSprite::createWithURL(kUrl, "absent-frame", true), nullptr);
    // The placeholder is settled before a download starts.
    EXPECT_TRUE(transport->exchanges().empty());
}

}  // namespace
