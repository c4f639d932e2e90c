#include "engagement/JXDailyChallenge.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/GameManager.h"
#include "app/NDKManager.h"
#include "app/QMUserDefault.h"
#include "engagement/DailyChallengeRules.h"
#include "engine/Random.h"
#include "server/ServerData.h"

namespace {
JXDailyChallenge* s_instance = nullptr;
}

int myrandomV(int n) {
    if (n <= 0) return 0;
    return int(engine::Random::next31() % uint32_t(n));
}

JXDailyChallenge* JXDailyChallenge::getInstance() {
    if (!s_instance) {
        s_instance = new JXDailyChallenge();
        s_instance->init();
    }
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

int JXDailyChallenge::getUserType() const {
    std::string chips = QMUserDefault::getInstance()->getStringForKey("chips");
    return daily_challenge::userTypeForChips(std::strtoull(chips.c_str(), nullptr, 10));
}

void JXDailyChallenge::generate() {
    tasks = daily_challenge::generateTasks(daily_challenge::shuffledTypes(myrandomV), getUserType(),
                                           GameManager::abbreviateNumber);
    ServerData::getInstance()->updateChallengesStr(tasksJson(), true);
}

void JXDailyChallenge::refreshDailyChallengesRecord(bool regenerate, engine::Value serverList) {
    tasks.clear();
    if (regenerate || serverList.getType() != engine::Value::Type::VECTOR) {
        generate();
        return;
    }
    for (const engine::Value& entry : serverList.asValueVector()) {
        tasks.emplace_back(entry.getType() == engine::Value::Type::MAP ? entry.asValueMap()
                                                                       : engine::ValueMap());
    }
    std::stable_sort(
        tasks.begin(), tasks.end(),
        [](const DailyChallengeTask& a, const DailyChallengeTask& b) { return a._id < b._id; });
}

void JXDailyChallenge::updateUserDailyChallgesRecord(int taskType, int64_t amount, int64_t bet) {
    for (DailyChallengeTask& task : tasks) {
        if (!task.isActive || task.task_id != taskType) continue;
        if (bet < task.minimumBet || daily_challenge::isTargetReached(task)) return;
        if (isCurrentTaskUpdated(task, taskType, amount)) updateDailyChanllengeRecord();
        return;
    }
}

bool JXDailyChallenge::isCurrentTaskUpdated(DailyChallengeTask& task, int taskType,
                                            int64_t amount) {
    // In 64 bits: a single win may pass what an int32 holds.
    int64_t grown = int64_t(task.progress) + daily_challenge::stepOf(taskType, amount);
    if (grown >= task.initalWaitage) {
        task.progress = task.initalWaitage;
        NDKManager::getInstance()->showNotificationWithCompleteTask(task.taskHeading);
    } else {
        task.progress = int32_t(grown);
    }
    return true;
}

std::string JXDailyChallenge::tasksJson() const {
    engine::ValueVector list;
    for (const DailyChallengeTask& task : tasks)
        list.emplace_back(task.getDailyChallengeTaskData());
    return GameManager::convertValueToString(engine::Value(list));
}

void JXDailyChallenge::updateDailyChanllengeRecord() {
    ServerData::getInstance()->updateChallengesStr(tasksJson(), false);
}

float JXDailyChallenge::getStatusOfCurrentDailyChallenge() const {
    const DailyChallengeTask* task = firstActiveTask();
    return task ? daily_challenge::percentOf(*task) : 0;
}

bool JXDailyChallenge::isMileStoneAchived() const {
    const DailyChallengeTask* task = firstActiveTask();
    return task && daily_challenge::isTargetReached(*task);
}

int JXDailyChallenge::getNumberOfTaskCompletionDailyChallenge() const {
    int done = 0;
    for (const DailyChallengeTask& task : tasks) {
        if (task.collected && daily_challenge::isTargetReached(task)) ++done;
    }
    return 1 + done;
}
