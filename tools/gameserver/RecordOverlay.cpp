/*
 * Merges one JSON object into another in place by recursion, leaving the record untouched when
 * either side is not an object.
 */
#include "tools/gameserver/RecordOverlay.h"

namespace gameserver {

void layOver(json_t* record, const json_t* fields) {
    if (!json_is_object(record) || !json_is_object(fields)) return;
    const char* key;
    json_t* value;
    json_object_foreach(const_cast<json_t*>(fields), key, value) {
        json_t* mine = json_object_get(record, key);
        if (json_is_object(mine) && json_is_object(value)) {
            layOver(mine, value);
        } else {
            // The deep copy keeps later edits of the record out of the fields.
            json_object_set_new(record, key, json_deep_copy(value));
        }
    }
}

}  // namespace gameserver
