#include "engagement/JXDailyChallenge.h"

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

void JXDailyChallenge::updateUserDailyChallgesRecord(int, int64_t, int64_t) {}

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
