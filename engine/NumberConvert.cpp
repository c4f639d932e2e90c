/*
 * Converts between text and numbers through the C library for reading and std::to_chars for
 * writing; every reader looks at the text straight away, so it must be a real, terminated string
 * and not null.
 */
#include "engine/NumberConvert.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

template <typename Floating, size_t Capacity>
std::string shortestFixed(Floating value) {
    // Capacity holds the longest fixed text of the type: its largest value or its smallest
    // subnormal, written out in full.
    char buffer[Capacity];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + Capacity, value, std::chars_format::fixed);
    if (result.ec != std::errc()) {
        // Without a format to_chars may choose the exponent form, which is short enough where the
        // fixed text did not fit.
        result = std::to_chars(buffer, buffer + Capacity, value);
    }
    return std::string(buffer, result.ptr);
}

}  // namespace

long long NumberConvert::textToInt64(const char* text) {
    return std::strtoll(text, nullptr, 10);
}

unsigned long long NumberConvert::textToUInt64(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // The blanks are skipped by hand so that the sign is seen here; strtoull would turn "-5" into
    // 18446744073709551611.
    if (*p == '-') return 0;
    return std::strtoull(p, nullptr, 10);
}

double NumberConvert::textToDouble(const char* text) {
    return std::strtod(text, nullptr);
}

float NumberConvert::textToFloat(const char* text) {
    return std::strtof(text, nullptr);
}

bool NumberConvert::textToBool(const char* text) {
    // The comparison is exact, so "False", "0.0" and " 0" all read as true.
    return *text != '\0' && std::strcmp(text, "0") != 0 && std::strcmp(text, "false") != 0;
}

std::string NumberConvert::doubleToText(double value) {
    return shortestFixed<double, 400>(value);
}

std::string NumberConvert::floatToText(float value) {
    return shortestFixed<float, 64>(value);
}

}  // namespace engine
