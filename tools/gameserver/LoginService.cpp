/*
 * Answers a login: checks the client token and the login kind, finds or creates the player, issues
 * a new session token and builds "user_info" and "app_config". The player holds identity and
 * session, the record inside it the game's values. answer() depends on its order: the old
 * "last_seen" is read before it is overwritten, and the record is brought up to date before it is
 * copied into the reply. Saving is left to the caller, told through changed.
 */
#include "tools/gameserver/LoginService.h"

#include <cstdlib>
#include <ctime>

#include "tools/gameserver/BonusCountdowns.h"
#include "tools/gameserver/RecordOverlay.h"

namespace gameserver {
namespace {

// The daily wheel's unlock increments "deal_no_deal.is_active"; the login's flag follows it,
// so a game unlocked in one session is free in the next.
void freeGameFromColumn(json_t* userInfo) {
    // json_object_get returns null for a null or non-object argument, so a missing "deal_no_deal"
    // needs no test of its own; the flag then stays as the record has it.
    json_t* column = json_object_get(json_object_get(userInfo, "deal_no_deal"), "is_active");
    if (!column) return;
    // The column may hold different JSON types, so each is brought to an integer: "1", 1, 1.0 and
    // true switch the flag on, while 0, 0.5 (cut to 0), "abc", false and null switch it off.
    json_int_t active = 0;
    if (json_is_integer(column)) active = json_integer_value(column);
    if (json_is_real(column)) active = json_int_t(json_real_value(column));
    if (json_is_string(column)) active = std::atoll(json_string_value(column));
    if (json_is_true(column)) active = 1;
    json_object_set_new(userInfo, "is_free_deal_no_deal_active", json_boolean(active > 0));
}

// Values the game reads from "app_config"; numbers the game reads through text stay text, as
// a real deployment sends them.
const char* const kAppConfig =
    R"({
  "buy_page": "3", "strategy": "1", "purchase_frequency": 3, "buy_page_offer_new_user": 1,
  "machine_tuning_level": "1000", "machine_tuning_buyer": "10",
  "machine_tuning_loyal_user": "1", "occasion": "0", "current_version": 1.0,
  "current_version_check": false, "later_mandatory_update_status": 0,
  "mandatory_update_coins": 0, "biasing_status": 0,
  "level_array": "0,0,0,2,5,8,10,12,15,22,30,40,50,55,70,80,90,110,135,160,190,220,)"
    R"(260,300,350,410,480,560",
  "machine_order": "2001,2013,2017,2028,2027,2018,2002,2023,2026,2009,2025,2005,2019,)"
    R"(2014,2011,2022,2003,2006,2021,2010,2015,2012,2004,2008,2016,2007,2020,2024",
  "featured_machine_order": "2013,2017,2028", "new_machine_order": "2027,2026",
  "machine_unavailable": "", "notify_control": 3, "show_special_popup": true,
  "after_xgames_show_specialpopup": 20, "paid_wheel": 1, "wheel_control": 1000,
  "happy_hour": 0, "buypopup_frequency": 2, "buyer_strategy": 3, "real_money_url": "",
  "real_money_show": 0, "big_win_control": 0, "win_animation_control": "111",
  "win_control": "100", "false_win": 15, "bet_control": "{\"reel_3\":20}",
  "ping_time": 30000, "special_notification_coins": 5000, "daily_bonus_coins": 10000,
  "hourly_bonus_coins": 2500, "reward_videos_see_count": 0, "bonus_max_consecutive_days": 7,
  "misc_data": {"is_app_onboarding_enabled": 0, "show_idfa_popup": 0,
                "app_onboarding_slot_machine": 2001, "app_onboarding_welcome_coins": 50000},
  "instant_deals": [],
  "instant_deal_params": {"time_diff": 300, "show_no_of_deals_on_machine_switch": 2},
  "deal_non_buyer_flag": 0, "deal_non_buyer_image": "", "deal_non_buyer_coins": 0,
  "deal_non_buyer_product": 0, "deal_buyer_flag": 1, "deal_buyer_image": "",
  "deal_buyer_coins": 0, "deal_buyer_product": 0
})";

JsonRef refusal(int code, const char* message) {
    JsonRef reply = JsonRef::object();
    json_object_set_new(reply.get(), "result", json_integer(0));
    json_object_set_new(reply.get(), "error_code", json_integer(code));
    json_object_set_new(reply.get(), "message", json_string(message));
    return reply;
}

// json_stringn yields null for text that is not valid UTF-8, and the set then fails and leaves the
// old value in place.
void setText(json_t* object, const char* key, const std::string& value) {
    json_object_set_new(object, key, json_stringn(value.data(), value.size()));
}

}  // namespace

LoginService::LoginService(PlayerStore& store, std::string clientToken, uint64_t seed)
    : _store(store), _clientToken(std::move(clientToken)), _tokens(seed) {}

// Parsed anew for each login, so the overrides merged in later never carry over to the next one.
// When the record has no "reward_videos_see_count", setting a null value fails and the default 0
// remains.
JsonRef LoginService::appConfig(const json_t* record) {
    JsonRef config(json_loads(kAppConfig, 0, nullptr));
    json_object_set(config.get(), "reward_videos_see_count",
                    json_object_get(record, "reward_videos_see_count"));
    return config;
}

