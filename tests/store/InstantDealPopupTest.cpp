/*
 * Exercises the instant deal popup from the list of deals to the purchase, on a test lobby with a
 * scripted network. Getting the instance starts the preparation: pictures already on the device
 * are used, missing ones are downloaded, and the deals form a group with the highest price first.
 * The group is then shown one deal at a time, and a close or a completed purchase moves on to the
 * next. Deals, parameters and the current index live in ServerData and outlast the popup, so a
 * test that wants no download puts deals and pictures in place before getInstance.
 */
#include "store/InstantDealPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ZXKResizer.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/JavaSide.h"
#include "engine/JsonTree.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/network/ScriptedTransport.h"
#include "server/InstantDealParams.h"
#include "server/InstantDealVar.h"
#include "store/PurchaseSuccessPopup.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/StorePopUpsTestBase.h"

namespace {

using engine::network::ScriptedTransport;

// The popup is a singleton that outlives its place on the lobby. Taken off the screen it can be
// shown again, while a fresh preparation needs destroyInstance first.
class InstantDealPopupTest : public testing_support::StorePopUpsTestBase {
  protected:
    void SetUp() override {
        StorePopUpsTestBase::SetUp();
        // Installed before a test makes the popup, because its preparation can start downloads at
        // once.
        script = ScriptedTransport::install();
        app->DeviceClassCode = 8000;
        lobby = runLobby();
        // Sounds from the lobby's own start are dropped, so that played counts what the test
        // causes.
        engine::AudioEngine::clearCalls();
    }
    // The popup is destroyed before the base takes down its part, and the next test prepares a new
    // one.
    void TearDown() override {
        InstantDealPopup::destroyInstance();
        StorePopUpsTestBase::TearDown();
    }

