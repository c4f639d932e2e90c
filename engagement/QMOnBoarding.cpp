#include "engagement/QMOnBoarding.h"

#include <string>

namespace {

QMOnBoarding* s_instance = nullptr;

int intOf(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asInt();
}

bool flagOf(const engine::ValueMap& map, const char* key) {
    return intOf(map, key) != 0;
}

std::string textOf(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asString();
}

}  // namespace

QMOnBoarding* QMOnBoarding::getInstance() {
    if (!s_instance) s_instance = new QMOnBoarding();
    return s_instance;
}

void QMOnBoarding::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool QMOnBoarding::isOnBoardingCompleted() const {
    if (is_done || missions.empty()) return true;
    for (const Task& task : missions) {
        if (!task.isCompleted) return false;
    }
    return true;
}

bool QMOnBoarding::isCurrentTaskAchived() const {
    for (const Task& task : missions) {
        if (task.isActive) return task.progress >= task.initalWaitage;
    }
    return false;
}

void QMOnBoarding::updateUserOnBoardingMissionRecord(int, int64_t) {}

void QMOnBoarding::initiateVariables(engine::ValueMap userInfo) {
    is_welcome_bonus_collected = false;
    is_done = false;
    is_started = false;
    missions.clear();
    auto it = userInfo.find("app_onboarding");
    if (it == userInfo.end() || it->second.getType() != engine::Value::Type::MAP) return;
    const engine::ValueMap& onBoarding = it->second.asValueMap();
    is_welcome_bonus_collected = flagOf(onBoarding, "is_welcome_bonus_collected");
    is_done = flagOf(onBoarding, "is_done");
    is_started = flagOf(onBoarding, "is_started");
    auto list = onBoarding.find("missions");
    if (list == onBoarding.end() || list->second.getType() != engine::Value::Type::VECTOR) return;
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& fields = entry.asValueMap();
        Task task;
        task.description = textOf(fields, "description");
        task._id = intOf(fields, "_id");
        task.isActive = intOf(fields, "isActive");
        task.isCompleted = intOf(fields, "isCompleted");
        task.rewardAmount = intOf(fields, "rewardAmount");
        task.progress = intOf(fields, "progress");
        task.initalWaitage = intOf(fields, "initalWaitage");
        missions.push_back(task);
    }
}
