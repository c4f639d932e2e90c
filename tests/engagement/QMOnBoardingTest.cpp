#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engagement/QMOnBoarding.h"
#include "server/AppConfigMiscData.h"
#include "tests/support/ServerRequestTest.h"

namespace {

class QMOnBoardingTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        server->miscData = std::make_unique<AppConfigMiscData>();
        server->miscData->is_app_onboarding_enabled = 1;
        model = QMOnBoarding::getInstance();
        model->is_started = true;
        model->missions = {mission(1, 1, 10), mission(2, 0, 5), mission(3, 0, 10)};
    }
    void destroySingletons() override {
        ServerRequestTest::destroySingletons();
        QMOnBoarding::destroyInstance();
    }
    static Task mission(int id, int active, int32_t target) {
        Task task;
        task._id = id;
        task.isActive = active;
        task.initalWaitage = target;
        task.description = "mission " + std::to_string(id);
        return task;
    }

    QMOnBoarding* model = nullptr;
};

TEST_F(QMOnBoardingTest, TheActiveMissionStepsByOneAndUploadsEveryMission) {
    model->updateUserOnBoardingMissionRecord(1, 5000);
    model->updateUserOnBoardingMissionRecord(2, 1);
    EXPECT_EQ(model->missions[0].progress, 1);
    EXPECT_EQ(model->missions[1].progress, 0);
    ASSERT_EQ(received().size(), 1u);
    engine::ValueMap body = lastBody();
    EXPECT_EQ(received()[0].path, "game_user/update_data");
    EXPECT_EQ(engine::valueAt(body, "column").asString(), "app_onboarding.missions");
    engine::Value sent =
        GameManager::convertStringToValue(engine::valueAt(body, "column_value").asString().c_str());
    ASSERT_EQ(sent.getType(), engine::Value::Type::VECTOR);
    ASSERT_EQ(sent.asValueVector().size(), 3u);
    EXPECT_EQ(sent.asValueVector()[0].asValueMap(), model->missions[0].getTaskData());
    EXPECT_EQ(model->getStatusOfCurrentOnBoardingMission(), 10.0f);
}

TEST_F(QMOnBoardingTest, NothingCountsWhenSwitchedOffDoneOrNotStarted) {
    const std::vector<std::function<void()>> stops = {
        [this] { server->miscData->is_app_onboarding_enabled = 0; },
        [this] { model->is_done = true; },
        [this] { model->is_started = false; },
        [this] { server->miscData.reset(); },
    };
    for (size_t i = 0; i < stops.size(); ++i) {
        server->miscData = std::make_unique<AppConfigMiscData>();
        server->miscData->is_app_onboarding_enabled = 1;
        model->is_done = false;
        model->is_started = true;
        stops[i]();
        model->updateUserOnBoardingMissionRecord(1, 1);
        EXPECT_EQ(model->missions[0].progress, 0) << i;
        EXPECT_TRUE(received().empty()) << i;
    }
}

TEST_F(QMOnBoardingTest, AReachedMissionWaitsForItsAdvance) {
    model->missions[0].progress = 9;
    model->updateUserOnBoardingMissionRecord(1, 1);
    EXPECT_TRUE(model->isCurrentTaskAchived());
    model->updateUserOnBoardingMissionRecord(1, 1);
    EXPECT_EQ(model->missions[0].progress, 10);
    EXPECT_EQ(received().size(), 1u);
    model->missions[0].isCompleted = 1;
    EXPECT_FALSE(model->isCurrentTaskAchived());
}

TEST_F(QMOnBoardingTest, ATargetOfZeroAtLevelTenShowsCompleteWithoutDividing) {
    model->missions[0].isActive = 0;
    model->missions[2].isActive = 1;
    model->missions[2].initalWaitage = 0;
    EXPECT_EQ(model->getStatusOfCurrentOnBoardingMission(), 100.0f);
    EXPECT_TRUE(model->isCurrentTaskAchived());
    model->updateUserOnBoardingMissionRecord(3, 1);
    EXPECT_EQ(model->missions[2].progress, 0);
}

}  // namespace
