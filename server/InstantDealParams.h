#pragma once

#include <cstdint>

#include "engine/Value.h"

// How often instant deals show on a machine switch, from the login reply.
class InstantDealParams {
  public:
    // An empty map leaves no deal on a machine switch and five minutes between deals.
    explicit InstantDealParams(const engine::ValueMap& map);

    int32_t time_diff = 0;
    int32_t show_no_of_deals_on_machine_switch = 0;
};
