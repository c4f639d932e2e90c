#pragma once

#include "engine/Value.h"

#include <ostream>

namespace engine {

// Lets a failed expectation show the value rather than its bytes.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.getDescription();
}

}  // namespace engine