    ServerData* server() { return ServerData::getInstance(); }
    // Builds the deal from JSON text as a server list would bring it. The coins follow from the
    // id, so deal 6 gives 60000 and an amount seen later tells which deal it came from. The text
    // in more must start with a comma; a key repeated there, such as coins, overrides the one
    // before it. The returned pointer belongs to the server's list and dies when that list is
    // cleared.
    InstantDealVar* addDeal(int id, const std::string& price, int type = 0,
                            const std::string& more = "") {
        std::string json = R"({"_id": )" + std::to_string(id) + R"(, "template_type": )" +
                           std::to_string(type) + R"(, "product_id": ")" + price +
                           R"(", "max_view_count": 3, "max_buy_count": 1, "coins": )" +
                           std::to_string(id * 10000) + R"(, "image_url": "https://img.invalid/)" +
                           std::to_string(id) + R"(.png")" + more + "}";
        server()->instantDeals.push_back(
            std::make_unique<InstantDealVar>(engine::JsonTree::parse(json).root()));
        return server()->instantDeals.back().get();
    }
    // Replaces the whole parameter object, so a pointer to the earlier one is no longer valid.
    void setParams(const std::string& json) {
        engine::Value value = engine::JsonTree::parse(json).root().toValue();
        server()->instantDealParams = std::make_unique<InstantDealParams>(value.asValueMap());
    }
    // Writes the file alone and leaves the stored list of ids as it is; a test that needs the id
    // listed sets that key itself.
    static void cachePicture(int id) {
        sprite_assets::writeFile(InstantDealPopup::picturePath(id),
                                 sprite_assets::pngOfSize(1665, 768));
    }
    static bool cached(int id) {
        return engine::FileUtils::getInstance()->isFileExist(InstantDealPopup::picturePath(id));
    }
    // The ids stand between commas with one at each end, so pictures 3 and 4 read as ",3,4,".
    static std::string cachedIds() {
        return engine::UserDefault::getInstance()->getStringForKey(InstantDealPopup::kCachedIdsKey);
    }
    // Deals with their pictures on the device, prepared.
    InstantDealPopup* prepare(const std::vector<std::pair<int, const char*>>& deals) {
        // The pictures have to be on the device before getInstance below, or the preparation would
        // ask the network for them.
        for (const auto& d : deals) {
            addDeal(d.first, d.second);
            cachePicture(d.first);
        }
        return InstantDealPopup::getInstance();
    }
    // A fresh preparation with this one deal, its picture cached.
    InstantDealPopup* onlyDeal(int id, const std::string& price, int type = 0,
                               const std::string& more = "") {
        // The old popup goes first, then the deals it was prepared from. The queue is emptied as
        // well, so that an entry left by the earlier deal is not taken for the new one's.
        InstantDealPopup::destroyInstance();
        server()->instantDeals.clear();
        popUps()->popupQueue.clear();
        addDeal(id, price, type, more);
        cachePicture(id);
        return InstantDealPopup::getInstance();
    }
    // The deal taken off the lobby as the back key does, without its bookkeeping.
    void takeDown(InstantDealPopup* popup) {
        // This skips the close button's path, so the open flag has to be cleared by hand. The
        // index does not move and no next deal opens.
        lobby->removeChild(popup, true);
        popup->setopen_instant_deal(false);
    }
    // The purchase handler on the lobby and the network up.
    void openStore() {
        // A purchase needs both: the handler in the running scene, and a Java side that reports
        // the network as up. Without the second it would end in the offline message.
        lobby->addChild(IAPHandler::getInstance());
        engine::JavaSide::registerBool(engine::JavaSide::mainActivityClass(),
                                       "currentNetworkStatus", "()Z",
                                       [](const std::string&) { return true; });
    }
    // Gives null when no deal is on the lobby, and also when the node under that tag is of another
    // type.
    InstantDealPopup* shown() {
        return dynamic_cast<InstantDealPopup*>(lobby->getChildByTag(InstantDealPopup::kPopupTag));
    }
    // Turns the calls sent to the server into short texts in the order they were made. The first
    // argument is the deal's id and a second argument of "1" means a view, so deal 2 shown once
    // reads "2 view".
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const auto& call : server()->sentCallsForTest()) {
            if (call.name == std::string("instantDealViewAndBuy"))
                out.push_back(call.args[0] + (call.args[1] == "1" ? " view" : " buy"));
        }
        return out;
    }
    // Matches a part of the path, so callers need not give the folder or the file type.
    int played(const std::string& sound) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::calls())
            n += call.path.find(sound) != std::string::npos;
        return n;
    }
    // The close button, and the close animation to its end.
    void closeShown() {
        // A fatal check in a helper ends the helper alone; the calling test goes on and fails at
        // its own next check.
        ASSERT_TRUE(press(shown(), InstantDealPopup::kCloseTag));
        advance(0.25);
    }
    bool queued164() {
        const auto& queue = popUps()->popupQueue;
        return std::find(queue.begin(), queue.end(), POPUP_INSTANT_DEAL) != queue.end();
    }

    // Answers what waits in order: pictures with a picture, the game's requests with success.
    void answerAll(const std::string& picture = sprite_assets::pngOfSize(10, 10)) {
        // The unanswered exchanges are the last ones in the list: with 5 sent and 2 waiting the
        // loop starts at index 3. One response is queued for each before anything is delivered,
        // since responses are matched to requests by order.
        const auto& sent = script->exchanges();
        for (size_t i = sent.size() - script->unanswered(); i < sent.size(); ++i) {
            const bool image = sent[i].url.find("img.invalid") != std::string::npos;
            script->queueResponse(200, image ? picture : R"({"result":1})");
        }
        script->deliverAll();
        frame();
    }

    ScriptedTransport* script = nullptr;
    testing_support::PopUpTestLobby* lobby = nullptr;
};

TEST_F(InstantDealPopupTest, CacheCleaningKeepsOnlyTheDealsStillOffered) {
    // The stored list names two pictures from an earlier run, but the server now offers deal 15
    // alone. Picture 12 must go both as a file and as an id, or the list would name a file that is
    // not there.
    engine::UserDefault::getInstance()->setStringForKey(InstantDealPopup::kCachedIdsKey, ",12,15,");
    cachePicture(12);
    prepare({{15, "4.99"}});
    EXPECT_FALSE(cached(12));
    EXPECT_TRUE(cached(15));
    EXPECT_EQ(cachedIds(), ",15,");
}

