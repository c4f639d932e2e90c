#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {

// A text as a reference-counted object, for callers that hand texts around as
// engine objects (formatted amounts among them).
class RefString : public Ref {
  public:
    static RefString* create(const std::string& text);
    static RefString* createWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return _text.c_str(); }
    const std::string& getString() const { return _text; }
    size_t length() const { return _text.size(); }
    int intValue() const;
    double doubleValue() const;
    bool boolValue() const;
    int compare(const char* other) const { return _text.compare(other); }
    bool isEqual(const RefString* other) const { return other && _text == other->_text; }

    explicit RefString(std::string text) : _text(std::move(text)) {}

  private:
    std::string _text;
};

}  // namespace engine
