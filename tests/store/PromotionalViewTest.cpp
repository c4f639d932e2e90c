/*
 * Shows one promotion over a running scene, follows its link and checks what opens, what stays
 * closed and what becomes of the popup queue. show() builds a model with its picture already set
 * and queues 2601 behind it; follow() then presses the action button. INTERNAL links lead to lobby
 * features, deals or machines, and EXTERNAL ones to the browser. The app flags, the sent calls and
 * the singletons outlive a lobby, so the loops reset what the next case reads.
 */
#include "store/PromotionalView.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AssetCatalog.h"
#include "engine/JsonTree.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "lobby/CustomButton.h"
#include "lobby/LobbyBottomBarTags.h"
#include "server/InstantDealVar.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/ZXKDeal.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class PromotionalViewTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        // The popups' art stands in.
        engine::AssetCatalog::getInstance()->setActive(false);
    }
    void TearDown() override {
        // Both deal popups are singletons that would carry their deal into the next test. They are
        // dropped before the base fixture is torn down.
        InstantDealPopup::destroyInstance();
        ZXKDeal::destroyInstance();
        LobbySceneTest::TearDown();
    }
    static PromotionalHandler* handler() { return PromotionalHandler::getInstance(); }
    // A promotion with its picture in, shown over the running scene as the queue shows it.
    PromotionalView* show(const std::string& linkType, const std::string& url,
                          int templateType = 1) {
        engine::JsonTree tree = engine::JsonTree::parse(
            "{\"_id\": 9, \"template_type\": " + std::to_string(templateType) +
            ", \"link_type\": \"" + linkType + "\", \"promotion_url\": \"" + url + "\"}");
        handler()->createAndAddPromotionalObject(tree.root());
        PromotionalModel* model = handler()->getPromotions().back();
        // Texture and flag are set by hand, which skips the disk and network path that
        // PromotionalHandlerTest covers.
        model->setImageTexture(engine::TextureCache::getInstance()->addImage("promotion.png"));
        model->setPromotionalImageAvailable(true);
        // The index points at the record just added, so this promotion is shown even when the
        // handler already holds others.
        handler()->setCurrentPromotionObjIndex(int(handler()->getPromotions().size()) - 1);
        // 2601 is the probe: if it appears on the lobby, the queue has gone on; if it only stays
        // in the queue, the queue is being held.
        PopUps::getInstance()->popupQueue = {PromotionalHandler::kPopupTag, 2601};
        handler()->showPromotionalImage(director()->getRunningScene());
        return view();
    }
    // Gives null when no child has the tag or the child is of another type, so tests use it both
    // for "shown" and for "closed".
    PromotionalView* view() const {
        return dynamic_cast<PromotionalView*>(
            director()->getRunningScene()->getChildByTag(PromotionalHandler::kPopupTag));
    }
    // The result says only that the item was found and activated, not that the press had an
    // effect.
    static bool pressIn(engine::Node* node, int tag) {
        engine::MenuItem* item = node ? findItem(node, tag) : nullptr;
        if (item) item->activate();
        return item != nullptr;
    }
    bool follow() {
        PromotionalView* shown = view();
        engine::MenuItem* action = shown ? findItem(shown, PromotionalView::kActionTag) : nullptr;
        if (!action) return false;
        // Activating the item can take the view off the scene, so neither pointer is used after
        // this.
        action->activate();
        return true;
    }
    void addMachineButton(Lobby* lobby, int code, bool locked = false) {
        // A machine button is registered twice: as a child of the list, tagged with its code, and
        // as an entry in machineButtons. The second is looked up by that tag, so the child has to
        // be added first.
        lobby->machineList->addChild(CustomButton::create(code, 0, locked), 0, code);
        lobby->machineButtons.push_back(
            dynamic_cast<CustomButton*>(lobby->machineList->getChildByTag(code)));
    }
    int visits() const {
        int n = 0;
        // Counterpart of views() in PromotionalHandlerTest: the same server call, but with "0" as
        // last argument, which marks a followed link.
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            n += call.name == "updatePromotionalAdsViewOrVisitCount" && call.args.back() == "0";
        return n;
    }
    const std::vector<std::string>& openedUrls() const {
        return engine::Application::getInstance()->openedUrls();
    }
};

}  // namespace

