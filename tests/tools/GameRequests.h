#pragma once

#include <string>

#include "tools/gameserver/JsonRef.h"

// Bodies of the requests the game sends, as the tests of the server need them.
namespace game_requests {

inline std::string login(const std::string& kind, const std::string& userId,
                         const std::string& deviceId, const std::string& socialId = "") {
    gameserver::JsonRef body = gameserver::JsonRef::object();
    auto set = [&](const char* key, const std::string& value) {
        json_object_set_new(body.get(), key, json_string(value.c_str()));
    };
    set("app_id", "7");
    set("app_name", "LoopbackSlots");
    set("security_token", "client-token-1");
    set("device_type", "2");
    set("logged_as", kind);
    json_object_set_new(body.get(), "development", json_integer(0));
    set("facebook_id", kind == "facebook" ? socialId : "");
    if (kind == "apple") set("apple_id", socialId);
    set("name", kind == "guest" ? "" : "Ann");
    set("email_id", "");
    set("user_id", userId);
    set("device_id", deviceId);
    set("device_model", "Desktop");
    set("device_ram", "4096.00");
    return body.dump();
}

// A game request: the session pair and the request's own text fields.
inline std::string game(const std::string& userId, const std::string& token,
                        std::initializer_list<std::pair<const char*, std::string>> fields = {}) {
    gameserver::JsonRef body = gameserver::JsonRef::object();
    json_object_set_new(body.get(), "user_id", json_string(userId.c_str()));
    json_object_set_new(body.get(), "session_token", json_string(token.c_str()));
    for (const auto& [key, value] : fields)
        json_object_set_new(body.get(), key, json_string(value.c_str()));
    return body.dump();
}

inline std::string update(const std::string& userId, const std::string& token,
                          const std::string& action, const std::string& column,
                          const std::string& value, const std::string& data) {
    return game(userId, token,
                {{"action", action}, {"column", column}, {"column_value", value}, {"data", data}});
}

}  // namespace game_requests
