#pragma once

#include <cstdarg>
#include <string>

namespace engine {

// printf-style formatting into a std::string, of any length.
class StringFormat {
  public:
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string formatV(const char* format, va_list args);
    // The value in decimal, as %lld and %llu write it.
    static void appendDecimal(std::string& out, long long value);
    static void appendDecimal(std::string& out, unsigned long long value);
    static void appendDecimal(std::string& out, int value) {
        appendDecimal(out, static_cast<long long>(value));
    }
    static void appendDecimal(std::string& out, long value) {
        appendDecimal(out, static_cast<long long>(value));
    }
    static void appendDecimal(std::string& out, unsigned value) {
        appendDecimal(out, static_cast<unsigned long long>(value));
    }
    static void appendDecimal(std::string& out, unsigned long value) {
        appendDecimal(out, static_cast<unsigned long long>(value));
    }
};

}  // namespace engine
