#pragma once

#include <cstdint>

// The on-boarding and consent switches of the login's "misc_data", with the values that hold
// until a login brings them.
class AppConfigMiscData {
  public:
    int32_t is_app_onboarding_enabled = 0;
    int32_t show_idfa_popup = 0;
    int32_t app_onboarding_slot_machine = 0;
    int32_t app_onboarding_welcome_coins = 50000;
};
