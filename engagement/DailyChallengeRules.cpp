/*
 * Works out the daily missions from plain numbers, with randomness and number formatting passed in
 * by the caller. A chip balance gives a user type, a shuffle gives the order of task types, and
 * generateTasks combines both into six tasks. Later, stepOf gives what a report is worth and
 * isTargetReached tells whether the progress suffices.
 */
#include "engagement/DailyChallengeRules.h"

#include <algorithm>

namespace daily_challenge {

namespace {

// kMultiplier and kWinTotal are indexed by user type less one, kSlotFactor and kReward by the
// task's place in the day.
constexpr int kMultiplier[6] = {1, 2, 5, 20, 50, 50};
constexpr int64_t kWinTotal[6] = {10000, 40000, 150000, 800000, 2500000, 2500000};
constexpr int kSlotFactor[6] = {1, 2, 3, 4, 5, 5};
constexpr int64_t kReward[6] = {500, 1000, 2000, 5000, 10000, 20000};

int64_t countBase(int type) {
    switch (type) {
        case DAILY_TASK_SPINS:
            return 100;
        case DAILY_TASK_WINS:
            return 50;
        case DAILY_TASK_BIG_WINS:
            return 2;
        default:
            return 1;
    }
}

std::string headingOf(int type, const std::string& target, const std::string& bet) {
    switch (type) {
        case DAILY_TASK_SPINS:
            return "Play " + target + " spins with minimum bet of " + bet;
        case DAILY_TASK_WINS:
            return "Win " + target + " times with minimum bet of " + bet;
        case DAILY_TASK_BIG_WINS:
            return "Score Big win " + target + " times with minimum bet of " + bet;
        case DAILY_TASK_TEN_TIMES_WINS:
            return "Score 10X win " + target + " times with minimum bet of " + bet;
        default:
            return "Score " + target + " in total wins";
    }
}

}  // namespace

// Each bound belongs to the higher type: 9999 chips give 1, 10000 give 2.
int userTypeForChips(uint64_t chips) {
    if (chips < 10000) return 1;
    if (chips < 50000) return 2;
    if (chips < 500000) return 3;
    if (chips < 5000000) return 4;
    if (chips < 10000000) return 5;
    return 6;
}

std::array<int, 6> shuffledTypes(const std::function<int(int)>& draw) {
    std::array<int, 6> types = {1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 5; ++k) {
        // The draw is an offset from k among the places not yet settled. A first draw of 3 swaps
        // places 0 and 3, giving 4, 2, 3, 1, 5, 6.
        int j = draw(6 - k);
        if (j != 0) std::swap(types[size_t(k)], types[size_t(k + j)]);
    }
    return types;
}

std::vector<DailyChallengeTask> generateTasks(
    const std::array<int, 6>& types, int userType,
    const std::function<std::string(uint64_t)>& formatNumber) {
    // A user type outside 1-6 is clamped, so the table lookups stay in range.
    const size_t ut = size_t(std::clamp(userType, 1, 6) - 1);
    const int64_t m = kMultiplier[ut];
    std::vector<DailyChallengeTask> tasks;
    for (size_t i = 0; i < types.size(); ++i) {
        const int type = types[i];
        const int64_t f = kSlotFactor[i];
        DailyChallengeTask task;
        task._id = int32_t(i);
        task.task_id = type;
        task.isActive = i == 0 ? 1 : 0;
        task.userType = int32_t(ut + 1);
        int64_t target = 0;
        int64_t minimumBet = 0;
        if (type == DAILY_TASK_WIN_AMOUNT) {
            target = f * kWinTotal[ut];
        } else if (type == DAILY_TASK_SMALL_WIN_AMOUNT) {
            target = f * 10000 * m;
        } else {
            // For user type 3, a spins task in the second place gets a target of 2 * 100 = 200, a
            // minimum bet of 100 * 5 = 500 and a reward of 1000 * 5 = 5000.
            target = f * countBase(type);
            minimumBet = 100 * m;
        }
        // The largest target, 5 * 2500000 = 12500000, fits in 32 bits.
        task.initalWaitage = int32_t(target);
        task.minimumBet = int32_t(minimumBet);
        task.reward = std::to_string(kReward[i] * m);
        task.taskHeading =
            headingOf(type, formatNumber(uint64_t(target)), formatNumber(uint64_t(minimumBet)));
        tasks.push_back(task);
    }
    return tasks;
}

bool isTargetReached(const DailyChallengeTask& task) {
    return task.initalWaitage <= 0 || task.progress >= task.initalWaitage;
}

float percentOf(const DailyChallengeTask& task) {
    if (task.initalWaitage <= 0) return 100;
    return float(task.progress) * 100 / float(task.initalWaitage);
}

int64_t stepOf(int taskType, int64_t amount) {
    switch (taskType) {
        case DAILY_TASK_SPINS:
        case DAILY_TASK_WINS:
        case DAILY_TASK_BIG_WINS:
        case DAILY_TASK_TEN_TIMES_WINS:
            return 1;
        case DAILY_TASK_WIN_AMOUNT:
        case DAILY_TASK_SMALL_WIN_AMOUNT:
            // A negative amount counts as 0, so a report cannot lower the progress.
            return std::max<int64_t>(amount, 0);
        default:
            return 0;
    }
}

}  // namespace daily_challenge
