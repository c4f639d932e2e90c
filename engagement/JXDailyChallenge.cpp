#include "engagement/JXDailyChallenge.h"

#include <algorithm>

namespace {
JXDailyChallenge* s_instance = nullptr;
}

JXDailyChallenge* JXDailyChallenge::getInstance() {
    if (!s_instance) s_instance = new JXDailyChallenge();
    return s_instance;
}

void JXDailyChallenge::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

const DailyChallengeTask* JXDailyChallenge::firstActiveTask() const {
    for (const DailyChallengeTask& task : tasks) {
        if (task.isActive) return &task;
    }
    return nullptr;
}

// The completion message and the upload come with the challenges' own screens.
void JXDailyChallenge::updateUserDailyChallgesRecord(int taskType, int64_t amount, int64_t bet) {
    for (DailyChallengeTask& task : tasks) {
        if (!task.isActive || task.task_id != taskType) continue;
        if (bet < task.minimumBet || task.progress >= task.initalWaitage) return;
        bool byAmount =
            taskType == DAILY_TASK_WIN_AMOUNT || taskType == DAILY_TASK_SMALL_WIN_AMOUNT;
        int64_t grown = int64_t(task.progress) + (byAmount ? std::max<int64_t>(amount, 0) : 1);
        task.progress = int32_t(std::min<int64_t>(grown, task.initalWaitage));
        return;
    }
}

float JXDailyChallenge::getStatusOfCurrentDailyChallenge() const {
    const DailyChallengeTask* task = firstActiveTask();
    if (!task || task->initalWaitage <= 0) return 0;
    return float(task->progress) * 100 / float(task->initalWaitage);
}

bool JXDailyChallenge::isMileStoneAchived() const {
    const DailyChallengeTask* task = firstActiveTask();
    return task && task->progress >= task->initalWaitage;
}

void JXDailyChallenge::refreshDailyChallengesRecord(bool, engine::Value) {}
