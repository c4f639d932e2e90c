#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoundedRecord.h"

// A record grows to twice its kept count, then drops its oldest entries and keeps the order.
TEST(BoundedRecord, KeepsTheLatestEntriesInOrder) {
    std::vector<int> record;
    for (int i = 0; i < 25; ++i) engine::appendBounded(record, i, 5);
    ASSERT_LE(record.size(), 10u);
    EXPECT_EQ(record.back(), 24);
    for (size_t i = 1; i < record.size(); ++i) EXPECT_EQ(record[i], record[i - 1] + 1);
}

// A room gets exactly the text, whatever it held: of the same length (written over in place, in
// words for the lengths most texts have) or of another.
TEST(BoundedRecord, FilledRoomsHoldTheirTextWhole) {
    std::string source;
    for (int i = 0; i < 80; ++i) source += static_cast<char>('!' + (i * 37) % 90);
    for (size_t length = 0; length <= 70; ++length) {
        const std::string text = source.substr(length % 7, length);
        const std::string rooms[] = {std::string(length, '#'), text, std::string(length + 3, '#'),
                                     std::string(length / 2, '#'), std::string()};
        for (const std::string& held : rooms) {
            std::string room = held;
            engine::fillRoom(room, text);
            EXPECT_EQ(room, text) << length << " over " << held.size();
        }
    }
}
