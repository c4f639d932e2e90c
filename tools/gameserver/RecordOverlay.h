#pragma once

#include <jansson.h>

namespace gameserver {

// Lays fields over a record: an object in both is merged key by key, at every depth; any
// other value of the fields (arrays included) replaces the record's. The fields are copied.
void layOver(json_t* record, const json_t* fields);

}  // namespace gameserver
