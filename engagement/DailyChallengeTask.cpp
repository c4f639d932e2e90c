/*
 * Converts a mission between a key-value map and a DailyChallengeTask. The constructor reads the
 * same ten keys that getDailyChallengeTaskData writes, so a key changed on one side must change on
 * the other or its value is lost in a round trip.
 */
#include "engagement/DailyChallengeTask.h"

namespace {

int32_t intOf(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asInt();
}

}  // namespace

DailyChallengeTask::DailyChallengeTask(const engine::ValueMap& data)
    : _id(intOf(data, "_id")),
      task_id(intOf(data, "task_id")),
      isActive(intOf(data, "isActive")),
      userType(intOf(data, "userType")),
      initalWaitage(intOf(data, "initalWaitage")),
      minimumBet(intOf(data, "minimumBet")),
      progress(intOf(data, "progress")),
      collected(intOf(data, "collected")),
      taskHeading(engine::valueAt(data, "taskHeading").asString()),
      reward(engine::valueAt(data, "reward").asString()) {}

// Builds a new map on each call, so editing the result leaves the task itself unchanged.
engine::ValueMap DailyChallengeTask::getDailyChallengeTaskData() const {
    engine::ValueMap data;
    data["_id"] = _id;
    data["task_id"] = task_id;
    data["isActive"] = isActive;
    data["userType"] = userType;
    data["initalWaitage"] = initalWaitage;
    data["minimumBet"] = minimumBet;
    data["progress"] = progress;
    data["collected"] = collected;
    data["taskHeading"] = taskHeading;
    data["reward"] = reward;
    return data;
}