TEST_F(InstantDealPopupTest, ADownloadedPictureIsSavedUnderItsIdAndGroupsTheDeals) {
    addDeal(3, "0.99");
    addDeal(4, "9.99");
    InstantDealPopup* popup = InstantDealPopup::getInstance();
    // Neither picture is on the device, so getting the instance has already sent both requests, in
    // the order of the deals.
    ASSERT_EQ(script->exchanges().size(), 2u);
    EXPECT_EQ(script->exchanges()[0].url, "https://img.invalid/3.png");
    script->queueResponse(200, sprite_assets::pngOfSize(1013, 760));
    script->queueResponse(200, sprite_assets::pngOfSize(1013, 760));
    script->deliverAll();
    frame();
    EXPECT_TRUE(cached(3));
    EXPECT_TRUE(cached(4));
    EXPECT_EQ(cachedIds(), ",3,4,");
    ASSERT_EQ(popup->getDealGroup().size(), 2u);
    // The group is ordered by price and not by id or arrival: 9.99 comes before 0.99.
    EXPECT_EQ(popup->getDealGroup()[0]->_id, 4);
}

TEST_F(InstantDealPopupTest, UndecodableOrFailedDownloadsAreSkipped) {
    addDeal(3, "0.99");
    addDeal(4, "9.99");
    InstantDealPopup* popup = InstantDealPopup::getInstance();
    script->queueResponse(200, sprite_assets::pngOfSize(10, 10));
    // The status is 200 here as well, so a good status is not enough: the body has to decode as a
    // picture before it is saved and its deal counted as loaded.
    script->queueResponse(200, "not a picture");
    script->deliverAll();
    frame();
    EXPECT_EQ(popup->getLoadedDeals().size(), 1u);
    EXPECT_TRUE(popup->getDealGroup().empty()) << "the last listed deal has no picture";
    EXPECT_FALSE(cached(4));
}

TEST_F(InstantDealPopupTest, AReplyAfterDestroyInstanceOrForAGoneDealDoesNothing) {
    addDeal(3, "0.99");
    InstantDealPopup::getInstance();
    InstantDealPopup::destroyInstance();
    // The request outlives the popup that sent it. Its reply must find no one to serve and leave
    // neither a file nor an id behind.
    script->queueResponse(200, sprite_assets::pngOfSize(10, 10));
    script->deliverAll();
    frame();
    EXPECT_FALSE(cached(3));
    EXPECT_EQ(cachedIds(), "");

    // A new login's list no longer holds the deal the reply was for.
    InstantDealPopup::getInstance();
    server()->instantDeals.clear();
    // Deal 8 is added after the preparation, so no request was sent for it. The one reply on its
    // way was for deal 3 and must not be saved under the new id.
    addDeal(8, "0.99");
    script->queueResponse(200, sprite_assets::pngOfSize(10, 10));
    script->deliverAll();
    frame();
    EXPECT_FALSE(cached(3));
    EXPECT_FALSE(cached(8));
    EXPECT_TRUE(InstantDealPopup::getInstance()->getLoadedDeals().empty());
}

TEST_F(InstantDealPopupTest, TheFirstLobbyPollsOnlyUntilThePicturesCome) {
    engine::Scheduler* jobs = director()->getScheduler();
    InstantDealPopup* ready = prepare({{1, "4.99"}});
    // With the picture on the device the deal is queued in this very call, and no poll is started.
    ready->showInstantDeal();
    EXPECT_TRUE(queued164());
    EXPECT_FALSE(jobs->isScheduled(InstantDealPopup::kPollKey, ready));
    // Deals, queue and lobby are emptied by hand, since destroying the popup does not reset what
    // ServerData and the queue hold. The pointer ready is dead from here on.
    InstantDealPopup::destroyInstance();
    popUps()->popupQueue.clear();
    lobby->removeAllChildren();
    server()->instantDeals.clear();

    addDeal(2, "0.99");
    InstantDealPopup* waiting = InstantDealPopup::getInstance();
    waiting->showInstantDeal();
    EXPECT_FALSE(queued164());
    EXPECT_TRUE(jobs->isScheduled(InstantDealPopup::kPollKey, waiting));
    answerAll();
    // The picture's arrival queues nothing by itself. The next poll, within a second, finds it,
    // queues the deal and then stops the polling.
    EXPECT_FALSE(queued164());
    advance(1.0);
    EXPECT_TRUE(queued164());
    EXPECT_FALSE(jobs->isScheduled(InstantDealPopup::kPollKey, waiting));
}

