#pragma once

#include <cstdint>
#include <string>

#include "engine/Value.h"

// The kinds of daily mission.
enum DailyTaskType {
    DAILY_TASK_SPINS = 1,
    DAILY_TASK_WINS = 2,
    DAILY_TASK_BIG_WINS = 3,
    DAILY_TASK_WIN_AMOUNT = 4,
    DAILY_TASK_SMALL_WIN_AMOUNT = 5,
    DAILY_TASK_TEN_TIMES_WINS = 6,
};

// One daily mission of the day's set.
struct DailyChallengeTask {
    DailyChallengeTask() = default;
    // Numbers read as integers, the texts as strings; a missing key reads as 0 or empty.
    explicit DailyChallengeTask(const engine::ValueMap& data);

    // All ten keys, as the server record keeps them.
    engine::ValueMap getDailyChallengeTaskData() const;

    int32_t _id = 0;
    int32_t task_id = 0;
    int32_t isActive = 0;
    int32_t userType = 0;
    int32_t initalWaitage = 0;
    int32_t minimumBet = 0;
    int32_t progress = 0;
    int32_t collected = 0;
    std::string taskHeading;
    std::string reward;
};
