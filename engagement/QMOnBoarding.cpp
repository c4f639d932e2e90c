/*
 * Keeps one shared record of the player's on-boarding: the flags, the missions and their progress.
 * initiateVariables() fills it from the user's data and has to run before reports can count. A
 * report then raises the matching active mission, redraws the panel of the running machine and
 * uploads the list. Completing and paying a mission is not done here; a reached mission just stops
 * counting.
 */
#include "engagement/QMOnBoarding.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "engagement/QMOnBoardingUI.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

namespace {

QMOnBoarding* s_instance = nullptr;

bool flagOf(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asInt() != 0;
}

Task defaultMission(int32_t id, const char* description, int32_t target, int32_t reward,
                    int32_t active) {
    Task task;
    task._id = id;
    task.description = description;
    task.initalWaitage = target;
    task.rewardAmount = reward;
    task.isActive = active;
    return task;
}

// The panel of the machine showing, when it has one.
void refreshMachinePanel() {
    // There may be no running scene, no machine layer in it, or a machine without a panel; each
    // case leaves nothing to redraw.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* machine =
        scene ? dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)) : nullptr;
    if (machine && machine->onBoardingUI) machine->onBoardingUI->updateCurrentTaskUI();
}

}  // namespace

QMOnBoarding* QMOnBoarding::getInstance() {
    if (!s_instance) {
        s_instance = new QMOnBoarding();
        // The result of init() is ignored: it returns false even though the instance is ready for
        // use.
        s_instance->init();
    }
    return s_instance;
}

bool QMOnBoarding::init() {
    missions.clear();
    return false;
}

// Panels keep the pointer from getInstance(), so none may be used after this. The next
// getInstance() starts with no missions until initiateVariables() runs.
void QMOnBoarding::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool QMOnBoarding::isOnBoardingCompleted() const {
    // An empty list counts as completed, so a player without a record is not held in on-boarding.
    if (is_done || missions.empty()) return true;
    for (const Task& task : missions) {
        if (!task.isCompleted) return false;
    }
    return true;
}

bool QMOnBoarding::isCurrentTaskAchived() const {
    for (const Task& task : missions) {
        if (task.isActive) return task.isTargetReached() && !task.isCompleted;
    }
    return false;
}

float QMOnBoarding::getStatusOfCurrentOnBoardingMission() const {
    for (const Task& task : missions) {
        if (!task.isActive) continue;
        if (task.initalWaitage <= 0) return 100;
        return float(task.progress) * 100 / float(task.initalWaitage);
    }
    return 0;
}

void QMOnBoarding::updateUserOnBoardingMissionRecord(int missionId, int64_t) {
    ServerData* server = ServerData::getInstance();
    bool enabled = server->miscData && server->miscData->is_app_onboarding_enabled != 0;
    if (!enabled || is_done || !is_started) return;
    for (Task& task : missions) {
        if (!task.isActive || task._id != missionId) continue;
        // A reached mission stays active until it is paid; returning here keeps its progress from
        // running past the target and saves an upload.
        if (task.isTargetReached()) return;
        if (missionId >= 1 && missionId <= 3) {
            ++task.progress;
            refreshMachinePanel();
        }
        updateOnBoardingMissionRecord();
        return;
    }
}

void QMOnBoarding::updateOnBoardingMissionRecord() {
    engine::ValueVector list;
    // The whole list goes up as one text value, not just the mission that changed.
    for (const Task& task : missions) list.emplace_back(task.getTaskData());
    ServerData::getInstance()->updateData("app_onboarding.missions",
                                          GameManager::convertValueToString(engine::Value(list)),
                                          "", "singlereplace");
}

void QMOnBoarding::setupForUserOnBoardingTask() {
    // Appends without clearing, so the list must be empty beforehand. Mission 1 alone starts
    // active.
    missions.push_back(defaultMission(1, "SPIN 5 \nTIMES", 5, 1000, 1));
    missions.push_back(defaultMission(2, "REACH LEVEL \n 5", 5, 2000, 0));
    missions.push_back(defaultMission(3, "REACH LEVEL \n 10", 10, 5000, 0));
}

void QMOnBoarding::initiateVariables(engine::ValueMap userInfo) {
    // The reset comes first so that an early return below leaves nothing of a previously loaded
    // user.
    is_welcome_bonus_collected = false;
    is_done = false;
    is_started = false;
    missions.clear();
    auto it = userInfo.find("app_onboarding");
    if (it == userInfo.end() || it->second.getType() != engine::Value::Type::MAP ||
        it->second.asValueMap().empty()) {
        return;
    }
    const engine::ValueMap& onBoarding = it->second.asValueMap();
    is_welcome_bonus_collected = flagOf(onBoarding, "is_welcome_bonus_collected");
    is_done = flagOf(onBoarding, "is_done");
    is_started = flagOf(onBoarding, "is_started");
    auto list = onBoarding.find("missions");
    if (list == onBoarding.end() || list->second.getType() != engine::Value::Type::VECTOR ||
        list->second.asValueVector().empty()) {
        setupForUserOnBoardingTask();
        return;
    }
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (entry.getType() == engine::Value::Type::MAP) missions.emplace_back(entry.asValueMap());
    }
    // The missions are walked in list order and the panel's stars share that order, so the ids
    // must ascend whatever order the record has.
    std::stable_sort(missions.begin(), missions.end(),
                     [](const Task& a, const Task& b) { return a._id < b._id; });
}
