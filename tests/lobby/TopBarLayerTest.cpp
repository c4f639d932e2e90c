/*
 * Checks the top bar in its lobby and machine forms: layout, grand wheel, deal countdown, store
 * button, piggy button and bonus label. The topbar functions are tested with plain numbers, while
 * the fixture puts a real bar on a layer of a running scene, because the bar opens pages on its
 * parent and its timers need time to pass. The bar takes its settings from the saved record,
 * ServerData and userDataInfo, so a test that depends on the layout sets them before creating the
 * bar.
 */
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/TopBarLayer.h"
#include "lobby/TopBarRules.h"
#include "store/BuyPages.h"
#include "store/ZXKDeal.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class TopBarLayerTest : public testing_support::LobbySceneTest {
  protected:
    void TearDown() override {
        // The deal object is a singleton and would carry its state into the next test. It goes
        // before the base class takes down what it set up.
        ZXKDeal::destroyInstance();
        LobbySceneTest::TearDown();
    }
    // A bar on a running scene's layer, as its owners hold it.
    TopBarLayer* barOn(bool inLobby) {
        engine::Scene* scene = runScene();
        frame();
        // parent follows the newest bar, so after a second call it no longer leads to the first
        // one.
        parent = engine::Layer::create();
        scene->addChild(parent);
        TopBarLayer* bar = TopBarLayer::create(inLobby);
        parent->addChild(bar, 2);
        return bar;
    }
    // Positions are checked as fractions of this width, which keeps the expected numbers free of
    // the screen size.
    float W(TopBarLayer* bar) const { return bar->calculationSize.width; }
    engine::Node* parent = nullptr;
};

TEST(TopBarRules, TheBuyPageTable) {
    struct Case {
        int64_t buyPage;
        bool buyer;
        int page;
    };
    // Value 2 depends on the buyer flag: 156 without it, 154 with it. Values 7 and 0 have no page
    // of their own and fall back to 154.
    const Case cases[] = {{2, false, 156}, {2, true, 154}, {3, false, 157}, {4, true, 155},
                          {7, false, 154}, {0, true, 154}};
    for (const Case& c : cases) EXPECT_EQ(topbar::storePage(c.buyPage, c.buyer), c.page) << c.buyPage;
}

TEST(TopBarRules, GrandWheelFillerAndReset) {
    // One of three gives about 33.33, where integer division would give 0. A target of 0 gives 0
    // percent instead of dividing by zero.
    EXPECT_FLOAT_EQ(topbar::fillerPercent(1, 3), 100.0f / 3.0f) << "in floating point";
    EXPECT_FLOAT_EQ(topbar::fillerPercent(5, 0), 0.0f);
    // Zero passes through and stands for no wheel. A target of 500 is raised to 1000, while 2000
    // is kept as it is.
    EXPECT_EQ(topbar::resetTarget(0), 0);
    EXPECT_EQ(topbar::resetTarget(500), 1000);
    EXPECT_EQ(topbar::resetTarget(2000), 2000);
}

TEST_F(TopBarLayerTest, TheLobbyLayoutWithAndWithoutTheSocialLogin) {
    for (bool social : {true, false}) {
        // Set before barOn, because the flag decides at creation whether the lobby bar gets a
        // piggy button and which position fractions it uses.
        ServerData::getInstance()->isFacebookLogin = social;
        TopBarLayer* bar = barOn(true);
        EXPECT_EQ(bar->leftButton->getTag(), VIP_BUTTON_TAG);
        EXPECT_EQ(bar->grandWheelButton, nullptr);
        EXPECT_EQ(bar->piggyButton != nullptr, !social);
        EXPECT_FLOAT_EQ(bar->settingsButton->getPositionX(), (social ? 0.95f : 0.96f) * W(bar));
        EXPECT_FLOAT_EQ(bar->levelBox->getPositionX(), (social ? 0.79f : 0.76f) * W(bar));
        EXPECT_EQ(bar->getTag(), TOP_BAR_TAG);
    }
}

