#include "engagement/Task.h"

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
