#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// The store's counts: views and purchases of instant deals, views and visits of promotions,
// and how long the timed deal has left with what it pays.
class StoreCounts {
  public:
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);
};

}  // namespace gameserver
