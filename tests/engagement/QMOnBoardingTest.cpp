/*
 * Checks how QMOnBoarding counts mission progress and how it loads its record from the user info.
 * QMOnBoardingTest places three missions in the model directly and watches the requests that
 * progress reports cause. QMOnBoardingLoading needs no server: it passes JSON to
 * initiateVariables() and looks at the resulting missions and flags. Both destroy the singleton
 * after a test so that no missions carry over.
 */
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
        // Reports count only while this server setting is on, so the fixture has to supply it
        // before any test sends one.
        server->miscData = std::make_unique<AppConfigMiscData>();
        server->miscData->is_app_onboarding_enabled = 1;
        model = QMOnBoarding::getInstance();
        model->is_started = true;
        // Mission 1 is the active one, with a target of 10; the others wait.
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
    // The amount of 5000 is ignored and progress grows by one. The next report names a mission
    // that is not active, so it neither counts nor uploads.
    model->updateUserOnBoardingMissionRecord(1, 5000);
    model->updateUserOnBoardingMissionRecord(2, 1);
    EXPECT_EQ(model->missions[0].progress, 1);
    EXPECT_EQ(model->missions[1].progress, 0);
    ASSERT_EQ(received().size(), 1u);
    engine::ValueMap body = lastBody();
    EXPECT_EQ(received()[0].path, "game_user/update_data");
    EXPECT_EQ(engine::valueAt(body, "column").asString(), "app_onboarding.missions");
    // The column value is JSON text holding all three missions, not just the changed one. Progress
    // of 1 out of 10 gives the 10 percent below.
    engine::Value sent =
        GameManager::convertStringToValue(engine::valueAt(body, "column_value").asString().c_str());
    ASSERT_EQ(sent.getType(), engine::Value::Type::VECTOR);
    ASSERT_EQ(sent.asValueVector().size(), 3u);
    EXPECT_EQ(sent.asValueVector()[0].asValueMap(), model->missions[0].getTaskData());
    EXPECT_EQ(model->getStatusOfCurrentOnBoardingMission(), 10.0f);
}

TEST_F(QMOnBoardingTest, NothingCountsWhenSwitchedOffDoneOrNotStarted) {
    // Each entry breaks a single condition. The last removes the settings object altogether, so
    // the model has to cope with a null pointer there.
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
        // Runs after the conditions have been restored, so that this one stop is the only thing in
        // the way of the report.
        stops[i]();
        model->updateUserOnBoardingMissionRecord(1, 1);
        EXPECT_EQ(model->missions[0].progress, 0) << i;
        EXPECT_TRUE(received().empty()) << i;
    }
}

TEST_F(QMOnBoardingTest, AReachedMissionWaitsForItsAdvance) {
    // One step short of the target of 10. The first report reaches it and uploads; the second is
    // refused, which leaves one request in total.
    model->missions[0].progress = 9;
    model->updateUserOnBoardingMissionRecord(1, 1);
    EXPECT_TRUE(model->isCurrentTaskAchived());
    model->updateUserOnBoardingMissionRecord(1, 1);
    EXPECT_EQ(model->missions[0].progress, 10);
    EXPECT_EQ(received().size(), 1u);
    // Once marked completed, the mission no longer counts as waiting, although its progress still
    // equals its target.
    model->missions[0].isCompleted = 1;
    EXPECT_FALSE(model->isCurrentTaskAchived());
}

TEST_F(QMOnBoardingTest, ATargetOfZeroAtLevelTenShowsCompleteWithoutDividing) {
    model->missions[0].isActive = 0;
    model->missions[2].isActive = 1;
    model->missions[2].initalWaitage = 0;
    EXPECT_EQ(model->getStatusOfCurrentOnBoardingMission(), 100.0f);
    EXPECT_TRUE(model->isCurrentTaskAchived());
    // Progress 0 already meets a target of 0, so the report must change nothing.
    model->updateUserOnBoardingMissionRecord(3, 1);
    EXPECT_EQ(model->missions[2].progress, 0);
}

}  // namespace

namespace {

class QMOnBoardingLoading : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        QMOnBoarding::destroyInstance();
        EngineTest::TearDown();
    }
    // getInstance() returns the same object on repeated calls within a test, so a later load works
    // on a model that is already filled and has to replace its contents.
    static QMOnBoarding* load(const char* userInfo) {
        QMOnBoarding* model = QMOnBoarding::getInstance();
        model->initiateVariables(GameManager::convertStringToValue(userInfo).asValueMap());
        return model;
    }
};

TEST_F(QMOnBoardingLoading, AMissingOrEmptyRecordCountsAsCompleted) {
    for (const char* info : {R"({})", R"({"app_onboarding": {}})"}) {
        QMOnBoarding* model = load(info);
        EXPECT_TRUE(model->missions.empty()) << info;
        EXPECT_FALSE(model->is_started) << info;
        // A user without a record is treated as finished even though is_started is false, so the
        // two flags must not be read as opposites.
        EXPECT_TRUE(model->isOnBoardingCompleted()) << info;
    }
}

TEST_F(QMOnBoardingLoading, NoMissionsGiveTheThreeDefaults) {
    // An empty list and a missing one both lead to the defaults. The second pass must again find
    // three missions, not six.
    for (const char* info : {R"({"app_onboarding": {"is_started": 1, "missions": []}})",
                             R"({"app_onboarding": {"is_started": 1}})"}) {
        QMOnBoarding* model = load(info);
        ASSERT_EQ(model->missions.size(), 3u) << info;
        EXPECT_TRUE(model->is_started);
        EXPECT_EQ(model->missions[0].description, "SPIN 5 \nTIMES");
        EXPECT_EQ(model->missions[0].isActive, 1);
        EXPECT_EQ(model->missions[1].initalWaitage, 5);
        EXPECT_EQ(model->missions[2].description, "REACH LEVEL \n 10");
        EXPECT_EQ(model->missions[2].rewardAmount, 5000);
        EXPECT_FALSE(model->isOnBoardingCompleted());
    }
}

TEST_F(QMOnBoardingLoading, StoredMissionsAreSortedByTheirNumber) {
    // The numbers arrive as 3, 1, 2 and must come out in order. Mission 1 is active with progress
    // 2 of 5, which is 40 percent.
    QMOnBoarding* model =
        load(R"({"app_onboarding": {"is_done": 0, "missions": [{"_id": 3, "initalWaitage": 4},)"
             R"({"_id": 1, "isActive": 1, "progress": 2, "initalWaitage": 5}, {"_id": 2}]}})");
    ASSERT_EQ(model->missions.size(), 3u);
    EXPECT_EQ(model->missions[0]._id, 1);
    EXPECT_EQ(model->missions[1]._id, 2);
    EXPECT_EQ(model->missions[2]._id, 3);
    EXPECT_EQ(model->getStatusOfCurrentOnBoardingMission(), 40.0f);
}

}  // namespace
