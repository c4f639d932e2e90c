#pragma once

#include <jansson.h>

#include <cstdint>
#include <random>
#include <string>

#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/PlayerStore.h"

namespace gameserver {

// Answers "login": finds the player the device speaks for (by Facebook or Apple id for those
// kinds, then by user id, then by device id), or creates a guest, opens a new session and
// hands out the record and the app settings.
class LoginService {
  public:
    // An empty client token accepts any "security_token".
    LoginService(PlayerStore& store, std::string clientToken, uint64_t seed);

    // The reply to a login body; changed is set when a player was created or changed. A guest
    // created here gets the guest fields laid over its fresh record.
    JsonRef answer(const json_t* body, int64_t now, const json_t* appConfigOverrides,
                   bool& changed, const json_t* guestFields = nullptr);
    // The settings every login hands out, before the overrides of a test.
    static JsonRef appConfig(const json_t* record);

  private:
    json_t* playerFor(const json_t* body, const std::string& kind) const;
    std::string newToken();
    static std::string dateTime(int64_t seconds);

    PlayerStore& _store;
    std::string _clientToken;
    std::mt19937_64 _tokens;
};

}  // namespace gameserver
