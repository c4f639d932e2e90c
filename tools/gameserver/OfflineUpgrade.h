#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>

#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/PlayerStore.h"

namespace gameserver {

// Answers "app/offline/upgrade": makes the player of an old offline install from the state the
// device uploads, so that the login that follows finds it by its device. An install uploaded
// before is answered as a success without a second player, since the device may not have heard
// the first answer.
class OfflineUpgrade {
  public:
    // An empty client token accepts any "security_token".
    OfflineUpgrade(PlayerStore& store, std::string clientToken);

    // The reply to an upgrade body; changed is set when a player was created.
    JsonRef answer(const json_t* body, int64_t now, bool& changed);

  private:
    static void copyRecord(json_t* record, const json_t* body);

    PlayerStore& _store;
    std::string _clientToken;
};

}  // namespace gameserver
