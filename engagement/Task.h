#pragma once

#include <cstdint>
#include <string>

// One on-boarding mission.
struct Task {
    std::string description;
    int32_t _id = 0;
    int32_t isActive = 0;
    int32_t isCompleted = 0;
    int32_t rewardAmount = 0;
    int32_t progress = 0;
    int32_t initalWaitage = 0;
};
