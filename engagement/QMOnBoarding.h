#pragma once

#include "engine/Value.h"

// The on-boarding missions of a new player.
class QMOnBoarding {
  public:
    static QMOnBoarding* getInstance();
    static void destroyInstance();

    // Takes the login's "user_info" map, whose "app_onboarding" holds the missions.
    void initiateVariables(engine::ValueMap userInfo);

  private:
    QMOnBoarding() = default;
};
