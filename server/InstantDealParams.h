#pragma once

#include <cstdint>

#include "engine/Value.h"

// How often instant deals may show on a machine switch, from the login's
// "instant_deal_params".
class InstantDealParams {
  public:
    // An empty map gives the pause of 300 s and no deal on a machine switch.
    explicit InstantDealParams(const engine::ValueMap& params);

    int32_t time_diff = 300;
    int32_t show_no_of_deals_on_machine_switch = 0;
};
