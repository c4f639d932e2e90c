/*
 * Reads one jansson node as C++ types, changing nothing and taking no reference to it. A walk
 * through member() and at() ends in a null pointer where nothing is found, and the readers turn
 * that into zero, false or empty text. The numeric readers and asBool() share one switch, while
 * asString() has its own.
 */
#include "engine/JsonNode.h"

#include "engine/JsonConvert.h"
#include "engine/NumberConvert.h"
#include "engine/Value.h"

#include <jansson.h>

namespace engine {
namespace {

const json_t* raw(const void* node) {
    return static_cast<const json_t*>(node);
}

// A missing node reads as a JSON null.
json_type typeOf(const void* node) {
    // json_typeof reads through its pointer, so null has to be caught first.
    return node ? json_typeof(raw(node)) : JSON_NULL;
}

// The scalar readers differ only in how each kind of JSON node becomes the type asked for.
template <typename Result, typename FromInteger, typename FromReal, typename FromText>
Result readNumber(const void* node, FromInteger fromInteger, FromReal fromReal, FromText fromText) {
    // False, null, objects, arrays and a missing node all end at 0; true gives 1, converted to
    // Result.
    switch (typeOf(node)) {
        case JSON_INTEGER:
            return fromInteger(json_integer_value(raw(node)));
        case JSON_REAL:
            return fromReal(json_real_value(raw(node)));
        case JSON_STRING:
            return fromText(json_string_value(raw(node)));
        case JSON_TRUE:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// jansson's json_is_ checks test the pointer first, so a missing node answers false, though
// typeOf() counts it as null.
bool JsonNode::isNull() const {
    return json_is_null(raw(node_));
}
bool JsonNode::isObject() const {
    return json_is_object(raw(node_));
}
bool JsonNode::isArray() const {
    return json_is_array(raw(node_));
}
bool JsonNode::isString() const {
    return json_is_string(raw(node_));
}
bool JsonNode::isInteger() const {
    return json_is_integer(raw(node_));
}
bool JsonNode::isReal() const {
    return json_is_real(raw(node_));
}
bool JsonNode::isBool() const {
    return json_is_boolean(raw(node_));
}

JsonNode JsonNode::member(const char* key) const {
    if (!key || !isObject()) return JsonNode();
    return JsonNode(json_object_get(raw(node_), key));
}

JsonNode JsonNode::at(size_t index) const {
    // json_array_get gives null for a non-array or an index past the end.
    return JsonNode(json_array_get(raw(node_), index));
}

size_t JsonNode::size() const {
    return isObject() ? json_object_size(raw(node_)) : json_array_size(raw(node_));
}

std::int64_t JsonNode::asInt64() const {
    return readNumber<std::int64_t>(
        node_, [](json_int_t value) { return value; }, NumberConvert::truncate<std::int64_t>,
        NumberConvert::textToInt64);
}

// The sign is tested before the cast, which would turn -1 into 18446744073709551615.
std::uint64_t JsonNode::asUInt64() const {
    return readNumber<std::uint64_t>(
        node_, [](json_int_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); },
        NumberConvert::truncate<std::uint64_t>, NumberConvert::textToUInt64);
}

// Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
double JsonNode::asDouble() const {
    return readNumber<double>(
        node_, [](json_int_t value) { return static_cast<double>(value); },
        [](double value) { return value; }, NumberConvert::textToDouble);
}

// A real is compared untruncated, so 0.5 is true here although asInt64() reads it as 0.
bool JsonNode::asBool() const {
    return readNumber<bool>(
        node_, [](json_int_t value) { return value != 0; },
        [](double value) { return value != 0.0; }, NumberConvert::textToBool);
}

std::string JsonNode::asString() const {
    switch (typeOf(node_)) {
        case JSON_INTEGER:
            return std::to_string(json_integer_value(raw(node_)));
        case JSON_REAL:
            return NumberConvert::doubleToText(json_real_value(raw(node_)));
        case JSON_STRING:
            return std::string(json_string_value(raw(node_)), json_string_length(raw(node_)));
        case JSON_TRUE:
            return "true";
        case JSON_FALSE:
            return "false";
        default:
            return std::string();
    }
}

// Only the low 32 bits of an integer survive: 4294967297 comes out as 1.
Value JsonNode::toValue() const {
    return JsonConvert::jsonToValue(raw(node_));
}

}  // namespace engine
