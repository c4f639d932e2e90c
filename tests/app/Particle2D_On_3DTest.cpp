/*
 * Checks a particle emitter that carries one 3D coin sprite per particle. Creation builds the
 * coins and sets their look and depth, actions turn them while the emitter is on a running scene,
 * and update() moves them to the positions of the live particles. Time is advanced through the
 * scene for the turning, while the position tests call update() directly and need no scene.
 */
#include "app/Particle2D_On_3D.h"

#include <gtest/gtest.h>

#include "engine/AssetCatalog.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite3D.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Particle2D_On_3DTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Creation looks for this model; the last test clears the catalog again to see what
        // happens without it.
        AssetCatalog::getInstance()->declareFile("GameButtons/coin_object1.obj");
    }
};

TEST_F(Particle2D_On_3DTest, MakesOneCoinPerParticleAtFallingDepths) {
    Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(3);
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->getTotalParticles(), 3);
    ASSERT_EQ(shower->getCoins().size(), 3u);
    // Each coin lies 10 behind the one before it, counted down to 0 for the last of three.
    const float depths[] = {20, 10, 0};
    for (size_t i = 0; i < 3; ++i) {
        Sprite3D* coin = shower->getCoins().at(i);
        EXPECT_EQ(coin->getParent(), shower);
        EXPECT_EQ(coin->getModelFile(), "GameButtons/coin_object1.obj");
        EXPECT_EQ(coin->getTextureFile(), "GameButtons/CylinderSurface_Color.tif");
        EXPECT_EQ(coin->getPositionZ(), depths[i]);
        EXPECT_EQ(coin->getRotation3D(), Vec3(90, 0, 0));
        EXPECT_EQ(coin->getScale(), 1.8f);
        EXPECT_EQ(coin->getGlobalZOrder(), 2.0f);
    }
}

TEST_F(Particle2D_On_3DTest, EvenCoinsTumbleAndOddCoinsTurnAboutTheVerticalAxis) {
    Scene* scene = runScene();
    Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(3);
    // Added to the running scene before time advances, so that the coins' actions are stepped.
    scene->addChild(shower);
    advance(0.25);
    // Coins start at (90, 0, 0). After a quarter of a second the even ones have gained 90 about x
    // and 45 about z, the odd ones 180 about y only.
    const Vec3 halfTurns[] = {{180, 0, 45}, {90, 180, 0}, {180, 0, 45}};
    for (size_t i = 0; i < 3; ++i) {
        Vec3 rotation = shower->getCoins().at(i)->getRotation3D();
        EXPECT_NEAR(rotation.x, halfTurns[i].x, 1e-3) << i;
        EXPECT_NEAR(rotation.y, halfTurns[i].y, 1e-3) << i;
        EXPECT_NEAR(rotation.z, halfTurns[i].z, 1e-3) << i;
    }
}

TEST_F(Particle2D_On_3DTest, CoinsFollowLiveParticlesAndHideOnTheOrigin) {
    Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(3);
    const auto& coins = shower->getCoins();

    shower->setLiveParticlesForTest(3);
    // A step of no time leaves the new particles on the origin, where their coins stay hidden.
    shower->update(0);
    for (Sprite3D* coin : coins) EXPECT_FALSE(coin->isVisible());

    shower->update(0.1f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(coins.at(i)->getPosition(), shower->particles()[i].position);
        // Makes sure the particles really moved, as visibility depends on being off the origin.
        EXPECT_NE(coins.at(i)->getPosition(), Vec2::ZERO);
        EXPECT_TRUE(coins.at(i)->isVisible());
    }

    // One fresh particle on the origin: the coins past it keep where they were.
    Vec2 left = coins.at(2)->getPosition();
    shower->setLiveParticlesForTest(1);
    shower->update(0);
    EXPECT_FALSE(coins.at(0)->isVisible());
    // Only coins of live particles are updated, so coin 2 stays visible at its last place although
    // its particle is gone.
    EXPECT_TRUE(coins.at(2)->isVisible());
    EXPECT_EQ(coins.at(2)->getPosition(), left);
}

TEST_F(Particle2D_On_3DTest, AMissingCoinModelLeavesABareShower) {
    AssetCatalog::getInstance()->clear();
    // An active but empty catalog is what makes the model count as missing.
    AssetCatalog::getInstance()->setActive(true);
    Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(2);
    ASSERT_NE(shower, nullptr);
    EXPECT_TRUE(shower->getCoins().empty());
    EXPECT_TRUE(Log::contains("no coin model"));
    shower->setLiveParticlesForTest(2);
    // Two live particles and no coins: the update has to be bounded by the coins as well as by the
    // particles.
    shower->update(0.1f);
    EXPECT_EQ(shower->getChildrenCount(), 0u);
}

}  // namespace
