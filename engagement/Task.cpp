/*
 * Turns a mission's key-value map into fields and back, under the same key names in both
 * directions.
 */
#include "engagement/Task.h"

namespace {

int32_t intOf(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asInt();
}

}  // namespace

Task::Task(const engine::ValueMap& data)
    : description(engine::valueAt(data, "description").asString()),
      _id(intOf(data, "_id")),
      isActive(intOf(data, "isActive")),
      isCompleted(intOf(data, "isCompleted")),
      rewardAmount(intOf(data, "rewardAmount")),
      progress(intOf(data, "progress")),
      initalWaitage(intOf(data, "initalWaitage")) {}

// Writes each field under the key the constructor reads, so a field added to one side has to be
// added to the other.
engine::ValueMap Task::getTaskData() const {
    engine::ValueMap data;
    data["description"] = description;
    data["_id"] = _id;
    data["isActive"] = isActive;
    data["isCompleted"] = isCompleted;
    data["rewardAmount"] = rewardAmount;
    data["progress"] = progress;
    data["initalWaitage"] = initalWaitage;
    return data;
}
