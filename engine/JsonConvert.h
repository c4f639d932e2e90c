#pragma once

#include <string>

#include "engine/Value.h"

struct json_t;

namespace engine {

// Carries the variant value to and from JSON through jansson, for the Java bridge, the request
// bodies and the server replies. Only integers, doubles, booleans, text, vectors and string-keyed
// maps have a JSON form; any other entry of a vector or map is left out of the JSON.
class JsonConvert {
  public:
    // Null when the value has no JSON form; the caller owns the result.
    static json_t* valueToJson(const Value& value);
    // Integers keep their low 32 bits: JsonTree reads the amounts that need all 64.
    static Value jsonToValue(const json_t* json);
    // Compact and ASCII-only; empty unless the value is a vector or a string-keyed map, since
    // jansson writes nothing else at the top, or, with bareScalars, any value with a JSON form.
    static std::string toJsonText(const Value& value, bool bareScalars = false);
    // The same for a map, without copying it into a value.
    static std::string toJsonText(const ValueMap& map);
    // One entry of a map's text, "key":value, appended as toJsonText writes it in its map;
    // false where jansson alone says what is written, out then unfinished.
    static bool appendEntryText(const std::string& key, const Value& value, std::string& out);
    // A text that does not parse, or has no object or array at the top, gives the null value.
    static Value parseJsonText(const std::string& text);
    // The same, also giving jansson's error line and message for a caller that prints them.
    static Value parseJsonText(const std::string& text, int& errorLine, std::string& errorText);
};

}  // namespace engine
