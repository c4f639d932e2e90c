/*
 * Turns change requests made of text into edits of a player's JSON record. apply works on a deep
 * copy: replace and increment find their slot in it through parentOf, and only when neither
 * reports an error do the copy's contents move into the caller's object. favourite edits the
 * record directly once its checks have passed. Errors travel as strings, the empty string meaning
 * success.
 */
#include "tools/gameserver/RecordUpdate.h"

#include <cerrno>
#include <cstdlib>

#include "tools/gameserver/JsonRef.h"

namespace gameserver {
namespace {

// The digits are checked by hand because strtoll also accepts leading blanks, a plus sign and
// trailing text. A lone "-" is refused, and so is a number that does not fit, which strtoll
// reports through errno; out has been written by then, so use it only after true.
bool parseInteger(const std::string& text, json_int_t& out) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    errno = 0;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0;
}

// The new value for a slot that holds old, from the sender's text.
JsonRef typedLike(const json_t* old, const std::string& text) {
    if (json_is_integer(old)) {
        json_int_t n = 0;
        return parseInteger(text, n) ? JsonRef(json_integer(n)) : JsonRef();
    }
    if (json_is_real(old)) {
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        // The whole text must be read: "1.5" passes, while "1.5x" leaves end at the x and is
        // refused.
        return !text.empty() && *end == '\0' ? JsonRef(json_real(d)) : JsonRef();
    }
    if (json_is_boolean(old)) {
        if (text == "1" || text == "true") return JsonRef(json_true());
        if (text == "0" || text == "false" || text.empty()) return JsonRef(json_false());
        return JsonRef();
    }
    if (json_is_object(old) || json_is_array(old)) {
        JsonRef parsed = JsonRef::parse(text);
        // An object gives way only to an object and an array only to an array, so a column keeps
        // its shape.
        return parsed && json_typeof(parsed.get()) == json_typeof(old) ? std::move(parsed)
                                                                       : JsonRef();
    }
    // A column that does not exist yet, or holds null, fails every type test above and receives
    // the text as a string.
    return JsonRef(json_stringn(text.data(), text.size()));
}

}  // namespace

std::string RecordUpdate::apply(json_t* record, const std::string& action,
                                const std::string& column, const std::string& columnValue,
                                const std::string& data) {
    // Changes go to a copy first so that a refused one leaves nothing half done.
    JsonRef copy(json_deep_copy(record));
    std::string error;
    if (action == "singlereplace") {
        JsonRef text(json_stringn(columnValue.data(), columnValue.size()));
        error = text ? replace(copy.get(), column, text.get()) : "value is not UTF-8";
    } else if (action == "singleincrement") {
        error = increment(copy.get(), column, columnValue);
    } else if (action == "multiplereplace") {
        JsonRef columns = JsonRef::parse(data);
        if (!columns.isObject()) return "data is not a JSON object";
        const char* key;
        json_t* value;
        // Each key is a column name of its own, dots allowed. The first refusal ends the loop, and
        // the changes already made are dropped with the copy.
        json_object_foreach(columns.get(), key, value) {
            error = replace(copy.get(), key, value);
            if (!error.empty()) break;
        }
    } else {
        return "unknown action \"" + action + "\"";
    }
    if (!error.empty()) return error;
    // The caller's pointer must stay valid, so the members are swapped and not the object.
    // json_object_update takes references to the values, which therefore outlive the copy.
    json_object_clear(record);
    json_object_update(record, copy.get());
    return std::string();
}