// A feature link opens the feature as its own button would and leaves it on screen: nothing
// more from the queue goes over it, and its close lets the queue go on.
TEST_F(PromotionalViewTest, EachLobbyWordOpensItsFeatureAndHoldsTheQueue) {
    struct Case {
        const char* word;
        int featureTag;
    };
    const Case cases[] = {
        {"piggy", PIGGY_BANK_LAYER_TAG},       {"megabonus", MEGA_BONUS_LAYER_TAG},
        {"buyerwheel", BUYER_WHEEL_LAYER_TAG}, {"challenges", 2616},
        {"lotto", MEGA_LOTTO_LAYER_TAG},
    };
    for (const Case& c : cases) {
        Lobby* lobby = builtLobby();
        // These flags live on the app and not on the lobby, so a new lobby does not clear what the
        // previous word left set.
        app->setshowingScreen(false);
        app->promotionOpenedFeature = false;
        // Any 2601 layer already on the lobby is removed, so the check after the link tells
        // whether the link itself let the queue go on.
        lobby->removeChildByTag(2601);
        ASSERT_NE(show("INTERNAL", c.word), nullptr) << c.word;
        ASSERT_TRUE(follow()) << c.word;
        EXPECT_NE(lobby->getChildByTag(c.featureTag), nullptr) << c.word;
        EXPECT_EQ(view(), nullptr) << c.word;
        EXPECT_TRUE(app->promotionOpenedFeature) << c.word;
        EXPECT_TRUE(app->getshowingScreen()) << c.word;
        // The promotion's own tag is gone and 2601 still waits, since the opened feature now holds
        // the screen.
        EXPECT_EQ(PopUps::getInstance()->popupQueue, (std::vector<int>{2601})) << c.word;
        EXPECT_EQ(lobby->getChildByTag(2601), nullptr) << c.word;
        EXPECT_EQ(visits(), 1) << c.word;
        // Sent calls pile up on the server singleton; without clearing them the second word would
        // count two visits instead of one.
        ServerData::getInstance()->clearSentCallsForTest();
        PromotionalHandler::destroyInstance();
    }
}

TEST_F(PromotionalViewTest, AMachineCodeOpensItsMachineWhenItsButtonIsListed) {
    struct Case {
        const char* url;
        bool listed, locked, opens;
    };
    // A locked button opens its machine as well, but a code without a listed button does not. 2029
    // stays shut even when listed, and a word that is no code opens nothing although 2002 is
    // listed. The view closes in every one of these cases.
    const Case cases[] = {
        {"2002", true, false, true},       {"2002", true, true, true},
        {"2002", false, false, false},     {"2029", true, false, false},
        {"nomachine", true, false, false},
    };
    for (const Case& c : cases) {
        Lobby* lobby = builtLobby();
        app->machineOpened = false;
        // atoi() gives 0 for "nomachine", so that case lists the 2002 button: a machine is on
        // offer, and the link still must not open it.
        if (c.listed) addMachineButton(lobby, std::atoi(c.url) == 2029 ? 2029 : 2002, c.locked);
        ASSERT_NE(show("INTERNAL", c.url), nullptr) << c.url;
        ASSERT_TRUE(follow()) << c.url;
        EXPECT_EQ(app->machineOpened, c.opens) << c.url << c.listed;
        EXPECT_EQ(view(), nullptr) << c.url;
        PromotionalHandler::destroyInstance();
    }
}

