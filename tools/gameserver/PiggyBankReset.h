#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// The piggy bank after its purchase: emptied, same product and capacity, and handed back
// as the record now holds it.
class PiggyBankReset {
  public:
    static std::string answer(const std::string& path, json_t* record, const json_t* body,
                              json_t* reply);
};

}  // namespace gameserver
