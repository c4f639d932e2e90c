/*
 * Checks the daily challenge rules as plain functions, without scene, server or clock: the user
 * type follows from the chips, the shuffle orders six task types, and generateTasks turns that
 * order and the user type into a day's list. The random source and the number formatter are passed
 * in, which makes every result here exact. The remaining tests cover progress arithmetic and the
 * map form of a task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/DailyChallengeRules.h"

namespace {

using namespace daily_challenge;

// Formatter handed to generateTasks: digits without separators, so the expected headings and
// rewards can be written literally.
std::string plain(uint64_t n) {
    return std::to_string(n);
}

// The pairs sit on both sides of each threshold: 9999 is still type 1 and 10000 already type 2.
// UINT64_MAX shows that the top type has no upper limit.
TEST(DailyChallengeRules, UserTypesChangeAtTheirThresholds) {
    const std::vector<std::pair<uint64_t, int>> cases = {
        {0, 1},      {9999, 1},    {10000, 2},   {49999, 2},   {50000, 3},    {499999, 3},
        {500000, 4}, {4999999, 4}, {5000000, 5}, {9999999, 5}, {10000000, 6}, {UINT64_MAX, 6}};
    for (const auto& [chips, type] : cases) EXPECT_EQ(userTypeForChips(chips), type) << chips;
}

// Drawing n - 1 swaps each slot with the last one: 1 2 3 4 5 6 becomes 6 2 3 4 5 1, then 6 1 3 4 5
// 2, and ends as 6 1 2 3 4 5. Five draws are enough, because the last slot has nothing left to
// swap with. Drawing 0 swaps each slot with itself and keeps the order.
TEST(DailyChallengeRules, TheShuffleSwapsForwardWithShrinkingRanges) {
    std::vector<int> asked;
    auto last = [&asked](int n) {
        asked.push_back(n);
        return n - 1;
    };
    EXPECT_EQ(shuffledTypes(last), (std::array<int, 6>{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(asked, (std::vector<int>{6, 5, 4, 3, 2}));
    EXPECT_EQ(shuffledTypes([](int) { return 0; }), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

// One slot's expected row; target is compared with the task's initalWaitage.
struct Expected {
    int type;
    int32_t target;
    int32_t minimumBet;
    const char* reward;
};

// Types are passed in order, so slot i holds type i + 1. Minimum bets and rewards grow 5 times
// from user type 1 to 3 and 50 times to 6, but type 4's target does not: 40000 becomes 600000 and
// then 10000000. Types 4 and 5 count total wins and have a minimum bet of 0.
TEST(DailyChallengeRules, TheDaysSetFollowsTheSlotAndTheUserType) {
    const std::vector<std::pair<int, std::vector<Expected>>> table = {
        {1,
         {{1, 100, 100, "500"},
          {2, 100, 100, "1000"},
          {3, 6, 100, "2000"},
          {4, 40000, 0, "5000"},
          {5, 50000, 0, "10000"},
          {6, 5, 100, "20000"}}},
        {3,
         {{1, 100, 500, "2500"},
          {2, 100, 500, "5000"},
          {3, 6, 500, "10000"},
          {4, 600000, 0, "25000"},
          {5, 250000, 0, "50000"},
          {6, 5, 500, "100000"}}},
        {6,
         {{1, 100, 5000, "25000"},
          {2, 100, 5000, "50000"},
          {3, 6, 5000, "100000"},
          {4, 10000000, 0, "250000"},
          {5, 2500000, 0, "500000"},
          {6, 5, 5000, "1000000"}}},
    };
    for (const auto& [userType, rows] : table) {
        std::vector<DailyChallengeTask> tasks = generateTasks({1, 2, 3, 4, 5, 6}, userType, plain);
        ASSERT_EQ(tasks.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE("user type " + std::to_string(userType) + " slot " + std::to_string(i));
            EXPECT_EQ(tasks[i]._id, int32_t(i));
            EXPECT_EQ(tasks[i].task_id, rows[i].type);
            EXPECT_EQ(tasks[i].isActive, i == 0 ? 1 : 0);
            EXPECT_EQ(tasks[i].userType, userType);
            EXPECT_EQ(tasks[i].initalWaitage, rows[i].target);
            EXPECT_EQ(tasks[i].minimumBet, rows[i].minimumBet);
            EXPECT_EQ(tasks[i].reward, rows[i].reward);
            EXPECT_EQ(tasks[i].progress, 0);
            EXPECT_EQ(tasks[i].collected, 0);
        }
    }
}

// Types 6 and 4 trade places here to separate what follows the type from what follows the slot.
// Type 6 asks for 4 wins in slot 3 but 5 in slot 5, and type 4 asks for 12500000 in slot 5 instead
// of 10000000 in slot 3. The last slot's reward stays 1000000 whichever type holds it.
TEST(DailyChallengeRules, HeadingsNameTheTargetAndTheMinimumBet) {
    std::vector<DailyChallengeTask> tasks = generateTasks({1, 2, 3, 6, 5, 4}, 6, plain);
    EXPECT_EQ(tasks[0].taskHeading, "Play 100 spins with minimum bet of 5000");
    EXPECT_EQ(tasks[1].taskHeading, "Win 100 times with minimum bet of 5000");
    EXPECT_EQ(tasks[2].taskHeading, "Score Big win 6 times with minimum bet of 5000");
    EXPECT_EQ(tasks[3].taskHeading, "Score 10X win 4 times with minimum bet of 5000");
    EXPECT_EQ(tasks[4].taskHeading, "Score 2500000 in total wins");
    EXPECT_EQ(tasks[5].taskHeading, "Score 12500000 in total wins");
    EXPECT_EQ(tasks[5].reward, "1000000");
}

TEST(DailyChallengeRules, ATargetOfZeroIsReachedWithoutDividing) {
    DailyChallengeTask task;
    EXPECT_TRUE(isTargetReached(task));
    EXPECT_EQ(percentOf(task), 100.0f);
    task.initalWaitage = 8;
    task.progress = 2;
    EXPECT_FALSE(isTargetReached(task));
    EXPECT_EQ(percentOf(task), 25.0f);
}

// The win of 3000000000 does not fit in 32 bits, so the step must be 64-bit. A negative win and an
// unknown type both step by 0, which keeps progress from running backwards.
TEST(DailyChallengeRules, CountedTypesStepByOneAndTotalsByTheWin) {
    EXPECT_EQ(stepOf(DAILY_TASK_SPINS, 900), 1);
    EXPECT_EQ(stepOf(DAILY_TASK_TEN_TIMES_WINS, 900), 1);
    EXPECT_EQ(stepOf(DAILY_TASK_WIN_AMOUNT, 3000000000LL), 3000000000LL);
    EXPECT_EQ(stepOf(DAILY_TASK_SMALL_WIN_AMOUNT, -5), 0);
    EXPECT_EQ(stepOf(7, 1), 0);
}

TEST(DailyChallengeTask, TheMapFormRoundTripsAndMissingKeysReadEmpty) {
    // The active task of a type 2 user, with progress and collected moved off 0 so that losing
    // either on the way through the map would show.
    DailyChallengeTask task = generateTasks({4, 1, 2, 3, 5, 6}, 2, plain)[0];
    task.progress = 77;
    task.collected = 1;
    DailyChallengeTask back(task.getDailyChallengeTaskData());
    EXPECT_EQ(back.getDailyChallengeTaskData(), task.getDailyChallengeTaskData());
    EXPECT_EQ(task.getDailyChallengeTaskData().size(), 10u);

    DailyChallengeTask empty{engine::ValueMap{}};
    EXPECT_EQ(empty.initalWaitage, 0);
    EXPECT_EQ(empty.taskHeading, "");
    EXPECT_EQ(empty.reward, "");
}

}  // namespace
