#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Value;

// One typed value of the settings store. The game reads some keys with another type than it
// wrote them with (a flag written as a bool is read back as a double), so every value answers
// every type by the variant-value conversions.
class SettingValue {
  public:
    enum class Type : uint8_t {
        Bool = 1,
        Integer = 2,
        Float = 3,
        Double = 4,
        String = 5,
        Data = 6
    };

    static SettingValue ofBool(bool value);
    static SettingValue ofInteger(int32_t value);
    static SettingValue ofFloat(float value);
    static SettingValue ofDouble(double value);
    static SettingValue ofString(std::string text);
    static SettingValue ofData(std::string bytes);

    Type type() const { return _type; }

    // Reads as any type: a bool as 1 / 0 or "true" / "false", a number as its shortest decimal
    // text, a text or data as its leading decimal number (C conversion) and as false only when
    // it is "", "0" or "false".
    bool asBool() const;
    int32_t asInteger() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    Value toValue() const;

    bool operator==(const SettingValue& other) const;
    bool operator!=(const SettingValue& other) const { return !(*this == other); }

  private:
    SettingValue(Type type, int64_t integer, double real, std::string bytes);

    Type _type;
    int64_t _integer;    // Bool and Integer
    double _real;        // Float (held exactly) and Double
    std::string _bytes;  // String and Data
};

}  // namespace engine
