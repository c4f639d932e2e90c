#include "engine/StringFormat.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

enum class Length { Plain, Long, LongLong, Size };

// The plain conversions (%s, %c, %d, %i and %u, the last three with l, ll or z) and %%, written
// without the C library; false at anything else (a flag, a width, a precision, another
// conversion or a null text), which the library then formats from the start. Takes args.
bool formatPlain(const char* format, va_list args, std::string& out) {
    const char* at = format;
    while (*at) {
        const char* percent = std::strchr(at, '%');
        if (!percent) {
            out.append(at);
            return true;
        }
        out.append(at, percent);
        at = percent + 1;
        Length length = Length::Plain;
        if (*at == 'l') {
            ++at;
            length = Length::Long;
            if (*at == 'l') {
                ++at;
                length = Length::LongLong;
            }
        } else if (*at == 'z') {
            ++at;
            length = Length::Size;
        }
        const char conversion = *at;
        if (conversion == '\0') return false;
        ++at;
        switch (conversion) {
            case '%':
                if (length != Length::Plain) return false;
                out += '%';
                break;
            case 's': {
                if (length != Length::Plain) return false;
                const char* text = va_arg(args, const char*);
                if (!text) return false;
                out.append(text);
                break;
            }
            case 'c':
                if (length != Length::Plain) return false;
                out += static_cast<char>(va_arg(args, int));
                break;
            case 'd':
            case 'i':
                switch (length) {
                    case Length::Plain:
                        StringFormat::appendDecimal(out, va_arg(args, int));
                        break;
                    case Length::Long:
                        StringFormat::appendDecimal(out, va_arg(args, long));
                        break;
                    case Length::LongLong:
                        StringFormat::appendDecimal(out, va_arg(args, long long));
                        break;
                    case Length::Size:
                        StringFormat::appendDecimal(out, va_arg(args, std::make_signed_t<size_t>));
                        break;
                }
                break;
            case 'u':
                switch (length) {
                    case Length::Plain:
                        StringFormat::appendDecimal(out, va_arg(args, unsigned));
                        break;
                    case Length::Long:
                        StringFormat::appendDecimal(out, va_arg(args, unsigned long));
                        break;
                    case Length::LongLong:
                        StringFormat::appendDecimal(out, va_arg(args, unsigned long long));
                        break;
                    case Length::Size:
                        StringFormat::appendDecimal(out, va_arg(args, size_t));
                        break;
                }
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

std::string StringFormat::format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    return text;
}

std::string StringFormat::formatV(const char* format, va_list args) {
    {
        std::string text;
        // Room for the format and a few short arguments, so the text grows at most once more.
        text.reserve(std::strlen(format) + 32);
        va_list scan;
        va_copy(scan, args);
        const bool plain = formatPlain(format, scan, text);
        va_end(scan);
        if (plain) return text;
    }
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

void StringFormat::appendDecimal(std::string& out, unsigned long long value) {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.append(at, end);
}

void StringFormat::appendDecimal(std::string& out, long long value) {
    if (value < 0) out += '-';
    appendDecimal(out, value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                 : static_cast<unsigned long long>(value));
}

}  // namespace engine
