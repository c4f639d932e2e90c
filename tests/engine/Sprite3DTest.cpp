/*
 * Checks that a Sprite3D is made only when its model file can be found, and that it then reports
 * its files and its 3D placement.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Sprite3D.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Sprite3DTest = testing_support::EngineTest;

TEST_F(Sprite3DTest, MissingModelAnswersNone) {
    EXPECT_EQ(
        Sprite3D::create("GameButtons/coin_object1.obj", "GameButtons/CylinderSurface_Color.tif"),
        nullptr);
}

TEST_F(Sprite3DTest, KeepsModelTextureAndThreeDimensionalTransform) {
    // Makes the model path count as present without a file on disk. The texture is not declared,
    // so creation does not depend on finding it.
    FileUtils::getInstance()->addVirtualFile("GameButtons/coin_object1.obj");
    Sprite3D* coin =
        Sprite3D::create("GameButtons/coin_object1.obj", "GameButtons/CylinderSurface_Color.tif");
    ASSERT_NE(coin, nullptr);
    coin->setRotation3D(Vec3(90, 0, 0));
    coin->setPositionZ(10);
    EXPECT_EQ(coin->getModelFile(), "GameButtons/coin_object1.obj");
    EXPECT_EQ(coin->getTextureFile(), "GameButtons/CylinderSurface_Color.tif");
    // The rotation and z set above are part of the description, after the two files.
    EXPECT_EQ(coin->describeContent(),
              "model=GameButtons/coin_object1.obj texture=GameButtons/CylinderSurface_Color.tif "
              "rotation3D=(90,0,0) z=10");
}

}  // namespace
