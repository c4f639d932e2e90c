/*
 * Checks how RecordUpdate changes a player's JSON record by column, and how it keeps the list of
 * favourite machines. The update cases sit in a table, and each one starts from a fresh copy of
 * the same small record. A refusal is seen by an error text and a record that is still whole. The
 * favourites test instead builds up one record over several calls.
 */
#include "tools/gameserver/RecordUpdate.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/gameserver/JsonRef.h"

using gameserver::JsonRef;
using gameserver::RecordUpdate;

namespace {

const char* const kRecord =
    R"({"coins":100,"level":1,"name":"G","is_buyer":false,"ratio":1.5,"count_text":"5",)"
    R"("custom_data":{}})";

// The value at a dotted column, as compact JSON; empty when absent.
std::string valueAt(const json_t* record, const std::string& column) {
    const json_t* at = record;
    size_t start = 0;
    for (;;) {
        // For deal_no_deal.is_active the dot is found at 12, so the first key is characters 0 to
        // 11 and the next search starts at 13. With no dot left the length passed is huge, and
        // substr cuts it to the end of the text.
        size_t dot = column.find('.', start);
        at = json_object_get(at, column.substr(start, dot - start).c_str());
        // A missing level ends the walk at once with a null, whatever keys are left.
        if (dot == std::string::npos || !at) break;
        start = dot + 1;
    }
    return JsonRef::dump(at);
}

// A null expected value makes the case a refusal, and checked is then not looked at.
struct UpdateCase {
    const char* action;
    const char* column;
    const char* value;
    const char* data;
    const char* checked;   // column to look at afterwards
    const char* expected;  // its JSON; nullptr when the update is refused
};

TEST(RecordUpdate, TheThreeModesChangeTheRecordOrRefuseWhole) {
    // The type already in the record decides how a value is read: 12x is refused for the integer
    // coins, and count_text goes from "5" to "7" and stays text. Increments stop at 0, and one
    // that would overflow 64 bits is refused. An absent column is made along with its parent
    // object. When one of several values is bad, as coins is next to level 3, none is applied.
    const UpdateCase cases[] = {
        {"singlereplace", "coins", "12345", "", "coins", "12345"},
        {"singlereplace", "coins", "12x", "", "coins", nullptr},
        {"singlereplace", "name", "Ann", "", "name", R"("Ann")"},
        {"singlereplace", "is_buyer", "1", "", "is_buyer", "true"},
        {"singlereplace", "ratio", "2.5", "", "ratio", "2.5"},
        {"singlereplace", "custom_data", R"({"music":true})", "", "custom_data",
         R"({"music":true})"},
        {"singlereplace", "custom_data", "not json", "", "custom_data", nullptr},
        {"singlereplace", "app_onboarding.missions", "[1]", "", "app_onboarding.missions",
         R"("[1]")"},
        {"singlereplace", "", "1", "", "coins", nullptr},
        {"singlereplace", "user_id", "1", "", "user_id", nullptr},
        {"singlereplace", "a..b", "1", "", "a", nullptr},
        {"singlereplace", "name.first", "x", "", "name", nullptr},
        {"singleincrement", "coins", "1000", "", "coins", "1100"},
        {"singleincrement", "coins", "-100", "", "coins", "0"},
        {"singleincrement", "deal_no_deal.is_active", "1", "", "deal_no_deal.is_active", "1"},
        {"singleincrement", "count_text", "2", "", "count_text", R"("7")"},
        {"singleincrement", "ratio", "1", "", "ratio", "2.5"},
        {"singleincrement", "name", "1", "", "name", nullptr},
        {"singleincrement", "coins", "abc", "", "coins", nullptr},
        {"singleincrement", "coins", "9223372036854775807", "", "coins", nullptr},
        {"multiplereplace", "", "", R"({"active_game":"Lobby","active_machine":"Lobby"})",
         "active_machine", R"("Lobby")"},
        {"multiplereplace", "", "", R"({"coins":"777","vip_points":5})", "coins", "777"},
        {"multiplereplace", "", "", R"({"level":3,"coins":"x"})", "level", nullptr},
        {"multiplereplace", "", "", "", "coins", nullptr},
        {"replace", "coins", "1", "", "coins", nullptr},
    };
    for (const UpdateCase& c : cases) {
        JsonRef record = JsonRef::parse(kRecord);
        std::string error = RecordUpdate::apply(record.get(), c.action, c.column, c.value, c.data);
        SCOPED_TRACE(std::string(c.action) + " " + c.column + " " + c.value + c.data);
        if (c.expected) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(valueAt(record.get(), c.checked), c.expected);
        } else {
            EXPECT_NE(error, "");
            // Compares the whole record, so a change made before the error was found would show.
            // Both sides go through dump, which evens out formatting.
            EXPECT_EQ(record.dump(), JsonRef::parse(kRecord).dump());
        }
    }
}

TEST(RecordUpdate, FavouritesHoldEachMachineOnce) {
    JsonRef record = JsonRef::parse("{}");
    EXPECT_EQ(RecordUpdate::favourite(record.get(), "2005", "ADD"), "");
    EXPECT_EQ(RecordUpdate::favourite(record.get(), "2001", "ADD"), "");
    EXPECT_EQ(RecordUpdate::favourite(record.get(), "2005", "ADD"), "");
    // Machine 2005 was added twice and before 2001, so the list has to be free of repeats and
    // sorted.
    EXPECT_EQ(valueAt(record.get(), "favourite_machines"), "[2001,2005]");
    EXPECT_EQ(RecordUpdate::favourite(record.get(), "2001", "REMOVE"), "");
    EXPECT_EQ(valueAt(record.get(), "favourite_machines"), "[2005]");
    for (auto [machine, action] : {std::pair{"abc", "ADD"}, {"1999", "ADD"}, {"2005", "TOGGLE"}})
        EXPECT_NE(RecordUpdate::favourite(record.get(), machine, action), "") << machine << action;
    // The three refused calls left the list as it was.
    EXPECT_EQ(valueAt(record.get(), "favourite_machines"), "[2005]");
}

}  // namespace
