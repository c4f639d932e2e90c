#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// Keeps the player's daily challenges as the game last sent them, for the next login.
class ChallengeRecord {
  public:
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);
};

}  // namespace gameserver
