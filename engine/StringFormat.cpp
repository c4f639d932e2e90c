#include "engine/StringFormat.h"

#include <cstdio>

namespace engine {

std::string StringFormat::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    return text;
}

std::string StringFormat::formatV(const char* format, va_list args) {
    // Most texts fit the buffer and are formatted once; a longer one a second time.
    char buffer[256];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string text;
    if (n <= 0) return text;
    if (size_t(n) < sizeof buffer) return std::string(buffer, size_t(n));
    text.resize(size_t(n));
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace engine
