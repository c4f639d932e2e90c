#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// Offers that reach a player by a link: any offer id is worth a fixed number of coins, once.
// A refusal is an answer the game shows ("result" 2 with a message), not a failed request.
class OfferCheck {
  public:
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);

    static constexpr json_int_t kOfferCoins = 50000;
};

}  // namespace gameserver
