/*
 * Creates counted strings and reads them as numbers. Both create calls end in the same constructor
 * and release pool, and the conversions go through a temporary Value.
 */
#include "engine/RefString.h"

#include <cstdarg>

#include "engine/StringFormat.h"
#include "engine/Value.h"

namespace engine {

RefString* RefString::create(const std::string& text) {
    auto* string = new RefString(text);
    // The pool takes over the creator's reference, so a caller that keeps the string must retain
    // it.
    string->autorelease();
    return string;
}

RefString* RefString::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The arguments can be read only between va_start and va_end, so the text is finished here.
    std::string text = StringFormat::formatV(format, args);
    va_end(args);
    return create(text);
}

// Texts read as numbers by the same rules as the variant value.
int RefString::intValue() const {
    return Value(_text).asInt();
}
double RefString::doubleValue() const {
    return Value(_text).asDouble();
}
bool RefString::boolValue() const {
    return Value(_text).asBool();
}

}  // namespace engine
