/*
 * Runs the promotion handler from parsed record to popup on the lobby, with a scripted transport
 * in place of the network and real files as the picture cache. A test adds records as JSON, writes
 * pictures or queues a reply, and calls refinePromotionalImage(), which loads a picture from disk
 * or requests it; only then can showPromotionalImage() put the promotion on the scene. The handler
 * singleton, the stored list of cached ids and the popup queue are shared between these steps, so
 * their order matters.
 */
#include "store/PromotionalHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/JsonTree.h"
#include "engine/UserDefault.h"
#include "engine/network/ScriptedTransport.h"
#include "store/PromotionalView.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

// The eight signature bytes and sixteen zero bytes are all there is. The handler takes this as a
// picture, while the HTML body used further down is refused.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(16, '\0');

std::string promotion(int id, int templateType, const std::string& more = "") {
    return "{\"_id\": " + std::to_string(id) +
           ", \"template_type\": " + std::to_string(templateType) +
           ", \"image_url\": \"http://pictures/" + std::to_string(id) + ".png\"" + more + "}";
}

class PromotionalHandlerTest : public testing_support::PopUpsTestBase {
  protected:
    void SetUp() override {
        PopUpsTestBase::SetUp();
        // Requests stay in the script until a test queues a response and calls deliverAll(), which
        // lets a test act while a download is still pending.
        script = engine::network::ScriptedTransport::install();
    }
    static PromotionalHandler* handler() { return PromotionalHandler::getInstance(); }
    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
    static std::string cachedIds() {
        return settings()->getStringForKey(PromotionalHandler::kCachedIdsKey, "");
    }
    // The parsed tree lives only for this call, so a model must not depend on it afterwards.
    static void add(const std::string& json) {
        engine::JsonTree tree = engine::JsonTree::parse(json);
        handler()->createAndAddPromotionalObject(tree.root());
    }
    static void writePicture(int id) {
        engine::FileUtils::getInstance()->writeDataToFile(kPng,
                                                          PromotionalHandler::picturePath(id));
    }
    static bool pictureOnDisk(int id) {
        return engine::FileUtils::getInstance()->isFileExist(PromotionalHandler::picturePath(id));
    }
    // Every kept promotion's picture in, as from the cache.
    void picturesIn() {
        // The files have to be there before refinePromotionalImage() runs, because it sends a
        // request for a promotion whose file is missing.
        for (PromotionalModel* model : handler()->getPromotions())
            writePicture(model->getPromotionID());
        handler()->refinePromotionalImage();
    }
    int views() const {
        int n = 0;
        // The comparison adds 0 or 1 to the count. A last argument of "1" marks a view; the same
        // call with "0" is a visit. The name is tested first, so args.back() is read only on this
        // call.
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            n += call.name == "updatePromotionalAdsViewOrVisitCount" && call.args.back() == "1";
        return n;
    }

    engine::network::ScriptedTransport* script = nullptr;
};

}  // namespace

TEST_F(PromotionalHandlerTest, OnlyTemplatesOneAndTwoAreKeptInListOrder) {
    add(promotion(1, 1, ", \"link_type\": \"INTERNAL\", \"promotion_url\": \"lotto\""));
    add(promotion(2, 3));
    add(promotion(3, 2, ", \"link_type\": \"EXTERNAL\", \"button_label\": 7"));
    // The type here is the text "1" and not the number, and the record is dropped just as template
    // 3 is. Ids 1 and 3 are left, at positions 0 and 1.
    add("{\"_id\": 4, \"template_type\": \"1\"}");
    const engine::RefVector<PromotionalModel>& kept = handler()->getPromotions();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.at(0)->getPromotionID(), 1);
    EXPECT_EQ(kept.at(0)->linkType, PromotionalModel::kInternal);
    EXPECT_EQ(kept.at(0)->getPromotionURL(), "lotto");
    EXPECT_EQ(kept.at(1)->getPromotionID(), 3);
    EXPECT_EQ(kept.at(1)->linkType, PromotionalModel::kExternal);
    // A label that is no text keeps its default.
    EXPECT_EQ(kept.at(1)->getButtonLabel(), "N/A");
    EXPECT_EQ(kept.at(1)->getDescription(), "N/A");
}

TEST_F(PromotionalHandlerTest, TheCacheDropsThePicturesNoPromotionShows) {
    writePicture(5);
    writePicture(15);
    // Each id in the stored list is followed by a comma, the last one included.
    settings()->setStringForKey(PromotionalHandler::kCachedIdsKey, "5,15,");
    add(promotion(15, 1));
    // Promotion 15 is the only one added, so id 5 loses both its file and its entry: "5,15,"
    // becomes "15,".
    handler()->deleteCachedPromtoinImageIfNotRequ();
    EXPECT_EQ(cachedIds(), "15,");
    EXPECT_FALSE(pictureOnDisk(5));
    EXPECT_TRUE(pictureOnDisk(15));
}

TEST_F(PromotionalHandlerTest, AnIdIsAddedToTheCacheListOnceAsAWholeEntry) {
    // The text "15," contains "5,", so a plain substring search would take 5 for listed already
    // and never add it. Entries have to be compared whole.
    settings()->setStringForKey(PromotionalHandler::kCachedIdsKey, "15,");
    handler()->addPromotionalIDInPref(5);
    EXPECT_EQ(cachedIds(), "15,5,");
    handler()->addPromotionalIDInPref(15);
    handler()->addPromotionalIDInPref(5);
    EXPECT_EQ(cachedIds(), "15,5,");
}

