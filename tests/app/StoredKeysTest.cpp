#include <gtest/gtest.h>

#include <string>

#include "app/StoredKeys.h"

// A hex escape would swallow the "be" of "bet", so the key is checked byte by byte.
TEST(StoredKeysTest, LifetimeBetKeyIsByteSixteenThenBet) {
    const std::string key = RecordKey::lifetime_bet;
    ASSERT_EQ(key.size(), 4u);
    EXPECT_EQ(key[0], '\x10');
    EXPECT_EQ(key.substr(1), "bet");
    EXPECT_EQ(std::string(DeviceKey::OfflineInstall::lifetime_bet), key);
}
