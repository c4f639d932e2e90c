/*
 * Checks the formatter against the C library: a macro formats the same arguments both ways and
 * expects equal text, so few results are spelled out by hand. Decimal appending is checked against
 * std::to_string in the same spirit.
 */
#include <gtest/gtest.h>

#include "engine/StringFormat.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>

using engine::StringFormat;

namespace {

// What the C library writes for the same format and arguments.
std::string libraryText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats twice: the first pass has no buffer and returns just the length, the second fills a
// string of that length. A va_list cannot be read again after use, so the first pass gets a copy.
// An error or a length of zero gives an empty string.
std::string libraryText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list size;
    va_copy(size, args);
    const int n = std::vsnprintf(nullptr, 0, format, size);
    va_end(size);
    std::string text(size_t(n > 0 ? n : 0), '\0');
    // The extra one is room for the terminator; without it "abc" would come out as "ab" and a
    // null.
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

}  // namespace

// Each case formatted both ways: the plain conversions written here, the rest by the library.
#define EXPECT_AS_THE_LIBRARY(...) \
    EXPECT_EQ(StringFormat::format(__VA_ARGS__), libraryText(__VA_ARGS__))

TEST(StringFormat, WritesWhatTheLibraryWrites) {
    const std::string longText(300, 'y');
    EXPECT_AS_THE_LIBRARY("no conversion at all");
    EXPECT_AS_THE_LIBRARY("%s", "");
    EXPECT_AS_THE_LIBRARY("JavaSide: method %s %s not found in %s", "currentNetworkStatus", "()Z",
                          "com/slots/game/AppActivity");
    EXPECT_AS_THE_LIBRARY("Not Found getBoolForKey %s ", "music");
    EXPECT_AS_THE_LIBRARY("[%s] %d%% %c.", longText.c_str(), 100, 'z');
    EXPECT_AS_THE_LIBRARY("%d %i %d %d", 0, -7, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max());
    EXPECT_AS_THE_LIBRARY("%u %u", 0u, std::numeric_limits<unsigned>::max());
    EXPECT_AS_THE_LIBRARY("%ld %lu %lld %llu", std::numeric_limits<long>::min(),
                          std::numeric_limits<unsigned long>::max(),
                          std::numeric_limits<long long>::min(),
                          std::numeric_limits<unsigned long long>::max());
    EXPECT_AS_THE_LIBRARY("%zu %zd", size_t(12345), std::make_signed_t<size_t>(-3));
    // Left to the library: flags, widths, precisions, other conversions.
    EXPECT_AS_THE_LIBRARY("%5d|%-4s|%05u|%.2f|%x|%X|%+d|%.3s", 42, "ab", 7u, 1.0 / 3, 255u, 255u, 5,
                          "abcdef");
    // Plain conversions come before one left to the library, so the arguments must still line up
    // after a partial pass.
    EXPECT_AS_THE_LIBRARY("%s then %d then %f", "text", 9, 2.5);
    EXPECT_AS_THE_LIBRARY("%lu %s %e", 3ul, "x", 1e-20);
}

TEST(StringFormat, WritesDecimalsAsTheLibrary) {
    // The lowest value has no positive counterpart in its type, so digits cannot be had by simply
    // negating it.
    for (long long value :
         {0ll, 1ll, -1ll, 9ll, 10ll, -10ll, 1234567890123ll, std::numeric_limits<long long>::min(),
          std::numeric_limits<long long>::max()}) {
        // The leading "=" shows that the digits are added to the text and do not replace it.
        std::string text = "=";
        StringFormat::appendDecimal(text, value);
        EXPECT_EQ(text, "=" + std::to_string(value));
    }
    std::string text;
    StringFormat::appendDecimal(text, std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(text, "18446744073709551615");
}