TEST_F(PromotionalHandlerTest, ACachedPictureLoadsAndAMissingOneIsDownloadedAndKept) {
    writePicture(1);
    add(promotion(1, 1));
    add(promotion(2, 2));
    handler()->refinePromotionalImage();
    PromotionalModel* cached = handler()->getPromotions().at(0);
    PromotionalModel* fetched = handler()->getPromotions().at(1);
    EXPECT_TRUE(cached->getPromotionalImageAvailable());
    EXPECT_NE(cached->getImageTexture(), nullptr);
    // Promotion 1 was found on disk and cost no request, so the single exchange belongs to
    // promotion 2.
    ASSERT_EQ(script->exchanges().size(), 1u);
    EXPECT_EQ(script->exchanges()[0].url, "http://pictures/2.png");
    EXPECT_FALSE(fetched->getPromotionalImageAvailable());
    script->queueResponse(200, kPng);
    script->deliverAll();
    frame();
    EXPECT_TRUE(fetched->getPromotionalImageAvailable());
    EXPECT_NE(fetched->getImageTexture(), nullptr);
    EXPECT_TRUE(pictureOnDisk(2));
    // Only the download adds its id. Picture 1 was written straight to disk by the test, and
    // loading it from there leaves the list alone.
    EXPECT_EQ(cachedIds(), "2,");
}

TEST_F(PromotionalHandlerTest, AReplyThatIsNoPictureOrFindsItsOwnerGoneDoesNothing) {
    add(promotion(2, 1));
    handler()->refinePromotionalImage();
    script->queueResponse(200, "<html>not a picture</html>");
    script->deliverAll();
    frame();
    // A status of 200 is not enough: the body must be a picture before the model is marked
    // available or its id is stored.
    EXPECT_FALSE(handler()->getPromotions().at(0)->getPromotionalImageAvailable());
    EXPECT_EQ(cachedIds(), "");

    // A new login's handler: the old handler's reply reaches nobody.
    handler()->refinePromotionalImage();
    // The second request is still pending when its handler is destroyed. The new handler gets a
    // promotion with the same id, 2, so a reply matched by id alone would reach the wrong model
    // and write a file.
    PromotionalHandler::destroyInstance();
    add(promotion(2, 1));
    script->queueResponse(200, kPng);
    script->deliverAll();
    frame();
    EXPECT_FALSE(handler()->getPromotions().at(0)->getPromotionalImageAvailable());
    EXPECT_FALSE(pictureOnDisk(2));
}

TEST_F(PromotionalHandlerTest, PromotionsShowOneAfterAnotherAndTheLastLeavesTheQueueWaiting) {
    runLobby();
    add(promotion(1, 1));
    add(promotion(2, 2));
    picturesIn();
    // 2601 stands behind the promotions in the queue and shows whether closing them lets the queue
    // move on.
    popUps()->popupQueue = {PromotionalHandler::kPopupTag, 2601};
    handler()->showPromotionalImage(scene());
    auto* first = dynamic_cast<PromotionalView*>(onScene(PromotionalHandler::kPopupTag));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), PromotionalHandler::kPopupZ);
    EXPECT_EQ(handler()->getCurrentModel()->getPromotionID(), 1);
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_EQ(views(), 1);
    // Closing the first view puts up the second within the same press, as no frame runs before the
    // lookup below.
    ASSERT_TRUE(press(first, PromotionalView::kCloseTag));
    auto* second = dynamic_cast<PromotionalView*>(onScene(PromotionalHandler::kPopupTag));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(handler()->getCurrentModel()->getPromotionID(), 2);
    // The view count belongs to one model, while views() totals the calls sent for both
    // promotions.
    EXPECT_EQ(handler()->getCurrentModel()->getViewCount(), 1);
    EXPECT_EQ(views(), 2);
    ASSERT_TRUE(press(second, PromotionalView::kCloseTag));
    frame();
    EXPECT_EQ(onScene(PromotionalHandler::kPopupTag), nullptr);
    // After the last promotion its own tag leaves the queue and the showing flag is cleared, but
    // 2601 is neither removed nor opened.
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{2601}));
    EXPECT_EQ(scene()->getChildByTag(LOBBY_LAYER_TAG)->getChildByTag(2601), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
}

TEST_F(PromotionalHandlerTest, APromotionWithoutItsPictureIsPassedOver) {
    runLobby();
    add(promotion(1, 1));
    add(promotion(2, 1));
    writePicture(2);
    // Promotion 1 has no file and its download is never answered, so the show has to step over it
    // to promotion 2.
    handler()->refinePromotionalImage();
    popUps()->popupQueue = {PromotionalHandler::kPopupTag};
    handler()->showPromotionalImage(scene());
    ASSERT_NE(onScene(PromotionalHandler::kPopupTag), nullptr);
    EXPECT_EQ(handler()->getCurrentModel()->getPromotionID(), 2);

    // None left with a picture: the id leaves the queue and no dark layer stays.
    PromotionalHandler::destroyInstance();
    // The view from the first half was never closed, so a fresh scene is needed for the null check
    // below to mean anything.
    director()->reset();
    runLobby();
    add(promotion(3, 1));
    handler()->refinePromotionalImage();
    popUps()->popupQueue = {PromotionalHandler::kPopupTag, 2601};
    handler()->showPromotionalImage(scene());
    EXPECT_EQ(onScene(PromotionalHandler::kPopupTag), nullptr);
    EXPECT_EQ(popUps()->popupQueue, (std::vector<int>{2601}));
}