std::string RecordUpdate::favourite(json_t* record, const std::string& machineId,
                                    const std::string& action) {
    json_int_t machine = 0;
    if (!parseInteger(machineId, machine) || machine < 2001 || machine > 2028)
        return "machine_id is not a machine";
    if (action != "ADD" && action != "REMOVE") return "unknown action \"" + action + "\"";
    json_t* list = json_object_get(record, "favourite_machines");
    if (!json_is_array(list)) {
        list = json_array();
        json_object_set_new(record, "favourite_machines", list);
    }
    size_t i = 0;
    // A removal shifts the later entries down, so i advances only when nothing was removed.
    // Clearing old entries first means ADD moves a listed machine to the end instead of listing it
    // twice.
    while (i < json_array_size(list)) {
        if (json_integer_value(json_array_get(list, i)) == machine)
            json_array_remove(list, i);
        else
            ++i;
    }
    if (action == "ADD") json_array_append_new(list, json_integer(machine));
    return std::string();
}

bool RecordUpdate::readWholeNumber(const std::string& text, json_int_t& out) {
    return parseInteger(text, out);
}

std::string RecordUpdate::replace(json_t* record, const std::string& column, const json_t* value) {
    std::string leaf, error;
    json_t* parent = parentOf(record, column, leaf, error);
    if (!parent) return error;
    const json_t* old = json_object_get(parent, leaf.c_str());
    // Only text is converted to the old value's type; a number, object or null from
    // "multiplereplace" goes in with its own type.
    JsonRef next = json_is_string(value) ? typedLike(old, json_string_value(value))
                                         : JsonRef(json_deep_copy(value));
    if (!next) return "\"" + column + "\" does not take that value";
    json_object_set_new(parent, leaf.c_str(), next.release());
    return std::string();
}

std::string RecordUpdate::increment(json_t* record, const std::string& column,
                                    const std::string& amount) {
    json_int_t step = 0;
    if (!parseInteger(amount, step)) return "the amount is not a whole number";
    std::string leaf, error;
    json_t* parent = parentOf(record, column, leaf, error);
    if (!parent) return error;
    json_t* old = json_object_get(parent, leaf.c_str());
    json_int_t base = 0;
    if (json_is_real(old)) {
        // The sum is computed before the set releases old, which is only borrowed from parent.
        json_object_set_new(parent, leaf.c_str(), json_real(json_real_value(old) + double(step)));
        return std::string();
    }
    // A missing or null column counts as 0. Booleans, objects and arrays are refused, as is text
    // that is not a whole number.
    bool asText = json_is_string(old);
    if (json_is_integer(old))
        base = json_integer_value(old);
    else if (asText && !parseInteger(json_string_value(old), base))
        return "\"" + column + "\" is not a number";
    else if (old && !json_is_null(old) && !asText)
        return "\"" + column + "\" is not a number";
    json_int_t sum = 0;
    if (__builtin_add_overflow(base, step, &sum)) return "\"" + column + "\" would overflow";
    // A number kept as text stays text: "250" plus 50 is stored as "300", while the integer 250
    // becomes the integer 300.
    json_object_set_new(parent, leaf.c_str(),
                        asText ? json_string(std::to_string(sum).c_str()) : json_integer(sum));
    return std::string();
}

// For "a.b.c" this steps into a, then b, and returns b with leaf "c". Objects missing on the way
// are created even if a later name fails, so it must run on apply's copy.
json_t* RecordUpdate::parentOf(json_t* record, const std::string& column, std::string& leaf,
                               std::string& error) {
    // Set in advance for every nullptr return below. It is still set on success, so callers must
    // test the pointer and not the text.
    error = "\"" + column + "\" is not a column";
    if (column.empty() || column == "user_id") return nullptr;
    json_t* parent = record;
    size_t start = 0;
    for (;;) {
        size_t dot = column.find('.', start);
        std::string name = column.substr(start, dot == std::string::npos ? dot : dot - start);
        if (name.empty()) return nullptr;
        if (dot == std::string::npos) {
            leaf = name;
            return parent;
        }
        json_t* child = json_object_get(parent, name.c_str());
        if (!child) {
            child = json_object();
            json_object_set_new(parent, name.c_str(), child);
        }
        if (!json_is_object(child)) return nullptr;
        parent = child;
        start = dot + 1;
    }
}

}  // namespace gameserver
