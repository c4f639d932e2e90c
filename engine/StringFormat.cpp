/*
 * Formats text printf-style into a std::string in two stages. A small scanner first writes the
 * simple conversions into a fixed buffer on the stack. When it meets something it does not handle,
 * or runs out of room, its partial text is dropped and vsnprintf formats everything again from the
 * start. A va_list can't be rewound once read, so every pass but the last works on a copy. The
 * scanner and the public append functions share one helper for decimal digits.
 */
#include "engine/StringFormat.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

// The length modifier in front of a conversion: none, l, ll or z. It decides which type va_arg
// reads, and that must match what the caller passed.
enum class Length { Plain, Long, LongLong, Size };

// The digits of value, written back from end; answers where they start.
char* decimalBefore(char* end, unsigned long long value) {
    char* at = end;
    // The body runs before the test so that 0 still gives one digit. For 407 the buffer fills
    // backwards with 7, 0 and 4, and the answer points at the 4.
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return at;
}

// A text short enough for the stack; a longer one is left to the library.
class ShortText {
  public:
    bool append(const char* text, size_t length) {
        // Compares with the room left instead of adding to _used, so no sum can wrap. No
        // terminator is stored, so exactly 256 characters fit; on false nothing is copied.
        if (length > sizeof _text - _used) return false;
        std::memcpy(_text + _used, text, length);
        _used += length;
        return true;
    }
    bool append(const char* text) { return append(text, std::strlen(text)); }
    bool append(char c) { return append(&c, 1); }
    bool appendDecimal(unsigned long long value) {
        // The largest 64-bit value, 18446744073709551615, has 20 digits, so 24 places are enough.
        char digits[24];
        char* const end = digits + sizeof digits;
        const char* start = decimalBefore(end, value);
        return append(start, static_cast<size_t>(end - start));
    }
    bool appendDecimal(long long value) {
        // When the digits no longer fit, the minus stays behind; after a false the text has to be
        // discarded, as formatV does.
        if (value < 0 && !append('-')) return false;
        // Negating in unsigned arithmetic also covers the smallest long long,
        // -9223372036854775808, whose positive counterpart the signed type can't hold.
        return appendDecimal(value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value));
    }
    std::string text() const { return std::string(_text, _used); }

  private:
    char _text[256];
    size_t _used = 0;
};

// The plain conversions (%s, %c, %d, %i and %u, the last three with l, ll or z) and %%, written
// without the C library; false at anything else (a flag, a width, a precision, another
// conversion, a null text or a long text), which the library then formats from the start.
// Takes args.
bool formatPlain(const char* format, va_list args, ShortText& out) {
    const char* at = format;
    while (*at) {
        const char* percent = std::strchr(at, '%');
        if (!percent) return out.append(at);
        if (!out.append(at, static_cast<size_t>(percent - at))) return false;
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
        // A format that ends in a lone % or right after a length modifier goes to the library.
        if (conversion == '\0') return false;
        ++at;
        bool written = false;
        switch (conversion) {
            case '%':
                written = length == Length::Plain && out.append('%');
                break;
            case 's': {
                // %ls takes a wide string, which this scanner does not convert.
                if (length != Length::Plain) return false;
                const char* text = va_arg(args, const char*);
                written = text && out.append(text);
                break;
            }
            case 'c':
                // A char passed through an ellipsis is promoted to int, so it must be read as one.
                written =
                    length == Length::Plain && out.append(static_cast<char>(va_arg(args, int)));
                break;
            case 'd':
            case 'i':
                switch (length) {
                    case Length::Plain:
                        written = out.appendDecimal(static_cast<long long>(va_arg(args, int)));
                        break;
                    case Length::Long:
                        written = out.appendDecimal(static_cast<long long>(va_arg(args, long)));
                        break;
                    case Length::LongLong:
                        written = out.appendDecimal(va_arg(args, long long));
                        break;
                    case Length::Size:
                        written = out.appendDecimal(
                            static_cast<long long>(va_arg(args, std::make_signed_t<size_t>)));
                        break;
                }
                break;
            case 'u':
                switch (length) {
                    case Length::Plain:
                        written = out.appendDecimal(
                            static_cast<unsigned long long>(va_arg(args, unsigned)));
                        break;
                    case Length::Long:
                        written = out.appendDecimal(
                            static_cast<unsigned long long>(va_arg(args, unsigned long)));
                        break;
                    case Length::LongLong:
                        written = out.appendDecimal(va_arg(args, unsigned long long));
                        break;
                    case Length::Size:
                        written = out.appendDecimal(
                            static_cast<unsigned long long>(va_arg(args, size_t)));
                        break;
                }
                break;
            default:
                return false;
        }
        if (!written) return false;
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
        ShortText text;
        va_list scan;
        va_copy(scan, args);
        // formatPlain uses up the list it is given; args itself must stay unread for the library
        // below.
        const bool plain = formatPlain(format, scan, text);
        va_end(scan);
        if (plain) return text.text();
    }
    // Most texts fit the buffer and are formatted once; a longer one a second time.
    char buffer[256];
    va_list copy;
    va_copy(copy, args);
    // n is the length of the whole text without its terminator, even when the buffer was too small
    // for it.
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string text;
    // Negative is a formatting error and zero an empty text; both answer an empty string.
    if (n <= 0) return text;
    // 255 characters still fit beside the terminator; at 256 the last one would have been cut, so
    // the text is formatted again.
    if (size_t(n) < sizeof buffer) return std::string(buffer, size_t(n));
    text.resize(size_t(n));
    // The extra place is the string's own terminator, which vsnprintf overwrites with another
    // zero.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void StringFormat::appendDecimal(std::string& out, unsigned long long value) {
    char digits[24];
    char* const end = digits + sizeof digits;
    out.append(decimalBefore(end, value), end);
}

void StringFormat::appendDecimal(std::string& out, long long value) {
    if (value < 0) out += '-';
    appendDecimal(out, value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                 : static_cast<unsigned long long>(value));
}

}  // namespace engine
