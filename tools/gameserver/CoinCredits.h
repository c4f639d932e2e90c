#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// Coins the game hands out and reports afterwards: timed bonuses and the deal-or-no-deal
// game. The record's balance follows, never reaching the game's cap; the paid game's chips
// are only recorded, its win reaching the balance as the new total.
class CoinCredits {
  public:
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);
    // Adds a sender's decimal amount to "coins" and keeps "maximum_coins_reached" at the top
    // balance; empty on success, else why not.
    static std::string credit(json_t* record, const std::string& amount);
    // The record's "deal_no_deal" object, made when missing.
    static json_t* dealNoDealColumn(json_t* record);
    // The paid game's chips, kept under "deal_no_deal" without touching the balance; the game
    // is owed no longer.
    static std::string recordPaidChips(json_t* record, const std::string& amount);

    static constexpr json_int_t kCap = 1000000000000LL;
};

}  // namespace gameserver
