/*
 * Checks the lobby's sliding carousel in two layers. The plain rules in the carousel namespace are
 * tested without a lobby: how the index moves, which buy image is used and when a hot machine may
 * be added. The fixture then builds real carousels and checks which slides the player's state
 * brings in, how pages turn with time and how a slide opens a machine. Player state is set before
 * a carousel is created, because creation already reads it.
 */
#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "lobby/CarouselRules.h"
#include "lobby/CustomButton.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/TopBarLayer.h"
#include "store/ZXKDeal.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class JXSlidingModuleTest : public testing_support::LobbySceneTest {
  protected:
    void TearDown() override {
        // The deal singleton is changed by a test here, so it is destroyed before the base tears
        // down, and the next test starts with a new one.
        ZXKDeal::destroyInstance();
        LobbySceneTest::TearDown();
    }
    std::vector<int> slideTags(JXSlidingModule* carousel) {
        std::vector<int> tags;
        // Each page is known by the tag of its first child. A page with no child gives -2, so it
        // shows up in the comparison instead of being skipped.
        for (engine::ui::Layout* page : carousel->pageView->getItems())
            tags.push_back(page->getChildren().empty() ? -2 : page->getChildren().front()->getTag());
        return tags;
    }
};

TEST(CarouselRules, ThreePagesRunThereAndBack) {
    CarouselPaging paging;
    paging.pageCount = 3;
    std::vector<int> indices;
    for (int tick = 0; tick < 6; ++tick) {
        carousel::step(paging);
        indices.push_back(paging.index);
    }
    // The index turns round at both ends without repeating them: after 2 comes 1, and after 0
    // comes 1.
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    paging.held = true;
    carousel::step(paging);
    EXPECT_EQ(paging.index, 2) << "held while the player scrolls";
}

TEST(CarouselRules, BuySlideAndSlideLimit) {
    EXPECT_STREQ(carousel::buySlideImage(4), "RotatingModule/buyPageSlide2.png");
    EXPECT_STREQ(carousel::buySlideImage(3), "RotatingModule/buyPageSlide1.png");
    EXPECT_FALSE(carousel::hotMachineSlideFits(5));
    EXPECT_TRUE(carousel::hotMachineSlideFits(4));
    // An empty list yields -1, the value for no machine.
    EXPECT_EQ(carousel::drawHotMachine({}, -1), -1);
    EXPECT_EQ(carousel::drawHotMachine({2007}, -1), 2007);
}

TEST_F(JXSlidingModuleTest, SlidesFollowThePlayersState) {
    userDataInfo::getInstance()->setpiggy_bank_max_coins("300");
    // A thirtieth of 300 is 10, so the piggy slide needs 30 coins. 29 leaves it out here, and 30
    // brings it in further down.
    userDataInfo::getInstance()->setpiggy_bank_coins("29");
    Lobby* lobby = builtLobby();
    JXSlidingModule* bare = JXSlidingModule::create(lobby);
    EXPECT_TRUE(slideTags(bare).empty()) << "29 of 300 is short of three thirtieths";
    lobby->hotMachines.clear();
    bare->addStartUpSlides();
    EXPECT_EQ(slideTags(bare), (std::vector<int>{BUY_BUTTON_TAG})) << "no hot machine without a list";

    userDataInfo::getInstance()->setpiggy_bank_coins("30");
    BonusTimer::getInstance()->setHaveLottoBonus(true);
    ZXKDeal::getInstance()->setCanSetDeal(true);
    userDataInfo::getInstance()->setis_free_deal_no_deal_active(true);
    // A hot machine is available this time, but five slides already stand, and hotMachineSlideFits
    // refuses at five.
    lobby->hotMachines = {2007};
    JXSlidingModule* full = JXSlidingModule::create(lobby);
    full->addStartUpSlides();
    EXPECT_EQ(slideTags(full), (std::vector<int>{MEGA_LOTTO_BUTTON_TAG, TOP_BAR_PIGGY_BUTTON_TAG,
                                                 DEAL_BUTTON_TAG, MEGA_BONUS_BUTTON_TAG, BUY_BUTTON_TAG}))
        << "five slides leave out the hot machine";
    EXPECT_TRUE(full->fortuneSlideAdded);
    EXPECT_EQ(full->paging.pageCount, 5);
}

TEST_F(JXSlidingModuleTest, PagesTurnEveryFourSeconds) {
    userDataInfo::getInstance()->setpiggy_bank_max_coins("300");
    Lobby* lobby = builtLobby();
    JXSlidingModule* carousel = JXSlidingModule::create(lobby);
    lobby->addChild(carousel);
    for (int i = 0; i < 3; ++i) carousel->addBuyPageSlideToPageView();
    // Called after the three slides are in, and before time runs.
    carousel->addTotalPageSize();
    std::vector<int> indices{carousel->paging.index};
    for (int tick = 0; tick < 4; ++tick) {
        advance(4.0);
        indices.push_back(carousel->paging.index);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(JXSlidingModuleTest, TheHotMachineSlideOpensItsMachine) {
    userDataInfo::getInstance()->setpiggy_bank_max_coins("300");
    Lobby* lobby = builtLobby();
    // The built lobby may already hold a 2001 button. One is added only if it is missing, to both
    // the list node and machineButtons, as a lobby's own button would be.
    if (!lobby->machineList->getChildByTag(2001)) {
        lobby->machineList->addChild(CustomButton::create(2001), 0, 2001);
        lobby->machineButtons.push_back(dynamic_cast<CustomButton*>(lobby->machineList->getChildByTag(2001)));
    }
    lobby->hotMachines = {2001};
    JXSlidingModule* carousel = JXSlidingModule::create(lobby);
    lobby->addChild(carousel);
    carousel->checkAndAddHotMachineSlideToPageView();
    ASSERT_EQ(carousel->pageView->getItems().size(), 1u);
    EXPECT_EQ(carousel->hotMachineCode, 2001);
    auto* image =
        dynamic_cast<engine::ui::ImageView*>(carousel->pageView->getItems()[0]->getChildren().front());
    ASSERT_NE(image, nullptr);
    // Calls the slide's click listener directly with the image as sender. 2001 needs no download,
    // so the machine opens at once.
    image->getClickEventListener()(image);
    EXPECT_TRUE(app->machineOpened);
}

}  // namespace
