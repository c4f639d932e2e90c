#pragma once

#include "engine/Value.h"

// The day's challenge tasks of the player.
class JXDailyChallenge {
  public:
    static JXDailyChallenge* getInstance();
    static void destroyInstance();

    // With regenerate, a new set of tasks for the day, sent to the server.
    void refreshDailyChallengesRecord(bool regenerate, const engine::Value& serverList);

  private:
    JXDailyChallenge() = default;
};
