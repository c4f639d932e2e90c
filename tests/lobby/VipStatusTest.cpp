/*
 * Checks how VIP points become a tier, a text line, a bar percentage and a pair of badges, and
 * that the popup shows this and closes. The table calls VipStatus directly with points on both
 * sides of the tier edges. The fixture test stores 2000 points, opens the popup and expects the
 * bar value the table has for them.
 */
#include "lobby/VipStatus.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

class VipPopUp : public testing_support::PopUpsTestBase {};

}  // namespace

TEST(VipStatus, TiersBarsAndBadgesAtTheirEdges) {
    struct Case {
        int64_t points;
        int tier;
        const char* line;
        float bar;
        int left, right;
    };
    // The bar is the points over the start of the next tier, not the progress inside the current
    // one: 2000 of 6000 is 33.333 and 6000 of 15000 is 40. It therefore drops when a tier is
    // entered. The last tier has no next one, so its bar stays at 100 and its badges stay at 5 and
    // 6.
    const Case cases[] = {
        {0, 0, "Bronze Member - 0 Points ", 0, 0, 1},
        {1999, 0, "Bronze Member - 1,999 Points ", 99.95f, 0, 1},
        {2000, 1, "Silver Member - 2,000 Points ", 33.333f, 1, 2},
        {5999, 1, "Silver Member - 5,999 Points ", 99.983f, 1, 2},
        {6000, 2, "Gold Member - 6,000 Points ", 40, 2, 3},
        {15000, 3, "Sapphire Member - 15,000 Points ", 15, 3, 4},
        {100000, 4, "Emerald Member - 100,000 Points ", 20, 4, 5},
        {999999, 5, "Ruby Member - 999,999 Points ", 99.9999f, 5, 6},
        {1000000, 6, "Diamond Member - 1,000,000 Points ", 100, 5, 6},
        {50000000, 6, "Diamond Member - 50,000,000 Points ", 100, 5, 6},
    };
    for (const Case& c : cases) {
        VipStatus status = VipStatus::of(c.points);
        EXPECT_EQ(status.tier, c.tier) << c.points;
        EXPECT_EQ(VipStatus::tierOf(c.points), c.tier) << c.points;
        EXPECT_EQ(status.tierLine, c.line);
        EXPECT_NEAR(status.barPercent, c.bar, 0.001) << c.points;
        EXPECT_EQ(status.leftBadge, c.left) << c.points;
        EXPECT_EQ(status.rightBadge, c.right) << c.points;
    }
}

TEST_F(VipPopUp, OpensOnTheSceneAndItsCloseTakesItAwayAfterTheAnimation) {
    runLobby();
    // Stored before the popup is set up, so that the popup is built with these points.
    QMUserDefault::getInstance()->setIntegerForKey("vip", 2000);
    app->setshowingScreen(true);
    popUps()->setUpVipPopUp();
    engine::Node* popup = onScene(LOBBY_PAGE_TAG);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    ASSERT_NE(popup->getChildByTag(VIP_PANEL_TAG), nullptr);
    engine::ui::LoadingBar* bar = nullptr;
    // A std::function because the lambda calls itself by name. The walk doesn't stop at a match,
    // so the last loading bar found is kept.
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        if (auto* found = dynamic_cast<engine::ui::LoadingBar*>(node)) bar = found;
        for (engine::Node* child : node->getChildren()) find(child);
    };
    find(popup);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->getPercent(), 33.333f, 0.001);
    ASSERT_TRUE(press(popup, CLOSE_BUTTON_TAG));
    // Still inside the closing animation, so the popup must be there. The next step brings the
    // total to 0.25 seconds, when it must be gone.
    advance(0.1);
    EXPECT_NE(onScene(LOBBY_PAGE_TAG), nullptr);
    advance(0.15);
    EXPECT_EQ(onScene(LOBBY_PAGE_TAG), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
}