// The machine a link opens takes the screen: no promotion is put on the lobby it leaves.
TEST_F(PromotionalViewTest, AMachineLinkPutsNoFurtherPromotionOnTheLobbyItLeaves) {
    Lobby* lobby = builtLobby();
    app->machineOpened = false;
    addMachineButton(lobby, 2002);
    ASSERT_NE(show("INTERNAL", "2002"), nullptr);
    // This second promotion is complete, picture included, so the handler could show it next. Its
    // view count staying at 0 therefore tells that the machine link stopped the sequence and not
    // that a picture was lacking.
    engine::JsonTree next = engine::JsonTree::parse(
        R"({"_id": 8, "template_type": 1, "link_type": "EXTERNAL", "promotion_url": "https://a.b/"})");
    handler()->createAndAddPromotionalObject(next.root());
    PromotionalModel* waiting = handler()->getPromotions().back();
    waiting->setImageTexture(engine::TextureCache::getInstance()->addImage("promotion.png"));
    waiting->setPromotionalImageAvailable(true);
    ASSERT_TRUE(follow());
    frame();
    ASSERT_TRUE(app->machineOpened);
    EXPECT_EQ(runningLobby(), nullptr);
    // The flag has to be down once the machine is open, or the promotion would go on holding the
    // screen after its lobby is gone.
    EXPECT_FALSE(app->getshowingScreen()) << "the machine's spin is not held by a promotion";
    EXPECT_EQ(waiting->getViewCount(), 0);
}

// Only the drawn machine's button is listed: any other draw would open nothing.
TEST_F(PromotionalViewTest, HotAndFeelingLuckyDrawAMachineOfTheHotList) {
    for (const char* url : {"hot", "feelinglucky"}) {
        Lobby* lobby = builtLobby();
        app->machineOpened = false;
        lobby->hotMachines = {2001, 2002, 2013};
        // The generator is seeded and then copied, so the test can make the coming draw in advance
        // without using it up. Nothing between here and follow() may draw from the real generator,
        // or the two would part.
        engine::Random::seed(7);
        std::mt19937 copy = engine::Random::engine();
        // Repeats the expected draw: a number from 0 to 2147483647, reduced modulo the list's
        // size, picks the entry. A draw of 7 would give 7 % 3 = 1, which is machine 2002. A change
        // of range or of the number of draws in the handler would break this match.
        const int drawn = int(
            lobby
                ->hotMachines[size_t(std::uniform_int_distribution<int>(0, 2147483647)(copy) % 3)]);
        addMachineButton(lobby, drawn);
        ASSERT_NE(show("INTERNAL", url), nullptr);
        ASSERT_TRUE(follow());
        EXPECT_TRUE(app->machineOpened) << url;
        // The drawn machine id is back at 0 after the link, so a later link cannot pick up an old
        // draw.
        EXPECT_EQ(handler()->getMachineIDFromInternal(), 0) << url;
        PromotionalHandler::destroyInstance();
    }
}

TEST_F(PromotionalViewTest, HotWithAnEmptyListOpensNothing) {
    Lobby* lobby = builtLobby();
    // With no entries there is no valid index and no size to take a remainder by. The link then
    // only closes, and the machine id stays 0.
    lobby->hotMachines.clear();
    app->machineOpened = false;
    ASSERT_NE(show("INTERNAL", "hot"), nullptr);
    ASSERT_TRUE(follow());
    EXPECT_FALSE(app->machineOpened);
    EXPECT_EQ(handler()->getMachineIDFromInternal(), 0);
}

TEST_F(PromotionalViewTest, SpecialDealOpensTheTimedDealWhileOneRuns) {
    for (bool running : {true, false}) {
        builtLobby();
        // The remaining seconds decide the case: at 600 the deal opens over the scene, at 0
        // nothing opens and the showing flag ends up cleared.
        userDataInfo::getInstance()->deal_remaining_seconds = running ? 600 : 0;
        ZXKDeal::getInstance()->setDealData(0);
        app->promotionOpenedFeature = false;
        ASSERT_NE(show("INTERNAL", "specialdeal"), nullptr);
        ASSERT_TRUE(follow());
        engine::Node* deal = director()->getRunningScene()->getChildByTag(POPUP_DEAL);
        EXPECT_EQ(deal != nullptr, running) << running;
        if (running) {
            EXPECT_EQ(deal->getLocalZOrder(), 400);
            EXPECT_TRUE(app->getshowingScreen());
            EXPECT_EQ(PopUps::getInstance()->popupQueue, (std::vector<int>{2601}));
            // Clears the probe before the close, so that finding 2601 afterwards proves the close
            // reopened the queue.
            runningLobby()->removeChildByTag(2601);
            // The deal's close lets the queue go on.
            ASSERT_TRUE(pressIn(ZXKDeal::getInstance()->dealPanel, ZXKDeal::CLOSE_BUTTON_TAG));
            EXPECT_FALSE(app->promotionOpenedFeature);
            EXPECT_NE(runningLobby()->getChildByTag(2601), nullptr);
        } else {
            EXPECT_FALSE(app->getshowingScreen());
        }
        PromotionalHandler::destroyInstance();
        // The deal singleton is rebuilt for the next pass, which has no time left and must not see
        // the panel of this one.
        ZXKDeal::destroyInstance();
    }
}

// The instant deal whose turn it is comes first, while its picture is in; else the timed deal.
TEST_F(PromotionalViewTest, SpecialDealOpensTheCurrentInstantDealWithItsPicture) {
    for (bool picture : {true, false}) {
        Lobby* lobby = builtLobby();
        app->DeviceClassCode = 8000;
        // The timed deal is running in both passes. It must stay hidden when the instant deal has
        // its picture, and take over when the picture is missing.
        userDataInfo::getInstance()->deal_remaining_seconds = 600;
        ZXKDeal::getInstance()->setDealData(0);
        ServerData::getInstance()->instantDeals.push_back(
            std::make_unique<InstantDealVar>(engine::JsonTree::parse(
                R"({"_id": 31, "template_type": 0, "product_id": "4.99", "max_view_count": 3,)"
                R"( "max_buy_count": 1, "coins": 5000, "image_url": "https://img.invalid/31.png"})")
                                                 .root()));
        // The picture is written before the popup is created below, so the deal can have its
        // texture from the start.
        sprite_assets::writeFile(InstantDealPopup::picturePath(31),
                                 sprite_assets::pngOfSize(1200, 700));
        // Prepared anew for this list: the lobby's carousel made one already.
        InstantDealPopup::destroyInstance();
        InstantDealPopup* instant = InstantDealPopup::getInstance();
        ASSERT_NE(instant->currentDeal(), nullptr);
        // Only the texture is taken away; the deal remains the current one. This separates "no
        // picture" from "no deal".
        if (!picture) instant->currentDeal()->setTexture(nullptr);
        ASSERT_NE(show("INTERNAL", "specialdeal"), nullptr);
        ASSERT_TRUE(follow());
        engine::Node* timed = director()->getRunningScene()->getChildByTag(POPUP_DEAL);
        EXPECT_EQ(lobby->getChildByTag(InstantDealPopup::kPopupTag) != nullptr, picture);
        EXPECT_EQ(timed != nullptr, !picture) << picture;
        EXPECT_TRUE(app->getshowingScreen()) << picture;
        EXPECT_EQ(PopUps::getInstance()->popupQueue, (std::vector<int>{2601})) << picture;
        if (picture) {
            // The deal's close lets the queue go on.
            lobby->removeChildByTag(2601);
            ASSERT_TRUE(pressIn(instant, InstantDealPopup::kCloseTag));
            // The close takes some time, so the popup's removal and the next queue entry are
            // checked only after a quarter of a second has been run.
            advance(0.25);
            EXPECT_EQ(lobby->getChildByTag(InstantDealPopup::kPopupTag), nullptr);
            EXPECT_NE(lobby->getChildByTag(2601), nullptr);
        }
        PromotionalHandler::destroyInstance();
        InstantDealPopup::destroyInstance();
        ZXKDeal::destroyInstance();
        // The deal list and the remaining seconds sit in singletons that the calls above do not
        // reset; left alone, the second pass would hold two instant deals.
        ServerData::getInstance()->instantDeals.clear();
        userDataInfo::getInstance()->deal_remaining_seconds = 0;
    }
}

TEST_F(PromotionalViewTest, AnExternalLinkOpensOnlyAWebAddress) {
    struct Case {
        const char* url;
        bool opened;
    };
    // Only http and https addresses reach the browser. Other schemes could start an app, read a
    // file or run script, so they open nothing, and the promotion closes all the same.
    const Case cases[] = {
        {"https://example.com/offer", true},
        {"http://example.com/offer", true},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        builtLobby();
        // The list of opened addresses grows over the whole loop, so each case compares with the
        // size it had just before.
        const size_t before = openedUrls().size();
        ASSERT_NE(show("EXTERNAL", c.url), nullptr);
        ASSERT_TRUE(follow());
        EXPECT_EQ(openedUrls().size(), before + (c.opened ? 1 : 0)) << c.url;
        if (c.opened) {
            EXPECT_EQ(openedUrls().back(), c.url);
        }
        EXPECT_EQ(view(), nullptr) << c.url;
        PromotionalHandler::destroyInstance();
    }
}

// Template 2 has no action button: a tap on its picture follows the link.
TEST_F(PromotionalViewTest, ATemplateTwoPictureIsItsOwnButton) {
    builtLobby();
    PromotionalView* shown = show("EXTERNAL", "https://example.com/", 2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(findItem(shown, PromotionalView::kActionTag), nullptr);
    EXPECT_NE(findItem(shown, PromotionalView::kCloseTag), nullptr);
    frame();
    // Calls directly what a tap on the picture leads to. It has to open the address and report one
    // visit, as the action button does for template 1.
    shown->followLink();
    EXPECT_EQ(openedUrls().back(), "https://example.com/");
    EXPECT_EQ(visits(), 1);
}

TEST_F(PromotionalViewTest, AnInternalLinkOutsideTheLobbyOnlyCloses) {
    engine::Scene* scene = runScene();
    // The scene carries a machine layer and no lobby. "lotto" opens its feature from a lobby, so
    // here it shows that the same word merely closes the view.
    scene->addChild(engine::Layer::create(), 0, MACHINE_LAYER_TAG);
    ASSERT_NE(show("INTERNAL", "lotto"), nullptr);
    ASSERT_TRUE(follow());
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(app->promotionOpenedFeature);
    EXPECT_EQ(scene->getChildByTag(MEGA_LOTTO_LAYER_TAG), nullptr);
}
