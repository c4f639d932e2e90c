#include "server/InstantDealParams.h"

InstantDealParams::InstantDealParams(const engine::ValueMap& params) {
    if (params.empty()) return;
    auto read = [&params](const char* key) {
        auto it = params.find(key);
        return it == params.end() ? 0 : it->second.asInt();
    };
    time_diff = read("time_diff");
    show_no_of_deals_on_machine_switch = read("show_no_of_deals_on_machine_switch");
}
