#pragma once

#include <jansson.h>

#include <string>

#include "tools/gameserver/JsonRef.h"

namespace gameserver {

// Answers "game_user/spin": keeps the player's coins, bet and win totals and piggy bank in step
// with the spins the device reports, and hands out the payout level the server was started
// with, so that a test or a person can steer the machines.
class SpinService {
  public:
    // Payout levels run from 0 to 4; others are taken as 0.
    explicit SpinService(int payoutLevel = 0);

    // The reply to a spin report of the record's player; changed is set when the record was.
    JsonRef answer(json_t* record, const json_t* body, bool& changed) const;

    int payoutLevel() const { return _payoutLevel; }

  private:
    static void addTo(json_t* record, const char* key, json_int_t amount);
    static void raiseTo(json_t* record, const char* key, json_int_t value);
    static void fillPiggyBank(json_t* record, json_int_t bet);

    int _payoutLevel;
};

}  // namespace gameserver
