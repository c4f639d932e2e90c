#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

// The number and text rules shared by Value and JsonNode, so that a server's text reads the same
// wherever it is held: text through the C library's decimal conversions, and floating numbers
// truncated toward zero and saturated instead of running into undefined behaviour.
class NumberConvert {
  public:
    // Leading blanks, an optional sign, digits up to the first other character; no digits give 0
    // and overflow saturates, as strtoll does.
    static long long textToInt64(const char* text);
    // As strtoull, except that a leading minus gives 0 instead of wrapping around.
    static unsigned long long textToUInt64(const char* text);
    static double textToDouble(const char* text);
    static float textToFloat(const char* text);
    // Only "", "0" and "false" are false: the game stores flags as "1" and reads them as true.
    static bool textToBool(const char* text);

    // Fixed notation, so that the text-to-integer rule reads back the integer part, with the
    // fewest digits that read back to the same number.
    static std::string doubleToText(double value);
    static std::string floatToText(float value);

    // The low 32 bits, as a C library's int conversion leaves them.
    static int low32(long long value) { return static_cast<int>(static_cast<unsigned>(value)); }

    // A 64-bit figure held within a narrower integer type.
    template <typename Int>
    static Int saturate(long long value) {
        static_assert(std::is_signed<Int>::value, "a signed type");
        if (value < static_cast<long long>(std::numeric_limits<Int>::min()))
            return std::numeric_limits<Int>::min();
        if (value > static_cast<long long>(std::numeric_limits<Int>::max()))
            return std::numeric_limits<Int>::max();
        return static_cast<Int>(value);
    }

    template <typename Int>
    static Int truncate(double value) {
        if (std::isnan(value)) return 0;
        if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
            return std::numeric_limits<Int>::min();
        }
        if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
            return std::numeric_limits<Int>::max();
        }
        return static_cast<Int>(value);
    }
};

}  // namespace engine
