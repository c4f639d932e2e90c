/*
 * Sends a Task through getTaskData, the stored text and the constructor that takes a ValueMap, and
 * checks that keys absent from the text leave zero or an empty string.
 */
#include "engagement/Task.h"

#include <gtest/gtest.h>

#include "app/GameManager.h"

namespace {

TEST(Task, TheServersFormReadsBackWhole) {
    Task mission;
    // The line break inside the text has to survive being written out and parsed again, with the
    // spaces on both sides of it.
    mission.description = "REACH LEVEL \n 10";
    mission._id = 3;
    mission.isActive = 1;
    mission.isCompleted = 0;
    mission.rewardAmount = 5000;
    mission.progress = 2;
    mission.initalWaitage = 4;
    // Through the text the server keeps, as the login gives it back.
    engine::Value stored = GameManager::convertStringToValue(
        GameManager::convertValueToString(engine::Value(mission.getTaskData())).c_str());
    // Ends the test here if parsing gave anything but a map.
    ASSERT_TRUE(stored.isMap());
    Task back(stored.asValueMap());
    EXPECT_EQ(back.description, mission.description);
    EXPECT_EQ(back._id, 3);
    EXPECT_EQ(back.isActive, 1);
    EXPECT_EQ(back.isCompleted, 0);
    EXPECT_EQ(back.rewardAmount, 5000);
    EXPECT_EQ(back.progress, 2);
    EXPECT_EQ(back.initalWaitage, 4);
}

TEST(Task, MissingKeysReadAsZeroAndEmpty) {
    Task back(GameManager::convertStringToValue(R"({"_id": 2})").asValueMap());
    EXPECT_EQ(back._id, 2);
    EXPECT_EQ(back.description, "");
    EXPECT_EQ(back.initalWaitage, 0);
    EXPECT_EQ(back.rewardAmount, 0);
    EXPECT_EQ(back.isActive, 0);
}

}  // namespace