TEST_F(InstantDealPopupTest, AMachineSwitchShowsDealsOnceAfterTheTimeDifference) {
    InstantDealPopup* popup = prepare({{1, "4.99"}, {2, "0.99"}, {3, "9.99"}});
    setParams(R"({"time_diff": 60, "show_no_of_deals_on_machine_switch": 2})");
    app->machineOpened = true;
    // With time_diff at 60, the first try comes 10 s after this moment and is refused; the second
    // comes at 10 + 60 = 70 s and passes.
    server()->lastInstantDealTime = time_t(engine::Clock::time());
    engine::Clock::setEpoch(engine::Clock::time() + 10);
    popup->showInstantDeal();
    EXPECT_FALSE(queued164()) << "10 s after the last deal";
    engine::Clock::setEpoch(engine::Clock::time() + 60);
    popup->showInstantDeal();
    EXPECT_TRUE(queued164()) << "70 s after it";
    // Three deals are ready, but the parameter lets two into the group.
    EXPECT_EQ(popup->getDealGroup().size(), 2u);
    // The count doubles as the once-a-login mark: it drops to 0 when the group is made, so waiting
    // another 600 s changes nothing.
    EXPECT_EQ(server()->instantDealParams->show_no_of_deals_on_machine_switch, 0);

    popUps()->popupQueue.clear();
    engine::Clock::setEpoch(engine::Clock::time() + 600);
    popup->showInstantDeal();
    EXPECT_FALSE(queued164()) << "once a login";
}

TEST_F(InstantDealPopupTest, ASeriesOfThreePlaysTheSoundOnceAndEndsOffTheQueue) {
    InstantDealPopup* popup = prepare({{1, "0.99"}, {2, "9.99"}, {3, "4.99"}});
    popup->showInstantDeal();
    ASSERT_EQ(shown(), popup);
    // While a deal is up, the lobby's machine list and keyboard are off. They must come back at
    // the end of the series, or the player could not go on.
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_FALSE(lobby->machineListEnabled);
    EXPECT_FALSE(lobby->keyboardEnabled);
    closeShown();
    ASSERT_EQ(shown(), popup) << "the second deal after the close";
    // The index points into the group, not into the server's list: 1 is the second deal by price,
    // the one for 4.99.
    EXPECT_EQ(server()->instantDealIndex, 1);
    closeShown();
    ASSERT_EQ(shown(), popup);
    closeShown();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(queued164());
    EXPECT_FALSE(popup->getopen_instant_deal());
    EXPECT_TRUE(lobby->machineListEnabled);
    // SPECIALDEAL belongs to the series and sounds once, while popUpScale belongs to the showing
    // and sounds three times.
    EXPECT_EQ(played("SPECIALDEAL"), 1);
    EXPECT_EQ(played("popUpScale"), 3);
    EXPECT_EQ(reports(), (std::vector<std::string>{"2 view", "3 view", "1 view"}));
    EXPECT_TRUE(popup->showSlidingModuleInstantDeal()) << "the last deal stays for the carousel";
}

TEST_F(InstantDealPopupTest, EachShowingIsMirroredInTheCustomData) {
    InstantDealPopup* popup = prepare({{1, "0.99"}, {2, "9.99"}});
    popup->showInstantDeal();
    // Reading with square brackets would create a missing entry as an empty value, so the type is
    // checked before the list is used.
    const engine::Value& list = userDataInfo::getInstance()->custom_data["instant_deal_inapp_list"];
    ASSERT_TRUE(list.isVector());
    ASSERT_EQ(list.asValueVector().size(), 2u);
    const engine::ValueMap& first = list.asValueVector()[0].asValueMap();
    // The list follows the group's order, so deal 2 at 9.99 is first with one view. Deal 1 is
    // listed too, though it has not been shown yet.
    EXPECT_EQ(engine::valueAt(first, "id").asInt(), 2);
    EXPECT_EQ(engine::valueAt(first, "view_count").asInt(), 1);
    EXPECT_EQ(engine::valueAt(first, "buy_count").asInt(), 0);
    EXPECT_EQ(engine::valueAt(list.asValueVector()[1].asValueMap(), "view_count").asInt(), 0);
}

