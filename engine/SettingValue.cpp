#include "engine/SettingValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Keeps the low 32 bits, as the C library does when a long long lands in an int.
int32_t lowBits(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Truncates toward zero; saturates instead of the undefined cast for NaN and huge values.
int64_t truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// The shortest text that reads back to the same number, in plain digits over the range amounts
// live in, so that a caller who parses the text as an integer gets the number and not the
// mantissa of "3e+09".
template <typename Number>
std::string shortestText(Number value) {
    char buffer[64];
    const Number size = std::fabs(value);
    const bool plain = size == 0 || (size >= Number(1e-7) && size < Number(1e21));
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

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

bool SettingValue::asBool() const {
    switch (_type) {
        case Type::Bool:
        case Type::Integer:
            return _integer != 0;
        case Type::Float:
        case Type::Double:
            return _real != 0.0;
        case Type::String:
        case Type::Data:
            break;
    }
    return !(_bytes.empty() || _bytes == "0" || _bytes == "false");
}

int32_t SettingValue::asInteger() const {
    switch (_type) {
        case Type::Bool:
        case Type::Integer:
            return lowBits(_integer);
        case Type::Float:
        case Type::Double:
            return lowBits(truncated(_real));
        case Type::String:
        case Type::Data:
            break;
    }
    // c_str(): a NUL inside the bytes ends the number, as it would for the C library.
    return lowBits(std::strtoll(_bytes.c_str(), nullptr, 10));
}

float SettingValue::asFloat() const {
    return static_cast<float>(asDouble());
}

double SettingValue::asDouble() const {
    switch (_type) {
        case Type::Bool:
        case Type::Integer:
            return static_cast<double>(_integer);
        case Type::Float:
        case Type::Double:
            return _real;
        case Type::String:
        case Type::Data:
            break;
    }
    return std::strtod(_bytes.c_str(), nullptr);
}

std::string SettingValue::asString() const {
    switch (_type) {
        case Type::Bool:
            return _integer ? "true" : "false";
        case Type::Integer:
            return std::to_string(_integer);
        case Type::Float:
            // The float's own shortest text: 0.1f reads "0.1", not its double expansion.
            return shortestText(static_cast<float>(_real));
        case Type::Double:
            return shortestText(_real);
        case Type::String:
        case Type::Data:
            break;
    }
    return _bytes;
}

bool SettingValue::operator==(const SettingValue& other) const {
    return _type == other._type && _integer == other._integer && _real == other._real &&
           _bytes == other._bytes;
}

}  // namespace engine
