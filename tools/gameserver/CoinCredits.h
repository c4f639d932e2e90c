#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// Coins the game hands out and reports afterwards: timed bonuses and the deal-or-no-deal game.
// The record's balance follows, never reaching the game's cap. A paid game's chips are kept
// apart, under kPaidChipsKey: its win reaches the balance through the game's "coins" total.
class CoinCredits {
  public:
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);
    // Adds a sender's decimal amount to "coins" and keeps "maximum_coins_reached" at the top
    // balance; empty on success, else why not.
    static std::string credit(json_t* record, const std::string& amount);
    // Adds the paid game's reported chips to the record's kPaidChipsKey; the balance stays.
    static std::string recordPaidChips(json_t* record, const std::string& amount);

    static constexpr const char* kPaidChipsKey = "paid_game_chips_reported";

    static constexpr json_int_t kCap = 1000000000000LL;
};

}  // namespace gameserver
