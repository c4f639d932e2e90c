#include "engine/JsonConvert.h"

#include "engine/JsonTree.h"
#include "engine/NumberConvert.h"
#include "engine/StringFormat.h"
#include "engine/Value.h"

#include <jansson.h>

#include <cstdlib>

namespace engine {
namespace {

// Printable ASCII is written as jansson writes it, quotes and backslashes escaped, with no
// UTF-8 check: runs without either go in whole. False at any other byte, out then unfinished.
// What a byte asks of the writer: nothing, an escape before it, or jansson.
enum ByteKind : unsigned char { kPlainByte, kEscapedByte, kOtherByte };

struct ByteKinds {
    unsigned char of[256];
    constexpr ByteKinds() : of() {
        for (int c = 0; c < 256; ++c) of[c] = c < 0x20 || c > 0x7e ? kOtherByte : kPlainByte;
        of[int('"')] = kEscapedByte;
        of[int('\\')] = kEscapedByte;
    }
};
constexpr ByteKinds kByteKinds;

bool appendQuoted(const std::string& text, std::string& out) {
    out += '"';
    const char* run = text.data();
    const char* end = run + text.size();
    for (const char* c = run; c != end; ++c) {
        const unsigned char kind = kByteKinds.of[static_cast<unsigned char>(*c)];
        if (kind == kPlainByte) continue;
        if (kind == kOtherByte) return false;
        out.append(run, size_t(c - run)).append(1, '\\');
        run = c;
    }
    out.append(run, size_t(end - run));
    out += '"';
    return true;
}

bool appendPlain(const ValueMap& map, std::string& out);

// The compact, ASCII-only text jansson gives the value, written straight from it where the
// value holds only integers, booleans, printable text, vectors and maps; false where jansson
// alone says what is written (a double, other text, another kind), out then being unfinished.
bool appendPlain(const Value& value, std::string& out) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            StringFormat::appendDecimal(out, value.asInt());
            return true;
        case Value::Type::BOOLEAN:
            out += value.asBool() ? "true" : "false";
            return true;
        case Value::Type::STRING:
            return appendQuoted(value.asString(), out);
        case Value::Type::VECTOR: {
            out += '[';
            bool first = true;
            for (const Value& item : value.asValueVector()) {
                if (!first) out += ',';
                first = false;
                if (!appendPlain(item, out)) return false;
            }
            out += ']';
            return true;
        }
        case Value::Type::MAP:
            return appendPlain(value.asValueMap(), out);
        default:
            return false;
    }
}

bool appendPlain(const ValueMap& map, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& entry : map) {
        if (!first) out += ',';
        first = false;
        if (!JsonConvert::appendEntryText(entry.first, entry.second, out)) return false;
    }
    out += '}';
    return true;
}

}  // namespace

json_t* JsonConvert::valueToJson(const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            return json_integer(value.asInt());
        // jansson refuses NaN and the infinities, which drops them like a float.
        case Value::Type::DOUBLE:
            return json_real(value.asDouble());
        case Value::Type::BOOLEAN:
            return json_boolean(value.asBool());
        // jansson refuses text that is not UTF-8, which drops it like a float.
        case Value::Type::STRING: {
            std::string text = value.asString();
            return json_stringn(text.data(), text.size());
        }
        case Value::Type::VECTOR: {
            json_t* array = json_array();
            for (const Value& item : value.asValueVector()) {
                if (json_t* json = valueToJson(item)) json_array_append_new(array, json);
            }
            return array;
        }
        case Value::Type::MAP: {
            json_t* object = json_object();
            for (const auto& entry : value.asValueMap()) {
                // A key that is not UTF-8 is refused, and the entry freed, by jansson.
                if (json_t* json = valueToJson(entry.second)) {
                    json_object_set_new(object, entry.first.c_str(), json);
                }
            }
            return object;
        }
        default:
            return nullptr;
    }
}

Value JsonConvert::jsonToValue(const json_t* json) {
    if (!json) return Value();
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            ValueMap map;
            // jansson's iterators take a non-const object but leave it unchanged.
            json_t* object = const_cast<json_t*>(json);
            for (void* it = json_object_iter(object); it; it = json_object_iter_next(object, it)) {
                map.emplace(json_object_iter_key(it), jsonToValue(json_object_iter_value(it)));
            }
            return Value(std::move(map));
        }
        case JSON_ARRAY: {
            ValueVector vector;
            vector.reserve(json_array_size(json));
            for (size_t i = 0; i < json_array_size(json); ++i) {
                vector.push_back(jsonToValue(json_array_get(json, i)));
            }
            return Value(std::move(vector));
        }
        case JSON_STRING:
            return Value(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER:
            return Value(NumberConvert::low32(json_integer_value(json)));
        case JSON_REAL:
            return Value(json_real_value(json));
        case JSON_TRUE:
            return Value(true);
        case JSON_FALSE:
            return Value(false);
        default:
            return Value();
    }
}

std::string JsonConvert::toJsonText(const Value& value, bool bareScalars) {
    if (value.isMap() || value.isVector()) {
        std::string text;
        if (appendPlain(value, text)) return text;
    }
    json_t* json = valueToJson(value);
    if (!json) return std::string();
    char* text =
        json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | (bareScalars ? JSON_ENCODE_ANY : 0));
    json_decref(json);
    if (!text) return std::string();
    std::string result(text);
    std::free(text);
    return result;
}

std::string JsonConvert::toJsonText(const ValueMap& map) {
    std::string text;
    // Room for short entries up front rather than grown by doubling.
    text.reserve(2 + 32 * map.size());
    if (appendPlain(map, text)) return text;
    return toJsonText(Value(map));
}

bool JsonConvert::appendEntryText(const std::string& key, const Value& value, std::string& out) {
    if (!appendQuoted(key, out)) return false;
    out += ':';
    return appendPlain(value, out);
}

Value JsonConvert::parseJsonText(const std::string& text) {
    int errorLine = 0;
    std::string errorText;
    return parseJsonText(text, errorLine, errorText);
}

Value JsonConvert::parseJsonText(const std::string& text, int& errorLine, std::string& errorText) {
    return JsonTree::parse(text, errorLine, errorText).root().toValue();
}

}  // namespace engine
