#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class JsonTree;
class Value;

// A read-only view of one node of a JsonTree, valid while the tree lives. Integers keep their
// 64 bits, which the variant value would cut to 32. A missing member or element gives a missing
// node that reads as zero, false or empty, so that a reply can be walked without a check at
// every step.
class JsonNode {
  public:
    JsonNode() = default;

    bool isMissing() const { return node_ == nullptr; }
    // A JSON null; a missing node is not null.
    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isInteger() const;
    bool isReal() const;
    bool isBool() const;

    JsonNode member(const char* key) const;
    JsonNode member(const std::string& key) const { return member(key.c_str()); }
    JsonNode operator[](const char* key) const { return member(key); }
    JsonNode operator[](const std::string& key) const { return member(key.c_str()); }
    JsonNode at(size_t index) const;
    // Elements of an array or members of an object; 0 for anything else.
    size_t size() const;

    // An integer reads as itself, a real truncated toward 0 and saturated, a text by its leading
    // decimal digits, a boolean as 1 or 0.
    std::int64_t asInt64() const;
    // As asInt64(), but anything negative gives 0.
    std::uint64_t asUInt64() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    // The node as the variant value, as JsonConvert reads it (integers cut to 32 bits), so that
    // a reply parsed once can serve both readers; a missing node gives the null value.
    Value toValue() const;

  private:
    friend class JsonTree;
    explicit JsonNode(const void* node) : node_(node) {}

    // A jansson node, opaque here so that jansson stays out of this header.
    const void* node_ = nullptr;
};

}  // namespace engine
