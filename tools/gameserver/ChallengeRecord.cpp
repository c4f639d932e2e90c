/*
 * Stores the daily challenges string of a request in the record without parsing it. Both fields
 * are checked first, so a refusal returns its reason and leaves the record unchanged; an empty
 * return means success.
 */
#include "tools/gameserver/ChallengeRecord.h"

#include "tools/gameserver/JsonRef.h"

namespace gameserver {

std::string ChallengeRecord::answer(const std::string&, json_t* record, const json_t* body,
                                    json_t*) {
    std::string update = JsonRef::text(body, "is_to_update");
    if (update != "True" && update != "False") return "is_to_update is not True or False";
    if (!json_is_string(json_object_get(body, "daily_challenges_string")))
        return "daily_challenges_string is missing";
    std::string challenges = JsonRef::text(body, "daily_challenges_string");
    json_object_set_new(record, "daily_challenges_string",
                        json_stringn(challenges.data(), challenges.size()));
    return std::string();
}

}  // namespace gameserver
