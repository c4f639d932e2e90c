/*
 * Checks the ServerData singleton by itself: the values a new object starts with, the record of
 * calls it keeps, and the action it holds back while offline. The tests reach the object through
 * getInstance(), and destroyInstance() forces a new one where leftover state would matter. The
 * inherited `online` flag plays the network, and the ForTest accessors show the recorded calls and
 * the held action without a server reply.
 */
#include "server/ServerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UserDefault.h"
#include "tests/support/ServerRequestTest.h"

namespace {

class ServerDataTest : public testing_support::ServerRequestTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, so that nothing it prepares can undo the logged-out state.
        ServerRequestTest::SetUp();
        loggedOut();
    }
};

}  // namespace

TEST_F(ServerDataTest, SettingsStartAtTheirStartValues) {
    ServerData* s = ServerData::getInstance();
    struct Case {
        const char* name;
        int64_t actual, expected;
    };
    // Values of other types are cast to int64_t, so that one table and one comparison serve all
    // rows; the name tells which row failed.
    const Case cases[] = {
        {"server_id", s->getserver_id(), 9},
        {"win_control", s->getserver_win_control(), 100},
        {"false_win", s->getserver_false_win(), 15},
        {"buy_page", s->getserver_buy_page(), 3},
        {"bet_factor_3reel", s->getserver_bet_factor_3reel(), 20},
        {"buyer_strategy", s->getserver_buyer_strategy(), 3},
        {"after_xgames", s->getserver_after_xgames_show_bribepopup(), 20},
        {"machine_tunning_level", int64_t(s->getserver_machine_tunning_level()), 1000},
        {"machine_tunning_buyer", s->getserver_machine_tunning_buyer(), 10},
        {"advanced_analytics", s->getserver_advanced_analytics_status(), 2000},
        {"deal_buyer_flag", s->getserver_deal_buyer_flag(), 1},
        {"deal_nonbuyer_flag", s->getserver_deal_nonbuyer_flag(), 0},
        {"aggressive_meter", s->getaggressive_meter(), 1},
        {"time_diff", s->gettime_diff(), 60},
        {"deals_on_switch", s->getshow_no_of_deals_on_machine_switch(), 2},
        {"ping_time", s->getping_time(), 0},
        {"inner_wheel_control", s->getserver_inner_wheel_control(), 0},
        {"maintenance_duration", int64_t(s->getmaintenance_duration()), 0},
        {"unansweredPingCount", s->unansweredPingCount, 0},
        {"reward_videos_see_count", s->reward_videos_see_count, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_FALSE(s->isLoggedIn);
    // The address is a pattern with a place for a number, so "%d" has to survive in it; the rest
    // of the text is left open.
    EXPECT_NE(s->getserver_cdn_url().find("%d"), std::string::npos);
}

TEST_F(ServerDataTest, AFreshObjectTakesTheOccasionFromTheDeviceAndForgetsSetValues) {
    ServerData::getInstance()->setserver_win_control(7);
    // 4 is in the device store before the new object is built, while 7 was set only on the old
    // object. The new one therefore shows 4 for the occasion and 100 for the win control.
    engine::UserDefault::getInstance()->setIntegerForKey("server_occasion", 4);
    ServerData::destroyInstance();
    EXPECT_EQ(ServerData::getInstance()->getserver_occasion(), 4);
    EXPECT_EQ(ServerData::getInstance()->getserver_win_control(), 100);
}

TEST_F(ServerDataTest, RequestsAreRecordedWithTheirArguments) {
    online = false;
    ServerData* s = ServerData::getInstance();
    s->updateData("coins", "1500", "", "singlereplace");
    s->login(true, false);
    s->updateDealActive(1800, "p1", 5000, 1);
    s->instantDealViewAndBuy(3, true);
    // Offline, the deal report also waits for the network; only the requests count here.
    std::vector<ServerData::SentCall> calls;
    for (const ServerData::SentCall& call : s->sentCallsForTest())
        if (call.name != "checkInternetAvailability") calls.push_back(call);
    // An assertion that stops the test, because the indexing below would read past a shorter list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "updateData");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"coins", "1500", "", "singlereplace"}));
    // Booleans are recorded as "1" and "0" and numbers as decimal text, so login(true, false)
    // gives {"1", "0"}.
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"1800", "p1", "5000", "1"}));
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{"3", "1"}));
}

TEST_F(ServerDataTest, AnActionWaitingForTheNetworkRunsOnlyWhenOnline) {
    for (bool networkUp : {true, false}) {
        // A new object for each pass, so that nothing held in one pass shows in the other.
        ServerData::destroyInstance();
        online = networkUp;
        int runs = 0;
        ServerData::getInstance()->checkInternetAvailability([&runs] { ++runs; });
        EXPECT_EQ(ServerData::getInstance()->isInternetAvailable(), networkUp);
        // Online, the action has run by the time the call returns; offline, it is held and the
        // count stays 0.
        EXPECT_EQ(runs, networkUp ? 1 : 0);
        EXPECT_EQ(ServerData::getInstance()->hasParkedActionForTest(), !networkUp);
    }
}

TEST_F(ServerDataTest, TheRecordOfCallsKeepsTheLatestAndNoReceipt) {
    ServerData* s = ServerData::getInstance();
    // 3000 calls are far more than the 1024 that may be kept, so older ones must have been dropped
    // by the end.
    for (int i = 0; i < 3000; ++i) s->updateData("coins", std::to_string(i), "", "singlereplace");
    const std::vector<ServerData::SentCall>& calls = s->sentCallsForTest();
    EXPECT_LE(calls.size(), 1024u);
    EXPECT_EQ(calls.back().args[1], "2999");

    s->clearSentCallsForTest();
    // The signature and the receipt both contain "secret", which lets one search below find either
    // of them in any recorded argument.
    s->updateInAppOnServer("sig-secret", "chips_1", "0.99", "5000", 0, "t-1", "receipt-secret", 10,
                           1, 1);
    for (const ServerData::SentCall& call : s->sentCallsForTest())
        for (const std::string& arg : call.args) {
            EXPECT_EQ(arg.find("secret"), std::string::npos) << call.name;
        }
}
