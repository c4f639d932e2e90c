#pragma once

#include <cstdint>
#include <vector>

#include "engagement/DailyChallengeTask.h"
#include "engine/Value.h"

// The day's six missions: what a spin adds to the active one, and its progress.
class JXDailyChallenge {
  public:
    static JXDailyChallenge* getInstance();
    static void destroyInstance();

    void updateUserDailyChallgesRecord(int taskType, int64_t amount, int64_t bet);
    // Progress x 100 / target of the first active task; 0 without one.
    float getStatusOfCurrentDailyChallenge() const;
    bool isMileStoneAchived() const;
    void refreshDailyChallengesRecord(bool regenerate, engine::Value serverList);

    std::vector<DailyChallengeTask> tasks;

  private:
    JXDailyChallenge() = default;

    const DailyChallengeTask* firstActiveTask() const;
};
