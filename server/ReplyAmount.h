#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class JsonNode;
class Value;
}  // namespace engine

// A coin figure of a server reply, taken only when it is one: a JSON integer, a real with no
// fraction, or text of decimal digits with an optional minus, in the signed 64-bit range.
// Null, booleans, containers, fractions and text such as "abc" or "12abc" are no amount.
class ReplyAmount {
  public:
    static std::optional<int64_t> whole(const engine::JsonNode& node);
    static std::optional<int64_t> whole(const engine::Value& value);
    // The same, and 0 or more.
    static std::optional<int64_t> count(const engine::JsonNode& node);
    static std::optional<int64_t> count(const engine::Value& value);
};
