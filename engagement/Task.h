#pragma once

#include <cstdint>
#include <string>

#include "engine/Value.h"

// One on-boarding mission.
struct Task {
    Task() = default;
    // Numbers read as integers, the description as text; a missing key reads as 0 or empty.
    explicit Task(const engine::ValueMap& data);

    // The mission as the server's "app_onboarding.missions" keeps it.
    engine::ValueMap getTaskData() const;
    // A target of 0 or less counts as reached.
    bool isTargetReached() const { return initalWaitage <= 0 || progress >= initalWaitage; }

    std::string description;
    int32_t _id = 0;
    int32_t isActive = 0;
    int32_t isCompleted = 0;
    int32_t rewardAmount = 0;
    int32_t progress = 0;
    int32_t initalWaitage = 0;
};