JsonRef LoginService::answer(const json_t* body, int64_t now, const json_t* appConfigOverrides,
                             bool& changed, const json_t* guestFields) {
    // Cleared first so that both refusals below report nothing to save.
    changed = false;
    if (!_clientToken.empty() && JsonRef::text(body, "security_token") != _clientToken)
        return refusal(701, "Invalid security token");
    std::string kind = JsonRef::text(body, "logged_as");
    if (kind != "guest" && kind != "facebook" && kind != "apple")
        return refusal(702, "Unknown login kind");

    json_t* player = playerFor(body, kind);
    // The guest fields go only onto a newly created guest; a returning player keeps the record as
    // it is.
    if (!player) {
        player = _store.create(now);
        if (kind == "guest") layOver(PlayerStore::record(player), guestFields);
    }
    changed = true;
    json_t* record = PlayerStore::record(player);
    // Must be read before "last_seen" is set to now further down, or the time since the last
    // session would come out as 0.
    int64_t lastSeen = JsonRef::integer(player, "last_seen");
    int64_t created = JsonRef::integer(player, "created_at");

    std::string token = newToken();
    setText(player, "session_token", token);
    // A receipt signed in an earlier session (a restored purchase) stays good.
    json_t* given = json_object_get(player, "session_tokens");
    // The player owns the new array once it is set; given stays a borrowed pointer, valid for the
    // append below.
    if (!json_is_array(given)) {
        given = json_array();
        json_object_set_new(player, "session_tokens", given);
    }
    json_array_append_new(given, json_string(token.c_str()));
    json_object_set_new(player, "last_seen", json_integer(now));
    for (const char* key : {"device_id", "device_name", "device_model", "device_version",
                            "app_version", "device_ram", "gender"}) {
        // A member the body leaves out does not erase what an earlier login stored.
        std::string value = JsonRef::text(body, key);
        if (!value.empty()) setText(player, key, value);
    }
    // A player found by user or device id is tied to the account here, so later logins find it by
    // the account from any device.
    if (kind == "facebook") {
        setText(player, "facebook_id", JsonRef::text(body, "facebook_id"));
    } else if (kind == "apple") {
        setText(player, "apple_id", JsonRef::text(body, "apple_id"));
    }
    if (kind != "guest") {
        std::string name = JsonRef::text(body, "name");
        // An empty name keeps the old one, while "email_id" follows the body even when that is
        // empty.
        if (!name.empty()) setText(record, "name", name);
        setText(record, "email_id", JsonRef::text(body, "email_id"));
    }
    // A missing count reads as 0, which makes this session 1. That first session has no
    // predecessor, so it reports 0 seconds and an empty end time; later, a "last_seen" of 1000 and
    // a now of 4600 give 3600.
    json_int_t sessions = json_integer_value(json_object_get(record, "session_count")) + 1;
    json_object_set_new(record, "session_count", json_integer(sessions));
    json_object_set_new(record, "seconds_since_last_session",
                        json_integer(sessions == 1 ? 0 : now - lastSeen));
    setText(record, "session_end_date_time", sessions == 1 ? std::string() : dateTime(lastSeen));
    // Whole days, rounded down: 200000 seconds after creation count as 2. A clock behind the
    // creation time gives 0 instead of a negative number.
    json_object_set_new(record, "days_since_user_created",
                        json_integer(now > created ? (now - created) / 86400 : 0));

    JsonRef reply = JsonRef::object();
    json_object_set_new(reply.get(), "result", json_integer(1));
    json_object_set_new(reply.get(), "message", json_string("Login successful"));
    setText(reply.get(), "session_token", token);
    // Has to precede the deep copy, or the reply would miss the countdowns written into the
    // record.
    BonusCountdowns::intoRecord(player, record, now);
    // The free-game flag and the arrears are worked into this copy, not the stored record. The
    // reply takes ownership of it below.
    json_t* userInfo = json_deep_copy(record);
    freeGameFromColumn(userInfo);
    BonusCountdowns::takeArrears(player, userInfo);
    json_object_set_new(reply.get(), "user_info", userInfo);
    JsonRef config = appConfig(record);
    // Merged last so that an override wins over both the defaults and the record's value; with
    // null overrides the update fails and changes nothing.
    json_object_update(config.get(), const_cast<json_t*>(appConfigOverrides));
    json_object_set_new(reply.get(), "app_config", config.release());
    return reply;
}

// The account id comes first, so signing in on a device that another player has used finds the
// account's own player. The user id is tried next, the device id last; null means that answer()
// creates a player.
json_t* LoginService::playerFor(const json_t* body, const std::string& kind) const {
    json_t* player = nullptr;
    if (kind == "facebook")
        player = _store.findBy("facebook_id", JsonRef::text(body, "facebook_id"));
    if (kind == "apple") player = _store.findBy("apple_id", JsonRef::text(body, "apple_id"));
    if (!player) player = _store.find(JsonRef::text(body, "user_id"));
    if (!player) player = _store.findBy("device_id", JsonRef::text(body, "device_id"));
    return player;
}

// Two draws of 64 bits give 16 hex digits each, 32 in all, lowest four bits first: a draw ending
// in 0x1f starts with "f1".
std::string LoginService::newToken() {
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 2; ++i) {
        uint64_t bits = _tokens();
        for (int k = 0; k < 16; ++k, bits >>= 4) token.push_back(kHex[bits & 15]);
    }
    return token;
}

// In UTC, whatever the host's time zone: 86400 gives "1970-01-02 00:00:00". gmtime_r fills the
// caller's struct instead of a shared one.
std::string LoginService::dateTime(int64_t seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace gameserver
