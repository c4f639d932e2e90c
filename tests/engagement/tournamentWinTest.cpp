/*
 * Shows the tournament popup in a running scene and checks its layout, its hold on touches, the
 * timing of its two suns and the way it closes. The images are declared with fixed sizes before
 * the popup is created, because the expected positions follow from them. Time moves only through
 * advance, so the effects can be checked at chosen moments.
 */
#include "engagement/tournamentWin.h"

#include <gtest/gtest.h>

#include "engine/AssetCatalog.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/ParticlePresets.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"

namespace {

class TournamentWinTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetCatalog* assets = engine::AssetCatalog::getInstance();
        assets->declareImage("tournamentWinBg.png", engine::Size(600, 400));
        assets->declareImage("collect_btn.png", engine::Size(200, 80));
        assets->declareImage("tournament/qmt_purpleShine.png", engine::Size(32, 32));
        assets->declareImage("tournament/qmt_yellowShine.png", engine::Size(32, 32));
        scene = runScene();
        popup = tournamentWin::create();
        ASSERT_NE(popup, nullptr);
        // Collecting takes the popup out of the scene, and the last test still reads its parent
        // afterwards. This hold keeps it alive until TearDown.
        popup->retain();
        scene->addChild(popup);
    }
    void TearDown() override {
        popup->removeFromParent();
        popup->release();
        EngineTest::TearDown();
    }
    // Bursts are counted by their type among the popup's direct children.
    int explosions() const {
        int count = 0;
        for (engine::Node* child : popup->getChildren())
            count += dynamic_cast<engine::ParticleExplosion*>(child) != nullptr;
        return count;
    }

    engine::Scene* scene = nullptr;
    tournamentWin* popup = nullptr;
};

TEST_F(TournamentWinTest, TheButtonSitsOnTheCentredBackground) {
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 centre =
        director->getVisibleOrigin() +
        engine::Vec2(director->getVisibleSize().width, director->getVisibleSize().height) / 2;
    EXPECT_EQ(popup->background->getPosition(), centre);
    ASSERT_NE(popup->collectButton, nullptr);
    // The background is 400 high, so its lower edge lies 200 under the centre. The button, 80
    // high, stands 0.4 of its height above that edge: centre.y - 200 + 32.
    EXPECT_EQ(popup->collectButton->getPosition(),
              engine::Vec2(centre.x, centre.y - 200 + 0.4f * 80));
}

TEST_F(TournamentWinTest, NothingBeneathHearsATouch) {
    int heard = 0;
    engine::Node* below = engine::Node::create();
    // At z order -1 the node lies under the popup, so scene graph priority offers the touch to the
    // popup first. A count of 0 means it was swallowed there.
    scene->addChild(below, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heard > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    director()->getEventDispatcher()->dispatchTouchBegan(0, engine::Vec2(5, 5));
    director()->getEventDispatcher()->dispatchTouchEnded(0, engine::Vec2(5, 5));
    EXPECT_EQ(heard, 0);
}

// The suns follow one another. By 0.6 s the purple one has burst while the yellow one still waits
// at its start, by 0.8 s the yellow one shows, and by 1.4 s it has burst too. The popup clears its
// pointer to a sun that is gone.
TEST_F(TournamentWinTest, TheSunsBurstWhereTheyArrive) {
    ASSERT_NE(popup->purpleSun, nullptr);
    ASSERT_NE(popup->yellowSun, nullptr);
    engine::Rect frame = popup->background->getBoundingBox();
    EXPECT_TRUE(popup->purpleSun->isVisible());
    EXPECT_FALSE(popup->yellowSun->isVisible());
    EXPECT_EQ(popup->yellowSun->getPosition(),
              engine::Vec2(frame.getMaxX() + 150, frame.getMinY()));
    advance(0.6);
    EXPECT_EQ(popup->purpleSun, nullptr);
    EXPECT_EQ(explosions(), 1);
    EXPECT_EQ(popup->yellowSun->getPosition(),
              engine::Vec2(frame.getMaxX() + 150, frame.getMinY()));
    advance(0.2);
    EXPECT_TRUE(popup->yellowSun->isVisible());
    advance(0.6);
    EXPECT_EQ(popup->yellowSun, nullptr);
    EXPECT_EQ(explosions(), 2);
}

TEST_F(TournamentWinTest, ATouchEndingOnCollectCallsBackWithTheButtonAndCloses) {
    engine::Ref* sender = nullptr;
    int calls = 0;
    popup->setCallBack2(scene, [&](engine::Ref* from) {
        sender = from;
        ++calls;
    });
    using Type = engine::ui::Widget::TouchEventType;
    // These three types must leave the popup open and the callback uncalled.
    for (Type early : {Type::BEGAN, Type::MOVED, Type::CANCELED}) {
        popup->touchButon(popup->collectButton, early);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(popup->getParent(), scene);
    }
    // Sent through the button rather than to touchButon, so that the link between the two is
    // tested as well.
    popup->collectButton->dispatchTouchEvent(Type::ENDED);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, popup->collectButton);
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