TEST_F(InstantDealPopupTest, NothingIsBuiltOrCountedOnScreenAlreadyOrOutsideTheLobby) {
    InstantDealPopup* popup = prepare({{1, "0.99"}, {2, "9.99"}});
    popup->showInstantDeal();
    // A second build would add a picture and buttons to the same node, so an unchanged number of
    // children shows that the call stopped early.
    const size_t parts = popup->getChildrenCount();
    popup->showInstantDealIfAvailable();
    EXPECT_EQ(popup->getChildrenCount(), parts);
    EXPECT_EQ(reports().size(), 1u);

    // Two closes end the series of two, leaving two views. The call made in the machine must not
    // add a third.
    closeShown();
    closeShown();
    runMachine();
    frame();
    popup->showInstantDealIfAvailable();
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(InstantDealPopupTest, EachTemplateLaysOutItsPictureAndButtonsOnBothDeviceClasses) {
    // The positions depend on the template. For template 1, 512 and 506.5 are half of the widths
    // 1024 and 1013, and 172.8 is 0.225 of 768. Template 0 has the same 512 and 115.2 on both
    // device classes, although its picture is 1013 wide.
    struct Case {
        int type;
        int deviceClass;
        float width, height;
        float buyX, buyY;  // in the buttons' parent
        bool onLayer;
        float closeScale;
    };
    const Case cases[] = {
        {0, 8000, 1013, 760, 512, 115.2f, false, 1.0f},
        {0, 8001, 1013, 760, 512, 115.2f, false, 1.3f},
        {1, 8000, 1024, 768, 512, 172.8f, false, 1.0f},
        {1, 8001, 1013, 768, 506.5f, 172.8f, false, 1.3f},
        {2, 8000, 1024, 768, 686.08f, 99.84f, false, 1.0f},
        {2, 8001, 1013, 768, 678.71f, 99.84f, false, 1.0f},
        {3, 8001, 1013, 760, 506.5f, 171.0f, false, 1.3f},
        {4, 8000, 1024, 768, 512, 115.2f, true, 1.0f},
        {4, 8001, 1665, 768, 512, 115.2f, true, 1.3f},
    };
    // Neutral scaling keeps the screen's own factor out of the sizes and scales compared below.
    ZXKResizer::getInstance()->setFinalScaling(engine::Vec2(1.0f, 1.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.type) + " on " + std::to_string(c.deviceClass));
        // Set before the popup is made and shown, because picture size and close button scale
        // follow from it.
        app->DeviceClassCode = c.deviceClass;
        // A shown deal sets this flag and takeDown does not clear it, so each row starts with it
        // off.
        app->setshowingScreen(false);
        InstantDealPopup* popup = onlyDeal(1, "4.99", c.type, R"(, "button_label": "Grab")");
        popup->showInstantDeal();
        ASSERT_EQ(shown(), popup);
        engine::Sprite* picture = popup->getPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(picture->getContentSize().height, c.height);
        engine::MenuItem* buy = findItem(popup, InstantDealPopup::kBuyTag);
        engine::MenuItem* close = findItem(popup, InstantDealPopup::kCloseTag);
        ASSERT_TRUE(buy && close);
        // A button's parent is the menu, so the node that carries the layout is one step further
        // up. For template 4 that is the popup itself, which is why its buttons keep their place
        // when the picture is 1665 wide instead of 1024.
        EXPECT_EQ(buy->getParent()->getParent(), c.onLayer ? static_cast<engine::Node*>(popup)
                                                           : static_cast<engine::Node*>(picture));
        EXPECT_NEAR(buy->getPositionX(), c.buyX, 0.01f);
        EXPECT_NEAR(buy->getPositionY(), c.buyY, 0.01f);
        EXPECT_FLOAT_EQ(close->getScaleX(), c.closeScale);
        // Template 4 is the one that opens without the scale sound.
        EXPECT_EQ(played("popUpScale") > 0, c.type != 4);
        engine::AudioEngine::clearCalls();
        takeDown(popup);
    }
}

