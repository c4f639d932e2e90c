#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// The requests of the game's features past login: bonuses, bonus games, the piggy bank,
// offers, daily challenges and the store's counts. Each path goes to the class of its
// concern; a refused request leaves the record exactly as it was.
class FeatureRequests {
  public:
    static bool handles(const std::string& path);
    // Empty on success, else why the request was refused. The reply holds "result" 1 and
    // receives whatever the request answers besides.
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);
};

}  // namespace gameserver
