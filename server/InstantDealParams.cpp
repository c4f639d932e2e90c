/*
 * Takes the two limits on instant deals from a map; only an empty map gets the default pause, any
 * other overwrites both fields.
 */
#include "server/InstantDealParams.h"

namespace {

const int32_t kDefaultTimeDiff = 300;

int32_t readInt(const engine::ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asCheckedInt();
}

}  // namespace

InstantDealParams::InstantDealParams(const engine::ValueMap& map) {
    if (map.empty()) {
        time_diff = kDefaultTimeDiff;
        return;
    }
    time_diff = readInt(map, "time_diff");
    show_no_of_deals_on_machine_switch = readInt(map, "show_no_of_deals_on_machine_switch");
}