TEST_F(InstantDealPopupTest, TheScreenTemplateRescalesOnlyItsWidthOffThePhone) {
    // On class 8001 the picture's width factor is 1 / 1.5, about 0.667, which cancels the 1.5 set
    // here. On class 8000 it stays at 1.
    ZXKResizer::getInstance()->setFinalScaling(engine::Vec2(1.5f, 1.0f));
    for (int deviceClass : {8000, 8001}) {
        app->DeviceClassCode = deviceClass;
        InstantDealPopup* popup = onlyDeal(1, "4.99", 4);
        popup->showInstantDeal();
        ASSERT_EQ(shown(), popup) << deviceClass;
        EXPECT_FLOAT_EQ(popup->getPicture()->getScaleX(), deviceClass == 8000 ? 1.0f : 1 / 1.5f);
        EXPECT_FLOAT_EQ(popup->getPicture()->getScaleY(), 1.0f);
        takeDown(popup);
    }
}

TEST_F(InstantDealPopupTest, TheBackKeyEndsTheSeriesAndTheCarouselShowsItsDealAgain) {
    InstantDealPopup* popup = prepare({{1, "0.99"}, {2, "9.99"}});
    popup->showInstantDeal();
    // Pressed while the first deal closes.
    ASSERT_TRUE(press(shown(), InstantDealPopup::kCloseTag));
    // The close animation is still running at this point. Its end, reached by the advance below,
    // must not open deal 1 after all.
    popUps()->closeInstantDeal();
    advance(0.25);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(queued164());
    EXPECT_EQ(reports(), std::vector<std::string>{"2 view"}) << "nothing more is shown";

    ASSERT_TRUE(popup->showSlidingModuleInstantDeal());
    // The back key did not move the index, so deal 2 comes up again, and the second showing is
    // reported as a view of its own.
    popup->showInstantDealIfAvailable();
    ASSERT_EQ(shown(), popup);
    EXPECT_EQ(reports(), (std::vector<std::string>{"2 view", "2 view"}));
    // The popup is the same object as before, so buttons left from its first showing would still
    // hang on the old picture.
    EXPECT_EQ(findItem(popup, InstantDealPopup::kCloseTag)->getParent()->getParent(),
              popup->getPicture())
        << "one set of buttons, on the new picture";
    closeShown();
    EXPECT_EQ(popup->currentDeal()->_id, 1) << "the close still moves on";
}

