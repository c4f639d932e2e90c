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
    virtual ~QMOnBoarding() = default;

    // Done, no missions, or every mission completed.
    bool isOnBoardingCompleted() const;
    // The first active mission reached its target and is not completed yet.
    bool isCurrentTaskAchived() const;
    // Progress x 100 / target of the first active mission; 100 for a target of 0 or less.
    float getStatusOfCurrentOnBoardingMission() const;
    // Missions 1-3 count one step per report while on-boarding runs.
    void updateUserOnBoardingMissionRecord(int missionId, int64_t amount);
    // Uploads every mission.
    void updateOnBoardingMissionRecord();
    // A missing or empty record leaves no missions; one without missions gets the defaults.
    void initiateVariables(engine::ValueMap userInfo);
    // Appends the three default missions.
    void setupForUserOnBoardingTask();

    bool is_welcome_bonus_collected = false;
    bool is_done = false;
    bool is_started = false;
    std::vector<Task> missions;

  protected:
    // Starts with no missions.
    virtual bool init();

  private:
    QMOnBoarding() = default;
};
