/*
 * Turns a value of a server reply into a 64-bit amount, or into nothing when it is not a whole
 * number. Both whole() overloads pick a path by the value's type and share fromReal and fromText;
 * count() puts notNegative behind them, so 0 passes and -1 does not.
 */
#include "server/ReplyAmount.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/JsonNode.h"
#include "engine/Value.h"

namespace {

// 2^63: the first double past the signed 64-bit range.
const double kPastInt64 = 9223372036854775808.0;

std::optional<int64_t> fromReal(double value) {
    if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
    // -2^63 is itself in range and passes, while 2^63 is not; casting a double outside the range
    // would be undefined.
    if (value < -kPastInt64 || value >= kPastInt64) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<int64_t> fromText(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return std::nullopt;
    int64_t value = 0;
    std::from_chars_result result = std::from_chars(first, last, value);
    // For "12abc" parsing stops at the "a", short of last; a number too large for 64 bits sets ec.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

std::optional<int64_t> notNegative(std::optional<int64_t> amount) {
    if (amount && *amount < 0) return std::nullopt;
    return amount;
}

}  // namespace

std::optional<int64_t> ReplyAmount::whole(const engine::JsonNode& node) {
    if (node.isInteger()) return node.asInt64();
    if (node.isReal()) return fromReal(node.asDouble());
    if (node.isString()) return fromText(node.asString());
    return std::nullopt;
}

std::optional<int64_t> ReplyAmount::whole(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::BYTE:
        case Type::INTEGER:
            return int64_t(value.asInt());
        case Type::UNSIGNED:
            // An unsigned 4294967295 stays positive once widened.
            return int64_t(value.asUnsignedInt());
        case Type::FLOAT:
        case Type::DOUBLE:
            return fromReal(value.asDouble());
        case Type::STRING:
            return fromText(value.asString());
        default:
            return std::nullopt;
    }
}

std::optional<int64_t> ReplyAmount::count(const engine::JsonNode& node) {
    return notNegative(whole(node));
}

std::optional<int64_t> ReplyAmount::count(const engine::Value& value) {
    return notNegative(whole(value));
}