TEST_F(InstantDealPopupTest, TheTwoButtonAndCoinsTemplatesWriteTheirOwnCaptions) {
    engine::AssetCatalog::getInstance()->setActive(false);
    for (int type : {2, 3}) {
        // The label "Grab" is given to show that these two templates do not use it. The coins here
        // replace the 10000 that addDeal derives from the id.
        InstantDealPopup* popup =
            onlyDeal(1, "4.99", type, R"(, "button_label": "Grab", "coins": 1234567)");
        popup->showInstantDeal();
        ASSERT_EQ(shown(), popup);
        std::vector<std::string> buyTexts, closeTexts;
        for (engine::Node* child : findItem(popup, InstantDealPopup::kBuyTag)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                buyTexts.push_back(label->getString());
        for (engine::Node* child : findItem(popup, InstantDealPopup::kCloseTag)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                closeTexts.push_back(label->getString());
        if (type == 2) {
            EXPECT_EQ(buyTexts, std::vector<std::string>{"ACCEPT"});
            EXPECT_EQ(closeTexts, std::vector<std::string>{"REJECT"});
        } else {
            // The price line comes first and the coins second, grouped in thousands. The indexes
            // into labels below rely on this order.
            EXPECT_EQ(buyTexts, (std::vector<std::string>{"Only $4.99", "1,234,567"}));
            EXPECT_TRUE(closeTexts.empty());
            std::vector<engine::Label*> labels;
            for (engine::Node* child : findItem(popup, InstantDealPopup::kBuyTag)->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
            EXPECT_LE(labels[0]->getTTFConfig().fontSize, 30);
            EXPECT_EQ(labels[1]->getTextColor(), engine::Color4B(255, 255, 0, 255));
        }
        takeDown(popup);
    }
}

TEST_F(InstantDealPopupTest, TheBuyButtonBuysTheProductOfItsPriceFromPage164) {
    openStore();
    std::string transaction;
    engine::JavaSide::setMessageReceiver(
        [&transaction](const std::string& name, const std::string& text) {
            if (name == "doTransaction") transaction = text;
        });
    struct Case {
        const char* price;
        int product;
    };
    for (const Case& c : {Case{"19.99", 105}, Case{"0.99", 101}, Case{"3.49", 0}}) {
        SCOPED_TRACE(c.price);
        // Otherwise a product left from the row before could pass for the one this row should set.
        PurchaseDetails::getInstance()->resetData();
        InstantDealPopup* popup = onlyDeal(6, c.price);
        server()->instantDealIndex = 0;
        // The group is made directly because the 3.49 row never gets as far as being shown: no
        // product has that price, so the group stays empty.
        popup->createGroupOfSamePID();
        // A price off the ladder never enters a series; its deal is shown from a link.
        if (c.product == 0) {
            EXPECT_TRUE(popup->getDealGroup().empty());
            continue;
        }
        popup->showInstantDeal();
        ASSERT_TRUE(press(shown(), InstantDealPopup::kBuyTag));
        // The handler waits a second before it asks the store, so the details are read after that.
        advance(1.1);
        EXPECT_EQ(PurchaseDetails::getInstance()->getProductId(), c.product);
        EXPECT_EQ(PurchaseDetails::getInstance()->getPageId(), 164);
        // The deal's own coins count, not the product's usual amount: deal 6 gives 60000 whichever
        // price it has.
        EXPECT_EQ(PurchaseDetails::getInstance()->getChips(), 60000u) << "the deal's coins";
        EXPECT_NE(transaction.find("\"chips_to_credit\":\"60000\""), std::string::npos)
            << transaction;
        // No receipt comes in this test, so the overlay would otherwise stay on the lobby into the
        // next row.
        IAPHandler::getInstance()->removeBusyOverlay();
        takeDown(popup);
    }
}

TEST_F(InstantDealPopupTest, ThePurchaseCreditsTheDealWhoseBuyWasPressed) {
    openStore();
    InstantDealPopup* popup = prepare({{1, "0.99"}, {2, "9.99"}});
    popup->showInstantDeal();
    ASSERT_TRUE(press(shown(), InstantDealPopup::kBuyTag));
    // Closed before the store is asked: the next deal shows.
    ASSERT_TRUE(press(shown(), InstantDealPopup::kCloseTag));
    // The purchase starts only now, a second after the press, when deal 1 is already current.
    // Product 104 and 20000 coins show that the deal was fixed when its button was pressed.
    advance(1.1);
    EXPECT_EQ(popup->currentDeal()->_id, 1);
    EXPECT_EQ(PurchaseDetails::getInstance()->getProductId(), 104);
    EXPECT_EQ(PurchaseDetails::getInstance()->getChips(), 20000u) << "deal 2's coins";
}

TEST_F(InstantDealPopupTest, BuyingTheSecondDealCountsItAndOpensTheThird) {
    InstantDealPopup* popup = prepare({{1, "0.99"}, {2, "9.99"}, {3, "4.99"}});
    popup->showInstantDeal();
    closeShown();
    ASSERT_EQ(popup->currentDeal()->_id, 3);
    PurchaseCredit credit;
    // The page id is what ties a credit to the deals: 164 marks the purchase as one made from this
    // popup.
    credit.pageId = 164;
    credit.coins = 30000;
    PurchaseSuccessPopup* success = PurchaseSuccessPopup::show(credit);
    ASSERT_NE(success, nullptr);
    // This counts the purchase for the deal on screen and then moves on, so deal 3's buy is
    // reported before deal 1's view.
    success->menuCB2();
    advance(0.25);
    EXPECT_EQ(reports(), (std::vector<std::string>{"2 view", "3 view", "3 buy", "1 view"}));
    EXPECT_EQ(popup->currentDeal()->_id, 1);
    EXPECT_EQ(shown(), popup);
    // Index 1 is deal 3, since the group runs 9.99, 4.99, 0.99.
    EXPECT_EQ(popup->getDealGroup()[1]->buy_count, 1);
}

TEST_F(InstantDealPopupTest, AnotherPagesSuccessPopupLeavesTheDealAlone) {
    InstantDealPopup* popup = prepare({{1, "0.99"}});
    popup->showInstantDeal();
    PurchaseCredit credit;
    // With a page other than 164 the same call must neither report a buy nor move the series on,
    // even though a deal is on screen.
    credit.pageId = 154;
    PurchaseSuccessPopup::show(credit)->menuCB2();
    advance(0.25);
    EXPECT_EQ(shown(), popup);
    EXPECT_EQ(reports(), std::vector<std::string>{"1 view"});
}

}  // namespace
