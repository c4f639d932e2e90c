#pragma once

#include <cstdarg>
#include <string>

namespace engine {

// printf-style formatting into a std::string, of any length.
class StringFormat {
  public:
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string formatV(const char* format, va_list args);
};

}  // namespace engine
