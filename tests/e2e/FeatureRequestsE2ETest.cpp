/*
 * Runs the game client against the loopback server and checks that two kinds of bonus traffic
 * leave both sides with the same figures. Each test logs in, makes a ServerData call as the game
 * would, and pumps frames until the effect shows. It then compares three views: the request as it
 * arrived, the server's own record of the player, and the state held on the client. The fixture's
 * two helpers fetch the first arrival on a path and list the keys of its body.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameApplication.h"
#include "app/userDataInfo.h"
#include "server/ServerData.h"
#include "tests/support/LoopbackGameTest.h"
#include "tools/gameserver/JsonRef.h"

using gameserver::JsonRef;

namespace {

class FeatureRequestsE2ETest : public testing_support::LoopbackGameTest {
  protected:
    // The first arrival on the path, once it came.
    bool arrived(const std::string& path, Arrival& out) {
        // The request leaves while frames run, so the wait has to pump; a path that never comes
        // makes this return false and leaves out untouched.
        bool found = pumpUntil([&] { return count(path) > 0; }, 3);
        if (!found) return false;
        for (Arrival& a : received()) {
            if (a.path != path) continue;
            out = std::move(a);
            return true;
        }
        return false;
    }
    static std::set<std::string> keys(const Arrival& a) {
        std::set<std::string> out;
        const char* key;
        json_t* value;
        json_object_foreach(a.body.get(), key, value) {
            out.insert(key);
        }
        return out;
    }
};

TEST_F(FeatureRequestsE2ETest, ABonusCollectionReachesTheServerAndTheBalancesAgree) {
    logIn();
    const json_int_t before = JsonRef::integer(serverRecord().get(), "coins");
    // Both sides must start from the same figure, or before + 2500 could not stand for the client
    // and the server alike at the end.
    ASSERT_EQ(uint64_t(before), app->getChips());
    // As the lobby does: the collection is reported and the coins credited on the device.
    ServerData::getInstance()->collectBonus("hourly_bonus", 2500);
    app->setChips(app->getChips() + 2500);

    Arrival sent;
    ASSERT_TRUE(arrived("game_user/bonus/collect", sent));
    // The whole set is compared, so an extra key fails the test just as a missing one does.
    EXPECT_EQ(keys(sent),
              (std::set<std::string>{"user_id", "session_token", "bonus_type", "coins"}));
    EXPECT_EQ(sent.text("bonus_type"), "hourly_bonus");
    EXPECT_EQ(sent.text("coins"), "2500");
    EXPECT_EQ(sent.text("session_token"), ServerData::getInstance()->sessionToken);
    EXPECT_EQ(JsonRef::integer(serverRecord().get(), "coins"), before + 2500);
    EXPECT_EQ(uint64_t(before + 2500), app->getChips());
}

TEST_F(FeatureRequestsE2ETest, APiggyInitEmptiesTheBankOnBothSides) {
    logIn();
    ServerData* server = ServerData::getInstance();
    // Spins filled the bank on both sides.
    server->updateData("piggy_bank.coins", "90000", "", "singlereplace");
    // The dotted column lands inside the record's piggy_bank object. Waiting for it here makes
    // sure the bank is full on the server before the init is sent; otherwise the final "0" might
    // show a bank that was never filled.
    ASSERT_TRUE(pumpUntil(
        [this] {
            return JsonRef::text(json_object_get(serverRecord().get(), "piggy_bank"), "coins") ==
                   "90000";
        },
        3));
    // The client's copy is filled as well, so the "0" awaited below marks a real change from
    // "90000".
    userDataInfo::getInstance()->setpiggy_bank_coins("90000");

    server->updateDataPiggyInitOnServer();
    ASSERT_TRUE(
        pumpUntil([] { return userDataInfo::getInstance()->getpiggy_bank_coins() == "0"; }, 3));
    Arrival sent;
    ASSERT_TRUE(arrived("game/user/piggy_bank/init", sent));
    EXPECT_EQ(keys(sent), (std::set<std::string>{"user_id", "session_token", "app_id", "is_deal"}));
    EXPECT_EQ(sent.text("app_id"), server->appIdText);
    EXPECT_EQ(sent.text("is_deal"), "5");

    JsonRef record = serverRecord();
    json_t* bank = json_object_get(record.get(), "piggy_bank");
    userDataInfo* info = userDataInfo::getInstance();
    EXPECT_EQ(JsonRef::text(bank, "coins"), "0");
    EXPECT_EQ(JsonRef::text(bank, "product_id"), info->getpiggy_bank_id());
    EXPECT_EQ(JsonRef::text(bank, "max_coins"), info->getpiggy_bank_max_coins());
    // Without this, the product comparison above would also pass with two empty strings.
    EXPECT_FALSE(info->getpiggy_bank_id().empty());
}

}  // namespace
