#pragma once

#include <jansson.h>

#include "tools/gameserver/JsonRef.h"

namespace gameserver {

// Answers "game_user/machine/get": a machine's record with its id and bet ladder. It carries
// no reel strips or weight tables, so the machines play on their built-in ones; a test that
// wants them scripts the whole reply through "/_control".
class MachineRecord {
  public:
    static JsonRef answer(const json_t* body);
};

}  // namespace gameserver
