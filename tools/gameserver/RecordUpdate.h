#pragma once

#include <jansson.h>

#include <string>

namespace gameserver {

// Changes a player's record the way "game_user/update_data" and the favourites request ask.
// A dotted column names a field inside a part of the record. A text value takes the type of
// the value it replaces, so coins stay a number and the custom data stays an object; a
// refused change leaves the record exactly as it was.
class RecordUpdate {
  public:
    // Empty on success, else why the change was refused.
    static std::string apply(json_t* record, const std::string& action, const std::string& column,
                             const std::string& columnValue, const std::string& data);
    static std::string favourite(json_t* record, const std::string& machineId,
                                 const std::string& action);
    // A decimal whole number with an optional minus and nothing else, as senders write them.
    static bool readWholeNumber(const std::string& text, json_int_t& out);

  private:
    static std::string replace(json_t* record, const std::string& column, const json_t* value);
    static std::string increment(json_t* record, const std::string& column,
                                 const std::string& amount);
    // The slot that holds a column: its parent object and its last name; nullptr when the
    // column is empty, protected, or runs through something that is not an object.
    static json_t* parentOf(json_t* record, const std::string& column, std::string& leaf,
                            std::string& error);
};

}  // namespace gameserver
