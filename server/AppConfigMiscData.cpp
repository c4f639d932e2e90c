/*
 * Loads the login's four settings, first going back to the header's defaults so that no value from
 * an earlier call survives.
 */
#include "server/AppConfigMiscData.h"

namespace {

int32_t readInt(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asCheckedInt();
}

}  // namespace

void AppConfigMiscData::setValue(const engine::ValueMap& map) {
    *this = AppConfigMiscData();
    // Past this check all four defaults are overwritten.
    if (map.empty()) return;
    is_app_onboarding_enabled = readInt(map, "is_app_onboarding_enabled");
    show_idfa_popup = readInt(map, "show_idfa_popup");
    app_onboarding_slot_machine = readInt(map, "app_onboarding_slot_machine");
    app_onboarding_welcome_coins = readInt(map, "app_onboarding_welcome_coins");
}
