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
    virtual ~JXDailyChallenge() = default;

    // 1-6 from the stored coin balance.
    int getUserType() const;
    // A restore takes an array as the server gives it, sorted by slot; anything else, or a
    // regeneration, makes and uploads a new set for the current balance.
    void refreshDailyChallengesRecord(bool regenerate, engine::Value serverList);
    void updateUserDailyChallgesRecord(int taskType, int64_t amount, int64_t bet);
    bool isCurrentTaskUpdated(DailyChallengeTask& task, int taskType, int64_t amount);
    // Uploads every task.
    void updateDailyChanllengeRecord();
    // Progress x 100 / target of the first active task; 0 without one, 100 for a target of 0.
    float getStatusOfCurrentDailyChallenge() const;
    bool isMileStoneAchived() const;
    // 1 + the tasks reached and collected: the number of the current mission.
    int getNumberOfTaskCompletionDailyChallenge() const;
    // The tasks as the JSON text the server keeps.
    std::string tasksJson() const;

    std::vector<DailyChallengeTask> tasks;

  protected:
    virtual bool init() { return false; }

  private:
    JXDailyChallenge() = default;

    const DailyChallengeTask* firstActiveTask() const;
    void generate();
};

// A uniform draw of the shared generator, modulo n.
int myrandomV(int n);
