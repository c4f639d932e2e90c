#include <gtest/gtest.h>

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
