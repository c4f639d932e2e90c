#pragma once

#include <cstdint>

#include "engine/Value.h"

// The login reply's small record of on-boarding and ad switches, read by the on-boarding
// missions, the video-ad set-up and the lobby.
class AppConfigMiscData {
  public:
    // Back to the defaults, then the four keys when the map holds anything: a key missing
    // from a present record reads 0, the welcome coins too.
    void setValue(const engine::ValueMap& map);

    static constexpr int32_t kDefaultWelcomeCoins = 50000;

    int32_t is_app_onboarding_enabled = 0;
    int32_t show_idfa_popup = 0;
    int32_t app_onboarding_slot_machine = 0;
    int32_t app_onboarding_welcome_coins = kDefaultWelcomeCoins;
};
