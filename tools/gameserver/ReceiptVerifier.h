#pragma once

#include <jansson.h>

#include <string>

#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/PlayerStore.h"

namespace gameserver {

// Answers "game_user/inapp/verify_receipt" and the emergency verification path: a receipt is
// good when its signature is the HMAC-SHA256 of "receipt_data" under a session token the
// player was given, in hexadecimal, and neither its transaction id nor its signature was seen
// before. A good receipt credits its chips and VIP points once (a trusted player's is only
// recorded); the same receipt again in the session that recorded it answers 1 without credit.
// The transactions seen are kept with each player, so a state file remembers them.
class ReceiptVerifier {
  public:
    explicit ReceiptVerifier(PlayerStore& store);

    static bool serves(const std::string& path);
    // The reply for the player's receipt; changed is set when the player was credited.
    JsonRef answer(json_t* player, const json_t* body, bool& changed) const;
    // The signature the desktop store gives a receipt of this session, in lower-case hex.
    static std::string sign(const std::string& sessionToken, const std::string& receiptData);

  private:
    // Signed under the session token the player holds or any it was given before.
    static bool signedForPlayer(const json_t* player, const std::string& receipt,
                                const std::string& signature);
    bool seen(const std::string& key, const std::string& value) const;

    PlayerStore& _store;
};

}  // namespace gameserver
