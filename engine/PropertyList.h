#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// Reader of Apple's XML property lists, the format of sprite sheets: dictionaries become
// maps, arrays vectors, strings and dates text, integers and reals numbers, true and false
// booleans. Enough XML for what sheet tools write; no attributes are read.
class PropertyList {
  public:
    // The root value, or a null value when the text is not a well-formed property list.
    static Value parse(const std::string& xml);
    // The root dictionary of a file; empty when the file is missing or is no dictionary.
    static ValueMap readMapFromFile(const std::string& file);
};

}  // namespace engine
