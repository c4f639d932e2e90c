#pragma once

#include <cstdint>
#include <vector>

#include "engagement/Task.h"
#include "engine/Value.h"

// The on-boarding state of a new player and the missions that guide the first plays.
class QMOnBoarding {
  public:
    static QMOnBoarding* getInstance();
    static void destroyInstance();

    // Done, no missions, or every mission completed.
    bool isOnBoardingCompleted() const;
    bool isCurrentTaskAchived() const;
    void updateUserOnBoardingMissionRecord(int missionId, int64_t amount);
    void initiateVariables(engine::ValueMap userInfo);

    bool is_welcome_bonus_collected = false;
    bool is_done = false;
    bool is_started = false;
    std::vector<Task> missions;

  private:
    QMOnBoarding() = default;
};
