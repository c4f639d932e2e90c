#include <gtest/gtest.h>

#include "slot/GameScene.h"

// The machine base starts with no auto-spin and the count-up interval of the coin counter.
TEST(GameSceneStart, NoAutoSpinAndTheCountUpInterval) {
    GameScene scene;
    EXPECT_FALSE(scene.getisAutoSpinning());
    EXPECT_FLOAT_EQ(scene.winCountInterval, 0.05f);
}
