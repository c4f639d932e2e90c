/*
 * Drives the JXDailyChallenge singleton with stored balances, restored JSON and progress reports,
 * then checks its task list and what it posts to the server. A test either hands restore() a JSON
 * text or puts one task in place with activeTask(). Reports then go through
 * updateUserDailyChallgesRecord(), and uploads() and lastBody() show whether a request left and
 * what it carried.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/Random.h"
#include "tests/support/ServerRequestTest.h"

namespace {

class JXDailyChallengeTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        ServerRequestTest::SetUp();
        // Seeding comes before the model is fetched, so the sets it draws from engine::Random
        // repeat from run to run.
        engine::Random::seed(7);
        model = JXDailyChallenge::getInstance();
    }
    // The model and the stored defaults are singletons. Unless both are destroyed, the tasks and
    // "chips" of one test would reach the next.
    void destroySingletons() override {
        ServerRequestTest::destroySingletons();
        JXDailyChallenge::destroyInstance();
        QMUserDefault::destroyInstance();
    }
    void restore(const char* json) {
        model->refreshDailyChallengesRecord(false, GameManager::convertStringToValue(json));
    }
    int uploads() const {
        int n = 0;
        for (const Received& r : received()) n += r.path == "game_user/daily_challenge";
        return n;
    }
    // One active task of that type and target, as a restored list holds it.
    void activeTask(int type, int32_t target, int32_t minimumBet = 0) {
        DailyChallengeTask task;
        task.task_id = type;
        task.isActive = 1;
        task.initalWaitage = target;
        task.minimumBet = minimumBet;
        task.taskHeading = "the task";
        // Replaces the whole list, so the task is at index 0 and no request is sent by the setup
        // itself.
        model->tasks = {task};
    }

    JXDailyChallenge* model = nullptr;
};

TEST_F(JXDailyChallengeTest, UserTypeReadsTheStoredBalance) {
    // The balance is stored as text. The two values lie on either side of the step from type 4 to
    // type 5.
    QMUserDefault::getInstance()->setStringForKey("chips", "4999999");
    EXPECT_EQ(model->getUserType(), 4);
    QMUserDefault::getInstance()->setStringForKey("chips", "5000000");
    EXPECT_EQ(model->getUserType(), 5);
}

TEST_F(JXDailyChallengeTest, AMissingTextGeneratesAndUploadsTheNewSet) {
    QMUserDefault::getInstance()->setStringForKey("chips", "20000");
    // An empty text means no saved set, so six tasks are generated and uploaded. The text "[]" is
    // a valid saved set with nothing in it and stays empty.
    restore("");
    ASSERT_EQ(model->tasks.size(), 6u);
    ASSERT_EQ(uploads(), 1);
    engine::ValueMap body = lastBody();
    EXPECT_EQ(engine::valueAt(body, "is_to_update").asString(), "True");
    // The list travels as JSON text inside one body member, so it is parsed a second time here.
    // Rebuilding tasks from it shows that a saved set can be read back unchanged.
    engine::Value sent = GameManager::convertStringToValue(
        engine::valueAt(body, "daily_challenges_string").asString().c_str());
    ASSERT_EQ(sent.getType(), engine::Value::Type::VECTOR);
    ASSERT_EQ(sent.asValueVector().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        DailyChallengeTask back(sent.asValueVector()[i].asValueMap());
        EXPECT_EQ(back.getDailyChallengeTaskData(), model->tasks[i].getDailyChallengeTaskData());
        EXPECT_EQ(back.userType, 2);
    }
}

TEST_F(JXDailyChallengeTest, AnEmptyArrayLeavesNoTasksAndUploadsNothing) {
    restore("[]");
    EXPECT_TRUE(model->tasks.empty());
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(model->getStatusOfCurrentDailyChallenge(), 0.0f);
    EXPECT_FALSE(model->isMileStoneAchived());
    EXPECT_EQ(model->getNumberOfTaskCompletionDailyChallenge(), 1);
}

TEST_F(JXDailyChallengeTest, ARestoredListIsSortedBySlot) {
    // The slots arrive as 2, 0, 1. Only slot 0 is active, with progress 1 of 4, which gives the 25
    // percent below.
    restore(R"([{"_id":2,"task_id":3},{"_id":0,"task_id":1,"isActive":1,"initalWaitage":4,)"
            R"("progress":1},{"_id":1,"task_id":2}])");
    ASSERT_EQ(model->tasks.size(), 3u);
    EXPECT_EQ(model->tasks[0]._id, 0);
    EXPECT_EQ(model->tasks[1]._id, 1);
    EXPECT_EQ(model->tasks[2]._id, 2);
    EXPECT_EQ(model->getStatusOfCurrentDailyChallenge(), 25.0f);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(JXDailyChallengeTest, ATargetOfZeroShowsCompleteAndTakesNoProgress) {
    activeTask(DAILY_TASK_SPINS, 0);
    EXPECT_EQ(model->getStatusOfCurrentDailyChallenge(), 100.0f);
    EXPECT_TRUE(model->isMileStoneAchived());
    // The bet of 100 clears the minimum of 0, so it is the zero target, already met, that stops
    // this report.
    model->updateUserDailyChallgesRecord(DAILY_TASK_SPINS, 1, 100);
    EXPECT_EQ(model->tasks[0].progress, 0);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(JXDailyChallengeTest, AHugeWinClampsToTheTargetAndCompletesOnce) {
    activeTask(DAILY_TASK_WIN_AMOUNT, 12500000);
    model->updateUserDailyChallgesRecord(DAILY_TASK_WIN_AMOUNT, 1000, 0);
    EXPECT_EQ(model->tasks[0].progress, 1000);
    // 5000000 * 430 is 2150000000, just above the int32_t maximum of 2147483647. The amount must
    // stay 64 bits wide until it is clamped to the target, or it would turn negative.
    model->updateUserDailyChallgesRecord(DAILY_TASK_WIN_AMOUNT, 5000000LL * 430, 0);
    EXPECT_EQ(model->tasks[0].progress, 12500000);
    EXPECT_TRUE(model->isMileStoneAchived());
    EXPECT_EQ(uploads(), 2);
    // Waiting for its claim, the task refuses further reports.
    model->updateUserDailyChallgesRecord(DAILY_TASK_WIN_AMOUNT, 1000, 0);
    EXPECT_EQ(uploads(), 2);
}

TEST_F(JXDailyChallengeTest, OnlyTheActiveTypeAtTheMinimumBetCounts) {
    activeTask(DAILY_TASK_SPINS, 100, 200);
    // One chip under the minimum bet, then the wrong type at a sufficient bet: neither may count
    // or upload.
    model->updateUserDailyChallgesRecord(DAILY_TASK_SPINS, 1, 199);
    model->updateUserDailyChallgesRecord(DAILY_TASK_WINS, 1, 500);
    EXPECT_EQ(model->tasks[0].progress, 0);
    EXPECT_EQ(uploads(), 0);
    model->updateUserDailyChallgesRecord(DAILY_TASK_SPINS, 1, 200);
    EXPECT_EQ(model->tasks[0].progress, 1);
    EXPECT_EQ(engine::valueAt(lastBody(), "is_to_update").asString(), "False");
}

TEST_F(JXDailyChallengeTest, TheMissionNumberCountsCollectedTasks) {
    QMUserDefault::getInstance()->setStringForKey("chips", "100");
    model->refreshDailyChallengesRecord(true, engine::Value());
    for (int i = 0; i < 2; ++i) {
        model->tasks[size_t(i)].progress = model->tasks[size_t(i)].initalWaitage;
        model->tasks[size_t(i)].collected = 1;
    }
    // The number is that of the mission now being played: two collected tasks plus one.
    EXPECT_EQ(model->getNumberOfTaskCompletionDailyChallenge(), 3);
}

}  // namespace
