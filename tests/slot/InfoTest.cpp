/*
 * Checks the pay table layer in its two layouts: machine 2020 stacks its pages in a scroll view,
 * machine 2028 turns them in a page view with arrows. The base fixture declares the shared button
 * pictures and creates the application, whose machinePath decides where downloaded pages are
 * looked up, before an Info exists. Tests of the stacked layout first put textures in the cache
 * through loadPage, since that layout shows what is cached; the paged layout needs only declared
 * pictures. Results are read from the node tree, the texture cache and the recorded audio calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/AssetCatalog.h"
#include "engine/AudioEngine.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "slot/Info.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;

class InfoTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetCatalog* assets = engine::AssetCatalog::getInstance();
        // The sizes matter to later checks: the 60 by 60 close button gives the half size of 30
        // used in the position test.
        assets->declareImage("paytable_Common/paytable_bg.png", Size(1024, 768));
        assets->declareImage("close_btn.png", Size(60, 60));
        assets->declareImage("paytable_Common/backtogame.png", Size(200, 80));
        assets->declareImage("paytable_Common/left.png", Size(80, 70));
        assets->declareImage("paytable_Common/left_disabled.png", Size(80, 70));
        assets->declareFile("sounds/btn_click.mp3");
        app = new GameApplication();
    }
    void TearDown() override {
        // The application goes before the base fixture tears down, the reverse of the order in
        // SetUp.
        delete app;
        EngineTest::TearDown();
    }

    static std::string page(const std::string& folder, int n) {
        return engine::StringFormat::format("%s/paytable_%d.png", folder.c_str(), n);
    }
    // A page as the machine loads it: declared and in the texture cache.
    static engine::Texture2D* loadPage(const std::string& path, float height) {
        // Declaring alone is not enough for the stacked layout; addImage also puts the texture in
        // the cache, where the layer looks for it. The width is fixed, so tests tell pages apart
        // by height.
        engine::AssetCatalog::getInstance()->declareImage(path, Size(900, height));
        return engine::TextureCache::getInstance()->addImage(path);
    }
    // Returns the heights of the stacked pages in child order. A child that is a PageView is
    // skipped even if it passes the ScrollView cast, so only the stacked layout contributes
    // heights.
    static std::vector<float> pageHeights(Info* info) {
        std::vector<float> heights;
        for (engine::Node* child : info->getChildren()) {
            auto* scroll = dynamic_cast<engine::ui::ScrollView*>(child);
            if (!scroll || dynamic_cast<engine::ui::PageView*>(child)) continue;
            for (engine::Node* sprite : scroll->getChildren())
                heights.push_back(sprite->getContentSize().height);
        }
        return heights;
    }
    // Looks through the whole recorded call list, so true means the click was played at some point
    // since the list was last empty, not necessarily by the latest action.
    static bool clickPlayed() {
        for (const engine::AudioCall& call : engine::AudioEngine::calls())
            if (call.op == "playEffect" && call.path == "sounds/btn_click.mp3") return true;
        return false;
    }
    static engine::Node* tagged(int tag) {
        return engine::Screen::findIf([tag](engine::Node* n) { return n->getTag() == tag; });
    }
    // Puts the layer in a running scene and runs a frame, which the tests that tap on the screen
    // need. Tests that only inspect the node tree call Info::create directly.
    Info* show(int machineCode) {
        engine::Scene* scene = runScene();
        Info* info = Info::create(machineCode);
        scene->addChild(info, 100);
        frame();
        return info;
    }

    GameApplication* app = nullptr;
};

TEST_F(InfoTest, IsADarkLayerOverTheScreen) {
    Info* info = Info::create(2020);
    ASSERT_NE(info, nullptr);
    // Alpha 220 of 255 is about 86 percent opaque, so the screen beneath stays faintly visible.
    EXPECT_EQ(info->getColor4B().a, 220);
    EXPECT_EQ(info->getColor4B().r, 0);
}

// Only pages whose textures the machine loaded show, the highest number lowest.
TEST_F(InfoTest, TheClassicLayoutStacksTheLoadedPages) {
    for (int n = 1; n <= 4; ++n) loadPage(page("ZXKCrystalSlot", n), float(100 * n));
    // Page 5 is declared but not added to the cache, so it must not appear among the heights
    // below.
    engine::AssetCatalog::getInstance()->declareImage(page("ZXKCrystalSlot", 5), Size(900, 500));
    Info* info = Info::create(2020);
    EXPECT_EQ(pageHeights(info), (std::vector<float>{400, 300, 200, 100}));

    engine::ui::ScrollView* scroll = nullptr;
    for (engine::Node* child : info->getChildren())
        if (auto* s = dynamic_cast<engine::ui::ScrollView*>(child)) scroll = s;
    ASSERT_NE(scroll, nullptr);
    std::vector<float> centres;
    for (engine::Node* sprite : scroll->getChildren()) centres.push_back(sprite->getPositionY());
    // Positions are centres measured from the bottom, without gaps: the 400 page sits at 200, the
    // 300 page at 400 + 150 = 550, the 200 page at 700 + 100 = 800 and the 100 page at 900 + 50 =
    // 950. The inner height is the sum, 1000.
    EXPECT_EQ(centres, (std::vector<float>{200, 550, 800, 950}));
    EXPECT_EQ(scroll->getInnerContainerSize().height, 1000);

    engine::Node* close = nullptr;
    for (engine::Node* child : info->getChildren())
        if (dynamic_cast<engine::Menu*>(child)) close = child->getChildByTag(Info::kCloseTag);
    ASSERT_NE(close, nullptr);
    // The position is the button's centre: its lower left corner lies at (931, 674) and half of
    // the 60 by 60 picture is added.
    EXPECT_EQ(close->getPosition(), engine::Vec2(931 + 30, 674 + 30));
}

TEST_F(InfoTest, PagesAreLookedUpUnderTheMachineRoot) {
    struct Row {
        int machineCode;
        const char* root;
        std::vector<std::string> loaded;
        std::vector<float> shown;
    };
    // Heights are given out in load order, 10 then 20, so the shown value tells which path was
    // used. In the second row page 1 is cached without the dl/ root and stays hidden, while page 2
    // under dl/ shows with 20.
    const Row rows[] = {
        {2020, "", {"ZXKCrystalSlot/paytable_1.png"}, {10}},
        {2020, "dl/", {"ZXKCrystalSlot/paytable_1.png", "dl/ZXKCrystalSlot/paytable_2.png"}, {20}},
        // Machine 2003 shows the pages of machine 2001, which ship with the app.
        {2003, "dl/", {"dl/ZXKXMultipliers/paytable_1.png", "ZXKQuintuple5x/paytable_2.png"}, {20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.machineCode);
        // Textures of the previous row would otherwise still be cached and could show up as extra
        // pages.
        engine::TextureCache::getInstance()->removeAllTextures();
        app->machinePath = row.root;
        float height = 10;
        for (const std::string& path : row.loaded) {
            loadPage(path, height);
            height += 10;
        }
        EXPECT_EQ(pageHeights(Info::create(row.machineCode)), row.shown);
    }
}

// The machine keeps its pages; the ones nothing keeps go with the layer.
TEST_F(InfoTest, CloseRemovesTheLayerPlaysTheClickAndDropsUnusedPages) {
    engine::Texture2D* kept = loadPage(page("ZXKCrystalSlot", 1), 100);
    // The extra reference plays the part of the machine holding its page; without it this page
    // would be dropped like the second one. The release at the end of the test balances it.
    kept->retain();
    loadPage(page("ZXKCrystalSlot", 2), 100);
    show(2020);
    EXPECT_TRUE(engine::Screen::tap(engine::Vec2(300, 300)));  // claimed by the layer
    EXPECT_FALSE(clickPlayed());

    engine::Node* close = tagged(Info::kCloseTag);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(engine::Screen::tapNode(close));
    frame();
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_TRUE(clickPlayed());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureForKey(page("ZXKCrystalSlot", 1)), kept);
    EXPECT_EQ(cache->getTextureForKey(page("ZXKCrystalSlot", 2)), nullptr);
    kept->release();
}

// Opens machine 2028 in a running scene with five declared pictures. Page 2 alone is larger, 720
// by 460 against 700 by 450, so a page view width of 720 shows that the size came from page 2.
class PagedInfoTest : public InfoTest {
  protected:
    void SetUp() override {
        InfoTest::SetUp();
        for (int n = 1; n <= 5; ++n) {
            engine::AssetCatalog::getInstance()->declareImage(
                page("ZXKPowerRespin", n), n == 2 ? Size(720, 460) : Size(700, 450));
        }
        info = show(2028);
    }
    // Calls the handler directly instead of tapping, so a disabled arrow can be pressed as well,
    // and then gives the page turn a second to finish.
    void press(engine::ui::Button* arrow) {
        info->menuCB(arrow);
        advance(1);
    }
    ssize_t current() const { return info->pageView->getCurrentPageIndex(); }

    Info* info = nullptr;
};

TEST_F(PagedInfoTest, FivePagesOfThePageTwoSizeWithArrowsBesideTheBackButton) {
    ASSERT_NE(info->pageView, nullptr);
    EXPECT_EQ(info->pageView->getPages().size(), 5u);
    EXPECT_EQ(info->pageView->getContentSize().width, 720);
    for (engine::ui::Layout* p : info->pageView->getPages()) EXPECT_EQ(p->getChildrenCount(), 1u);
    EXPECT_EQ(current(), 0);

    engine::Node* back = info->getChildByTag(Info::kCloseTag);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(info->leftArrow, nullptr);
    EXPECT_EQ(info->leftArrow->getTag(), Info::kLeftArrowTag);
    EXPECT_EQ(info->rightArrow->getTag(), Info::kRightArrowTag);
    // The arrows touch the back button with neither gap nor overlap: the left arrow's right edge
    // is the button's left edge, and the right arrow mirrors this.
    EXPECT_FLOAT_EQ(info->leftArrow->getBoundingBox().getMaxX(), back->getBoundingBox().getMinX());
    EXPECT_FLOAT_EQ(info->rightArrow->getBoundingBox().getMinX(), back->getBoundingBox().getMaxX());
    EXPECT_LT(info->rightArrow->getScaleX(), 0);  // the left picture, flipped
    EXPECT_FALSE(info->leftArrow->isEnabled());
    EXPECT_TRUE(info->rightArrow->isEnabled());
}

TEST_F(PagedInfoTest, ArrowsTurnThePagesAndStopAtTheEnds) {
    // The first turn goes through a tap on the screen, which shows that the arrow is wired to its
    // handler; the later ones use press.
    EXPECT_TRUE(engine::Screen::tapNode(info->rightArrow));
    advance(1);
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(info->leftArrow->isEnabled());
    EXPECT_TRUE(info->rightArrow->isEnabled());

    press(info->rightArrow);
    press(info->rightArrow);
    press(info->rightArrow);
    EXPECT_EQ(current(), 4);
    EXPECT_FALSE(info->rightArrow->isEnabled());
    // On the last page the right arrow leaves the page where it is.
    press(info->rightArrow);
    EXPECT_EQ(current(), 4);
    EXPECT_FALSE(info->rightArrow->isEnabled());
    EXPECT_TRUE(info->leftArrow->isEnabled());

    for (int i = 0; i < 4; ++i) press(info->leftArrow);
    EXPECT_EQ(current(), 0);
    EXPECT_FALSE(info->leftArrow->isEnabled());
    EXPECT_TRUE(info->rightArrow->isEnabled());
    press(info->leftArrow);
    EXPECT_EQ(current(), 0);
}

TEST_F(PagedInfoTest, ASinglePageKeepsTheLeftArrowOffAndTheRightOne) {
    while (info->pageView->getPages().size() > 1) info->pageView->removePageAtIndex(1);
    // With one page left, index 0 is both first and last. The arrow update treats it as the first
    // page, so the left arrow goes off and the right one stays on.
    info->pageView->setCurrentPageIndex(0);
    info->enableDisableArrowButton();
    EXPECT_FALSE(info->leftArrow->isEnabled());
    EXPECT_TRUE(info->rightArrow->isEnabled());
}

TEST_F(PagedInfoTest, TheBackButtonClosesWithTheClick) {
    // The back button carries the same tag as the close button of the stacked layout.
    EXPECT_TRUE(engine::Screen::tapNode(info->getChildByTag(Info::kCloseTag)));
    frame();
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_TRUE(clickPlayed());
}

TEST_F(InfoTest, MissingPagePicturesLeaveEmptyPages) {
    // This runs on the plain fixture, where no page picture for machine 2028 is declared. The five
    // pages are still built, but each is left without its sprite.
    Info* info = Info::create(2028);
    ASSERT_NE(info->pageView, nullptr);
    EXPECT_EQ(info->pageView->getPages().size(), 5u);
    for (engine::ui::Layout* p : info->pageView->getPages()) EXPECT_EQ(p->getChildrenCount(), 0u);
}

}  // namespace
