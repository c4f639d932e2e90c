/*
 * Applies one store report to the player's JSON record and answers with an empty string on success
 * or the reason for refusal. The path picks the handler: the timed deal overwrites its stored
 * values, while the two counting paths share one routine and differ only in table, id key and
 * field names. Inputs are checked before the record is touched, so a refused report leaves it
 * unchanged.
 */
#include "tools/gameserver/StoreCounts.h"

#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/RecordUpdate.h"

namespace gameserver {
namespace {

// The child returned is borrowed: json_object_set_new hands the new object to parent, so callers
// must not release it. A value of another type under key is replaced by an empty object.
json_t* objectIn(json_t* parent, const char* key) {
    json_t* child = json_object_get(parent, key);
    if (!json_is_object(child)) {
        child = json_object();
        json_object_set_new(parent, key, child);
    }
    return child;
}

// One more of field for the item of the id, under the record's table of that name. The id
// comes as a JSON integer.
std::string count(json_t* record, const char* table, const json_t* body, const char* idKey,
                  const char* first, const char* second) {
    const json_t* id = json_object_get(body, idKey);
    if (!json_is_integer(id)) return std::string(idKey) + " is not an integer";
    std::string field = JsonRef::text(body, "field");
    if (field != first && field != second) return "unknown field \"" + field + "\"";
    json_t* item =
        objectIn(objectIn(record, table), std::to_string(json_integer_value(id)).c_str());
    // A missing field reads as 0, since json_integer_value gives 0 for null, so the first view
    // stores 1 and the next 2.
    json_object_set_new(item, field.c_str(),
                        json_integer(json_integer_value(json_object_get(item, field.c_str())) + 1));
    return std::string();
}

std::string timedDeal(json_t* record, const json_t* body) {
    json_int_t seconds = 0, chips = 0, type = 0;
    if (!RecordUpdate::readWholeNumber(JsonRef::text(body, "request_type"), type) || type != 1)
        return "request_type is not 1";
    if (!RecordUpdate::readWholeNumber(JsonRef::text(body, "deal_active_seconds"), seconds) ||
        seconds < 0)
        return "deal_active_seconds is not a whole number of 0 or more";
    if (!RecordUpdate::readWholeNumber(JsonRef::text(body, "deal_reward_chips"), chips) ||
        chips < 0)
        return "deal_reward_chips is not a whole number of 0 or more";
    // The seconds are stored as a string but the chips below as an integer; a reader of the record
    // has to expect both forms.
    json_object_set_new(record, "deal_remaining_seconds",
                        json_string(std::to_string(seconds).c_str()));
    json_t* deal = objectIn(record, "timed_deal");
    json_object_set_new(deal, "product_id",
                        json_string(JsonRef::text(body, "deal_product_id").c_str()));
    json_object_set_new(deal, "reward_chips", json_integer(chips));
    return std::string();
}

}  // namespace

std::string StoreCounts::answer(const std::string& path, json_t* record, const json_t* body,
                                json_t*) {
    if (path == "game_user/deal") return timedDeal(record, body);
    if (path == "game_user/instant_deal")
        return count(record, "instant_deal_counts", body, "instant_deal_id", "view_count",
                     "buy_count");
    return count(record, "promotional_ad_counts", body, "promotional_ad_id", "view_count",
                 "visit_count");
}

}  // namespace gameserver
