#pragma once

#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace gameserver {

// An owning handle of a jansson value, so replies and records never leak on early returns.
class JsonRef {
  public:
    JsonRef() = default;
    explicit JsonRef(json_t* owned) : _json(owned) {}
    JsonRef(const JsonRef&) = delete;
    JsonRef& operator=(const JsonRef&) = delete;
    JsonRef(JsonRef&& other) noexcept : _json(other.release()) {}
    JsonRef& operator=(JsonRef&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~JsonRef() { json_decref(_json); }

    // Null when the text is not JSON.
    static JsonRef parse(const std::string& text) {
        return JsonRef(json_loadb(text.data(), text.size(), JSON_DECODE_ANY, nullptr));
    }
    static JsonRef object() { return JsonRef(json_object()); }

    json_t* get() const { return _json; }
    json_t* release() {
        json_t* out = _json;
        _json = nullptr;
        return out;
    }
    void reset(json_t* owned = nullptr) {
        json_decref(_json);
        _json = owned;
    }
    explicit operator bool() const { return _json != nullptr; }
    bool isObject() const { return json_is_object(_json); }

    // Compact text, keys in insertion order; empty for a null handle.
    std::string dump() const { return dump(_json); }
    static std::string dump(const json_t* json) {
        if (!json) return std::string();
        char* text = json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY | JSON_PRESERVE_ORDER);
        std::string out = text ? text : "";
        free(text);
        return out;
    }

    // A member as text: strings as they are, integers in decimal, anything else empty.
    static std::string text(const json_t* object, const char* key) {
        const json_t* value = json_object_get(object, key);
        if (json_is_string(value))
            return std::string(json_string_value(value), json_string_length(value));
        if (json_is_integer(value)) return std::to_string(json_integer_value(value));
        return std::string();
    }
    static int64_t integer(const json_t* object, const char* key) {
        return int64_t(json_integer_value(json_object_get(object, key)));
    }

  private:
    json_t* _json = nullptr;
};

}  // namespace gameserver
