#include "engine/SettingValue.h"

#include "engine/Value.h"

namespace engine {

SettingValue::SettingValue(Type type, int64_t integer, double real, std::string bytes)
    : _type(type), _integer(integer), _real(real), _bytes(std::move(bytes)) {}

SettingValue SettingValue::ofBool(bool value) {
    return {Type::Bool, value ? 1 : 0, 0.0, {}};
}
SettingValue SettingValue::ofInteger(int32_t value) {
    return {Type::Integer, value, 0.0, {}};
}
SettingValue SettingValue::ofFloat(float value) {
    return {Type::Float, 0, value, {}};
}
SettingValue SettingValue::ofDouble(double value) {
    return {Type::Double, 0, value, {}};
}
SettingValue SettingValue::ofString(std::string text) {
    return {Type::String, 0, 0.0, std::move(text)};
}
SettingValue SettingValue::ofData(std::string bytes) {
    return {Type::Data, 0, 0.0, std::move(bytes)};
}

// Cross-type reads follow the variant value's conversions, so a stored key reads
// the same as the value a server or a message would carry.
Value SettingValue::toValue() const {
    switch (_type) {
        case Type::Bool:
            return Value(_integer != 0);
        case Type::Integer:
            return Value(static_cast<int>(_integer));
        case Type::Float:
            return Value(static_cast<float>(_real));
        case Type::Double:
            return Value(_real);
        case Type::String:
        case Type::Data:
            break;
    }
    return Value(_bytes);
}

bool SettingValue::asBool() const { return toValue().asBool(); }
// Held at the ends of the range: the file is outside input like any server figure.
int32_t SettingValue::asInteger() const { return toValue().asCheckedInt(); }
float SettingValue::asFloat() const { return toValue().asFloat(); }
double SettingValue::asDouble() const { return toValue().asDouble(); }

std::string SettingValue::asString() const {
    // Data keeps every byte, a NUL included.
    return _type == Type::String || _type == Type::Data ? _bytes : toValue().asString();
}

bool SettingValue::operator==(const SettingValue& other) const {
    return _type == other._type && _integer == other._integer && _real == other._real &&
           _bytes == other._bytes;
}

}  // namespace engine
