#pragma once

#include <cctype>
#include <string>

namespace testing_support {

// A test name made of a case's words: "a short list" gives "AShortList".
inline std::string camelName(const char* words) {
    std::string name;
    bool upper = true;
    for (const char* c = words; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

}  // namespace testing_support
