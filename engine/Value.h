#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Value;

using ValueVector = std::vector<Value>;
// Iterates sorted by key bytes, so that seeded runs walk a map in the same order every time.
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

// The variant carried by server replies, request bodies, stored values, custom data and Java
// messages. Reading it as another type never fails: numbers and text convert by the C library's
// rules, and a type with no sensible reading gives zero, false or empty.
class Value {
  public:
    enum class Type {
        NONE,
        BYTE,
        INTEGER,
        UNSIGNED,
        FLOAT,
        DOUBLE,
        BOOLEAN,
        STRING,
        VECTOR,
        MAP,
        INT_KEY_MAP
    };

    static const Value Null;

    constexpr Value() noexcept {}
    Value(unsigned char v);
    Value(int v);
    Value(unsigned v);
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);
    Value(const std::string& v);
    Value(std::string&& v);
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(ValueMapIntKey&& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    // Equal when of the same type and content: the integer 1 and the double 1.0 differ.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }
    bool isVector() const { return type_ == Type::VECTOR; }
    bool isMap() const { return type_ == Type::MAP; }
    bool isIntKeyMap() const { return type_ == Type::INT_KEY_MAP; }

    // Other types give the low 8 bits of asInt().
    unsigned char asByte() const;
    // Text keeps the low 32 bits of its 64-bit reading; floating numbers saturate.
    int asInt() const;
    // The bits of asInt() for integers and text; floating numbers saturate at 0 and the maximum.
    unsigned asUnsignedInt() const;
    // The readings for figures from outside (server replies, stored settings): the value's
    // number held at the ends of the range instead of wrapped, so that "4294967297" reads as
    // the largest int, not as 1.
    int64_t asCheckedInt64() const;
    int asCheckedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // The non-const readers turn a value of another type into an empty container of the kind
    // asked for, so that a caller can fill it in place; the const ones give an empty container
    // and leave the value as it is.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    // A readable dump for logs and failed tests: text quoted, containers nested in brackets.
    std::string getDescription() const;

  private:
    union Field {
        unsigned char byteVal;
        int intVal;
        unsigned unsignedVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
        std::string* stringVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        ValueMapIntKey* intKeyMapVal;
    };

    void swap(Value& other) noexcept;
    template <typename Container>
    Container& holdContainer(Type type, Container* Field::*slot);
    template <typename Container>
    const Container& readContainer(Type type, Container* Field::*slot) const;

    Type type_ = Type::NONE;
    Field field_{};
};

// The value at key, or Value::Null when the map has none: a null value reads as 0, false or
// the empty text.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