TEST_F(TopBarLayerTest, TheMachineLayoutHasTheBackButtonAndTheGrandWheelWhileItsTargetStands) {
    QMUserDefault* record = QMUserDefault::getInstance();
    // No target is stored yet, so this bar comes without the wheel. The second bar is made after
    // the target is saved, and its settings button moves from 0.95 to 0.96 of the width.
    TopBarLayer* plain = barOn(false);
    EXPECT_EQ(plain->leftButton->getTag(), LOBBY_BUTTON_TAG);
    EXPECT_EQ(plain->grandWheelButton, nullptr);
    EXPECT_NE(plain->piggyButton, nullptr);
    EXPECT_FLOAT_EQ(plain->settingsButton->getPositionX(), 0.95f * W(plain));
    EXPECT_FLOAT_EQ(plain->coinBox->getPositionX(), 0.24f * W(plain));

    record->setIntegerForKey("grand_wheel_spin_to_make", 1000);
    record->setIntegerForKey("grand_wheel_spin_count", 250);
    TopBarLayer* bar = barOn(false);
    ASSERT_NE(bar->grandWheelButton, nullptr);
    EXPECT_EQ(bar->grandWheelButton->getTag(), GRAND_WHEEL_BUTTON_TAG);
    auto* filler = dynamic_cast<engine::ProgressTimer*>(bar->grandWheelButton->getChildByTag(GRAND_WHEEL_FILLER_TAG));
    ASSERT_NE(filler, nullptr);
    // 250 spins of 1000 fill a quarter.
    EXPECT_FLOAT_EQ(filler->getPercentage(), 25.0f);
    EXPECT_FLOAT_EQ(bar->settingsButton->getPositionX(), 0.96f * W(bar));
    EXPECT_EQ(bar->grandWheelButton->getParent(), bar->menu);
}

TEST_F(TopBarLayerTest, ResetGrandWheelByTheServersTarget) {
    QMUserDefault* record = QMUserDefault::getInstance();
    struct Case {
        int server;
        bool kept;
        int stored;
    };
    const Case cases[] = {{0, false, 0}, {500, true, 1000}, {2000, true, 2000}};
    for (const Case& c : cases) {
        // Written again on each pass because resetGrandWheel changes them, and a bar made without
        // a stored target would have no wheel to reset.
        record->setIntegerForKey("grand_wheel_spin_to_make", 1000);
        record->setIntegerForKey("grand_wheel_spin_count", 400);
        TopBarLayer* bar = barOn(false);
        ASSERT_NE(bar->grandWheelButton, nullptr);
        // Changed after the bar exists, so the wheel is first built from the stored 1000 and then
        // reset to the server's value.
        ServerData::getInstance()->setserver_inner_wheel_control(c.server);
        ServerData::getInstance()->clearSentCallsForTest();
        bar->resetGrandWheel();
        EXPECT_EQ(bar->grandWheelButton != nullptr, c.kept) << c.server;
        EXPECT_EQ(record->getIntegerForKey("grand_wheel_spin_to_make"), c.stored);
        // A dropped wheel keeps its count; a new target starts again.
        EXPECT_EQ(record->getIntegerForKey("grand_wheel_spin_count"), c.kept ? 0 : 400);
        // The new target is mirrored here and sent once, also when it is 0 and the wheel goes
        // away.
        const engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
        EXPECT_EQ(custom.at("grand_wheel_spin_to_make").asInt(), c.stored);
        EXPECT_EQ(serverCalls("updateCustomDataOnServer"), 1);
        if (c.kept) {
            auto* filler = dynamic_cast<engine::ProgressTimer*>(
                bar->grandWheelButton->getChildByTag(GRAND_WHEEL_FILLER_TAG));
            EXPECT_FLOAT_EQ(filler->getPercentage(), 0);
        }
    }
}

