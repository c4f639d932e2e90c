/*
 * Turns the state uploaded by an old install into a stored player. A request passes the token
 * check, the check for both ids and the search for an earlier upload before a player is created;
 * then the device facts go on the player object and the game values go into its record through
 * RecordUpdate. The old_user_id kept on the player is what lets a repeated upload be recognised.
 * The changed flag turns true only on the path that creates a player.
 */
#include "tools/gameserver/OfflineUpgrade.h"

#include <cmath>

#include "tools/gameserver/RecordUpdate.h"

namespace gameserver {
namespace {

// Upload keys that are also keys of the record, in the record's own types.
const char* const kRecordKeys[] = {"coins",
                                   "total_bet_amount",
                                   "last_bet_placed",
                                   "max_bet_placed",
                                   "maximum_coins_reached",
                                   "maximum_win_machine",
                                   "maximum_win",
                                   "bonus_coins",
                                   "media_source",
                                   "level",
                                   "vip_points",
                                   "machine_tuning",
                                   "transaction_count",
                                   "reward_videos_see_count",
                                   "total_games_played",
                                   "total_games_win",
                                   "dollar_spent",
                                   "is_buyer",
                                   "session_count",
                                   "consecutive_days_count",
                                   "buyer_jackpot_wheel_first_purchase",
                                   "hourly_bonus_remaining_seconds",
                                   "daily_bonus_remaining_seconds",
                                   "daily_bell_bonus_remaining_seconds",
                                   "daily_challenges_remaining_seconds",
                                   "deal_remaining_seconds",
                                   "custom_data",
                                   "name"};

// A body value as the text a record update takes: numbers in decimal, whole ones without a
// fraction; anything else empty.
std::string asText(const json_t* value) {
    if (json_is_string(value))
        return std::string(json_string_value(value), json_string_length(value));
    if (json_is_integer(value)) return std::to_string(json_integer_value(value));
    if (json_is_real(value)) {
        double d = json_real_value(value);
        // So 1500.0 becomes "1500", while 2.5 becomes "2.500000". The bound lies just under 2^53
        // (about 9.007e15), up to which doubles hold every whole number exactly, and it keeps the
        // cast within int64_t.
        if (std::floor(d) == d && std::fabs(d) < 9e15) return std::to_string(int64_t(d));
        return std::to_string(d);
    }
    return std::string();
}

JsonRef reply(int result, int code, const char* message) {
    JsonRef out = JsonRef::object();
    json_object_set_new(out.get(), "result", json_integer(result));
    // A code of 0 means no error, and the field is then left out.
    if (code) json_object_set_new(out.get(), "error_code", json_integer(code));
    json_object_set_new(out.get(), "message", json_string(message));
    return out;
}

}  // namespace

OfflineUpgrade::OfflineUpgrade(PlayerStore& store, std::string clientToken)
    : _store(store), _clientToken(std::move(clientToken)) {}

JsonRef OfflineUpgrade::answer(const json_t* body, int64_t now, bool& changed) {
    changed = false;
    if (!_clientToken.empty() && JsonRef::text(body, "security_token") != _clientToken)
        return reply(0, 701, "Invalid security token");
    std::string oldId = JsonRef::text(body, "old_user_id");
    std::string device = JsonRef::text(body, "device_id");
    // Without the old id a repeat could not be recognised, and without the device id the later
    // login would have no device to find the player by.
    if (oldId.empty() || device.empty()) return reply(0, 700, "No old install named");
    // This must come before create, which makes a new player at each call.
    if (_store.findBy("old_user_id", oldId)) return reply(1, 0, "Already upgraded");

    json_t* player = _store.create(now);
    changed = true;
    // Stored beside the record, not in it, because findBy reads the player object itself.
    json_object_set_new(player, "old_user_id", json_string(oldId.c_str()));
    for (const char* key : {"device_id", "device_name", "device_model", "device_version",
                            "app_version", "gender", "facebook_id"}) {
        // An absent or empty value is not stored, so the player carries only the facts the device
        // sent.
        std::string value = JsonRef::text(body, key);
        if (!value.empty()) json_object_set_new(player, key, json_string(value.c_str()));
    }
    copyRecord(PlayerStore::record(player), body);
    return reply(1, 0, "Upgraded");
}

// Each value goes in as a record update would put it, so a value of the wrong kind is left
// out and the record keeps its fresh value.
void OfflineUpgrade::copyRecord(json_t* record, const json_t* body) {
    for (const char* key : kRecordKeys) {
        const json_t* value = json_object_get(body, key);
        // A key the device did not send keeps the value create gave it.
        if (!value) continue;
        RecordUpdate::apply(record, "singlereplace", key, asText(value), "");
    }
}

}  // namespace gameserver