TEST_F(TopBarLayerTest, TheDealCountdownStopsItselfWhenTheDealEnds) {
    TopBarLayer* bar = barOn(true);
    EXPECT_FALSE(bar->dealButton->isVisible());
    // The place of the buy button while no deal shows; it has to be back there once the deal ends.
    float fullX = bar->buyButton->getPositionX();
    // A reference, so the assignments below change the remaining time that the bar reads. The test
    // lowers it by hand.
    int64_t& left = userDataInfo::getInstance()->deal_remaining_seconds;
    // 754 seconds are 12 minutes (720) and 34 seconds.
    left = 754;
    bar->scheduleDealTimer();
    EXPECT_TRUE(bar->isDealTimerRunning());
    EXPECT_TRUE(bar->dealButton->isVisible());
    EXPECT_EQ(bar->dealLabel->getString(), "12:34");
    left = 753;
    // Slightly over a second, enough for the timer to fire and redraw the label.
    advance(1.05);
    EXPECT_EQ(bar->dealLabel->getString(), "12:33");
    left = 0;
    advance(1.05);
    EXPECT_FALSE(bar->isDealTimerRunning());
    EXPECT_FALSE(bar->dealButton->isVisible());
    EXPECT_FLOAT_EQ(bar->buyButton->getPositionX(), fullX);
}

TEST_F(TopBarLayerTest, TheBuyButtonOpensItsStorePageOnce) {
    ServerData::getInstance()->setserver_buy_page(2);
    TopBarLayer* bar = barOn(true);
    bar->menuCloseCallback(bar->buyButton);
    // The page is added to the bar's parent, not to the bar itself.
    auto* page = dynamic_cast<BuyPages*>(parent->getChildByTag(BUY_PAGE_TAG));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("buybuttonclickcount"), 1);
    EXPECT_TRUE(app->getshowingScreen());
    bar->menuCloseCallback(bar->buyButton);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("buybuttonclickcount"), 1)
        << "ignored while the page shows";
}

TEST_F(TopBarLayerTest, PiggySequences) {
    TopBarLayer* bar = barOn(false);
    ASSERT_NE(bar->piggyButton, nullptr);
    struct Case {
        const char* name;
        bool enabledAfter;
    };
    // The rows share one button, so each starts from the state the row before left. piggy_enable
    // has to turn it back on after piggy_save, while the last two names meet an enabled button and
    // must leave it so.
    const Case cases[] = {{"piggy_disable", false}, {"piggy_save", false}, {"piggy_enable", true},
                          {"piggy_full", true},     {"other", true},       {"", true}};
    for (const Case& c : cases) {
        bar->piggyPlaySequence(c.name);
        EXPECT_EQ(bar->piggyButton->isEnabled(), c.enabledAfter) << c.name;
    }
}

TEST_F(TopBarLayerTest, ASecondBonusLabelReplacesTheFirst) {
    TopBarLayer* bar = barOn(true);
    bar->addSurpiseBonusCoinsLbl(500);
    engine::Node* first = bar->coinBox->getChildByTag(3);
    ASSERT_NE(first, nullptr);
    // Keeps the first label alive after it is taken off the box, so its parent can be read. It
    // also stops the second label from getting the same address, which would spoil the comparison.
    first->retain();
    // The first label is still on its way, so the second one interrupts a running animation.
    advance(0.3);
    bar->addSurpiseBonusCoinsLbl(2000);
    engine::Node* second = bar->coinBox->getChildByTag(3);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(second)->getString(), "+2,000");
    first->release();
    advance(1.1);
    EXPECT_EQ(bar->coinBox->getChildByTag(3), nullptr) << "it rises and goes";
    // The icon must end at the scale the bar stored, even though the first animation was cut
    // short.
    EXPECT_FLOAT_EQ(bar->coinIcon->getScale(), bar->coinIconScale);
}

}  // namespace
