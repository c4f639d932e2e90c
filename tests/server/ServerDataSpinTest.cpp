/*
 * Checks the two requests a slot machine makes through ServerData, the machine record and the spin
 * report, and the way their replies come back. The tests call loadSlotData or updateReelSpin, read
 * the request bodies from the scripted transport and then answer the open requests in the order
 * they were sent. Replies land either in the fixture's list through keep(), or in a
 * RecordingMachine found on the running scene. The count of unanswered reports and the stored
 * player record are shared state that several tests set up or read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "tests/support/ProbeMachine.h"
#include "tests/support/ServerRequestTest.h"

namespace {

// A machine layer that keeps the replies it was handed.
class RecordingMachine : public testing_support::ProbeMachine {
  public:
    explicit RecordingMachine(int code) : ProbeMachine(code, false) {}
    // Nothing here keeps the layer alive for the caller; a test that needs it beyond its parent,
    // or before it has one, must retain it.
    static RecordingMachine* create(int code) {
        return engine::createAndInit<RecordingMachine>(engine::ctor(code));
    }
    // Records and reports go into separate lists, so a reply handed to the wrong handler would be
    // noticed.
    void machineRecordReply(const engine::Value& reply) override { records.push_back(reply); }
    void spinReportReply(const engine::Value& reply) override { reports.push_back(reply); }

    std::vector<engine::Value> records;
    std::vector<engine::Value> reports;
};

class ServerDataSpinTest : public testing_support::ServerRequestTest {
  protected:
    // The callback captures the fixture by pointer and must not run after the test has ended. The
    // size of replies then tells how often a callback ran.
    ServerData::ReplyCallback keep() {
        return [this](const engine::Value& reply) { replies.push_back(reply); };
    }
    std::vector<engine::Value> replies;
};

// The whole body is compared, so an extra key fails as surely as a missing one.
TEST_F(ServerDataSpinTest, MachineRecordAsksWithItsFourKeys) {
    // The third argument becomes is_reload and the fourth allows one repeat after a failed
    // exchange. The machine number 2007 is expected as text.
    server->loadSlotData(2007, keep(), true, true);
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, std::string(kBaseUrl) + "game_user/machine/get");
    const engine::ValueMap expected = {{"user_id", "u7"},
                                       {"session_token", "token-1"},
                                       {"machine_id", "2007"},
                                       {"is_reload", true}};
    EXPECT_EQ(engine::Value(sent[0].body), engine::Value(expected));
}

// Each case lists the answers to give and how many requests and callbacks they should cause. In
// the second case the first request fails, a second goes out and its answer makes the one
// callback. When both attempts fail there is no third request, and the caller hears nothing.
TEST_F(ServerDataSpinTest, MachineRecordIsAskedOnceMoreAfterAFailure) {
    struct Case {
        const char* name;
        bool retry;
        std::vector<const char*> answers;  // null: a failed exchange
        size_t requests;
        size_t callbacks;
    };
    const Case cases[] = {
        {"answered at once", true, {"{\"machine\":{}}"}, 1, 1},
        {"answered the second time", true, {nullptr, "{\"result\":1}"}, 2, 1},
        {"both attempts fail", true, {nullptr, nullptr}, 2, 0},
        {"no retry asked", false, {nullptr}, 1, 0},
        // A successful exchange hands on whatever it carried, JSON or not.
        {"not json", true, {"oops"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport per case makes the exchange count start from zero again.
        script = engine::network::ScriptedTransport::install();
        replies.clear();
        server->loadSlotData(2001, keep(), false, c.retry);
        // The second answer of a list goes to the repeated request, which exists just because the
        // first one failed.
        for (const char* body : c.answers) answer(body);
        EXPECT_EQ(script->exchanges().size(), c.requests);
        EXPECT_EQ(replies.size(), c.callbacks);
        // The repeated request must carry the same is_reload value as the first, so the check runs
        // over what was sent in the whole case.
        for (const Received& r : received())
            EXPECT_EQ(r.body.at("is_reload"), engine::Value(false));
    }
}

TEST_F(ServerDataSpinTest, SpinReportCarriesTheRecordAsItStands) {
    QMUserDefault* record = QMUserDefault::getInstance();
    // Both this amount and the win below exceed 32 bits, so cutting either short on the way into
    // the body would show.
    record->setStringForKey(RecordKey::chips, "123456789012");
    record->setStringForKey(RecordKey::maxbetplaced, "5000");
    record->setStringForKey(RecordKey::last_played_bet, "1000");
    record->setStringForKey(RecordKey::last_played_theme, "3_ReelSlots_Fire");
    record->setIntegerForKey(RecordKey::level, 12);
    record->setIntegerForKey(RecordKey::vip, 40);
    server->setprogressive_jackpot_winning_count(3);
    userDataInfo::getInstance()->custom_data["music"] = engine::Value(true);

    // The arguments are the win, the payout level, the tenfold flag, the callback, the total bet
    // and the extra round. Level 2 turns into "payout_array_97". The coins, level and other player
    // values come from the record; maximum_coins_reached was not stored above and is sent as "0".
    // The custom data goes out as JSON text in a single string.
    server->updateReelSpin(12000000000ull, 2, 1, keep(), 1000, 0);
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, std::string(kBaseUrl) + "game_user/spin");
    const engine::ValueMap expected = {{"user_id", "u7"},
                                       {"session_token", "token-1"},
                                       {"total_coins", "123456789012"},
                                       {"max_bet_placed", "5000"},
                                       {"maximum_coins_reached", "0"},
                                       {"bet_amount", "1000"},
                                       {"win_amount", "12000000000"},
                                       {"last_played_theme", "3_ReelSlots_Fire"},
                                       {"win_10x", "1"},
                                       {"extra_round", 0},
                                       {"level", "12"},
                                       {"vip_points", "40"},
                                       {"progressive_jackpot_winning_count", 3},
                                       {"custom_data", "{\"music\":true}"},
                                       {"machine_current_running_array", "payout_array_97"}};
    EXPECT_EQ(engine::Value(sent[0].body), engine::Value(expected));
}

TEST_F(ServerDataSpinTest, PayoutLevelsAreNamedAndUnknownOnesAreTheLowest) {
    // Levels 0 to 4 have names of their own. The last two rows lie just outside that range, and 5
    // and -1 both fall back to the name of level 0.
    const std::pair<int, const char*> names[] = {
        {0, "payout_array_85"},  {1, "payout_array_92"},  {2, "payout_array_97"},
        {3, "payout_array_140"}, {4, "payout_array_300"}, {5, "payout_array_85"},
        {-1, "payout_array_85"},
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.first);
        server->updateReelSpin(0, name.first, 0, nullptr, 100, 0);
        // The requests stay unanswered and pile up in the transport, so the newest is taken from
        // the end.
        EXPECT_EQ(received().back().body.at("machine_current_running_array").asString(),
                  name.second);
    }
}

TEST_F(ServerDataSpinTest, TenTimesFlagAndBetOfAReport) {
    QMUserDefault::getInstance()->setStringForKey(RecordKey::last_played_bet, "700");
    struct Case {
        uint64_t win;
        int64_t totalBet;
        int flag;  // as the caller computes it
        const char* betAmount;
    };
    // The flag needs a win of at least ten times the bet: 1000 on 100 sets it and 999 does not.
    // The 950 row would fail if the ratio of 9.5 were rounded to 10. A bet of 0 gives no flag and
    // must not be divided by. The amount sent is the stored 700, not the 100 passed in, except
    // that a report without a bet sends "0".
    const Case cases[] = {
        {1000, 100, 1, "700"}, {950, 100, 0, "700"}, {999, 100, 0, "700"},
        {0, 100, 0, "700"},    {50, 0, 0, "0"},      {0, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << " on " << c.totalBet);
        EXPECT_EQ(ServerData::tenTimesWinFlag(c.win, c.totalBet), c.flag);
        server->updateReelSpin(c.win, 0, ServerData::tenTimesWinFlag(c.win, c.totalBet), nullptr,
                               c.totalBet, 0);
        const engine::ValueMap body = received().back().body;
        EXPECT_EQ(body.at("win_10x").asString(), c.flag ? "1" : "0");
        EXPECT_EQ(body.at("bet_amount").asString(), c.betAmount);
    }
    // A flag set for a report without a bet is not believed.
    server->updateReelSpin(50, 0, 1, nullptr, 0, 0);
    EXPECT_EQ(received().back().body.at("win_10x").asString(), "0");
}

// A map clears the count whatever its result says, here 0. For anything else the count stays and
// no callback runs, unlike loadSlotData, which hands on a reply that is not JSON.
TEST_F(ServerDataSpinTest, OnlyAReplyMapClearsTheUnansweredCount) {
    struct Case {
        const char* name;
        const char* reply;  // null: a failed exchange
        int countAfter;
        size_t callbacks;
    };
    const Case cases[] = {
        {"a map", "{\"result\":0}", 0, 1},
        {"a failed exchange", nullptr, 3, 0},
        {"not json", "oops", 3, 0},
        {"a list", "[1]", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = engine::network::ScriptedTransport::install();
        replies.clear();
        // The server object outlives the case, so its count is put back by hand.
        server->unansweredPingCount = 0;
        // Three reports go out and one is answered. A count that falls from 3 to 0, rather than to
        // 2, shows that one good reply clears the whole count.
        for (int i = 0; i < 3; ++i) server->updateReelSpin(0, 0, 0, keep(), 100, 0);
        EXPECT_EQ(server->unansweredPingCount, 3);
        answer(c.reply);
        EXPECT_EQ(server->unansweredPingCount, c.countAfter);
        EXPECT_EQ(replies.size(), c.callbacks);
    }
}

// Requests made offline are held back and go out in calling order once the connection is there.
// The arguments of the call are kept, as the wins 10 and 20 show, while record values are read at
// sending time.
TEST_F(ServerDataSpinTest, OfflineReportsWaitUncountedAndReadTheRecordWhenSent) {
    online = false;
    server->updateReelSpin(10, 0, 0, keep(), 100, 0);
    server->updateReelSpin(20, 1, 0, keep(), 100, 0);
    server->loadSlotData(2002, keep(), false, true);
    advance(3.0);
    EXPECT_TRUE(script->exchanges().empty());
    EXPECT_EQ(server->unansweredPingCount, 0);
    // Changed after the calls and before the sending, so finding 777 in the body proves that the
    // record is read late.
    QMUserDefault::getInstance()->setStringForKey(RecordKey::chips, "777");
    online = true;
    advance(1.0);
    EXPECT_EQ(paths(), (std::vector<std::string>{"game_user/spin", "game_user/spin",
                                                 "game_user/machine/get"}));
    std::vector<Received> sent = received();
    EXPECT_EQ(sent[0].body.at("win_amount").asString(), "10");
    EXPECT_EQ(sent[1].body.at("win_amount").asString(), "20");
    EXPECT_EQ(sent[1].body.at("total_coins").asString(), "777");
    // The two spin reports are counted now that they are sent; the machine record request is not.
    EXPECT_EQ(server->unansweredPingCount, 2);
}

// A reply meant for machine 2004 is delivered if the running scene has a layer tagged as the
// machine layer and that layer has the same code. The rows break one condition at a time: another
// code, no tag, or the lobby's tag on a machine with the right code.
TEST_F(ServerDataSpinTest, RepliesReachOnlyTheMachineThatShowsThen) {
    struct Case {
        const char* name;
        int tag;   // of the layer on the running scene; 0: none
        int code;  // of the machine on it
        bool reached;
    };
    const Case cases[] = {
        {"the same machine", MACHINE_LAYER_TAG, 2004, true},
        {"another machine", MACHINE_LAYER_TAG, 2005, false},
        {"still loading, untagged", 0, 2004, false},
        {"the lobby", LOBBY_LAYER_TAG, 2004, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = engine::network::ScriptedTransport::install();
        engine::Scene* first = runScene();
        auto* asking = RecordingMachine::create(2004);
        first->addChild(asking, 0, MACHINE_LAYER_TAG);
        asking->retain();  // kept to see that nothing reaches it once it is off the screen
        auto* showing = RecordingMachine::create(c.code);
        // This layer has no parent until the second scene runs. The reference is given back right
        // after addChild, when the scene holds one.
        showing->retain();
        // Each machine tells the server it is the active one as it is made.
        answer("{\"result\":1}");
        // Both requests caused by creating the two machines must be answered first; otherwise the
        // replies further down would go to them and not to the record and spin requests.
        answer("{\"result\":1}");
        server->loadSlotData(
            2004, ServerData::forShowingMachine(2004, &GameScene::machineRecordReply), false, true);
        server->updateReelSpin(
            0, 0, 0, ServerData::forShowingMachine(2004, &GameScene::spinReportReply), 100, 0);
        // The screen changes before the replies come.
        engine::Scene* now = runScene();
        now->addChild(showing, 0, c.tag);
        showing->release();
        // The answers follow the order of the calls above: first the machine record, then the spin
        // report.
        answer("{\"machine\":{\"machine_id\":2004}}");
        answer("{\"result\":1}");
        // Has to be read before the release, which gives up the test's own reference to the layer.
        EXPECT_TRUE(asking->records.empty());
        asking->release();
        EXPECT_EQ(showing->records.size(), c.reached ? 1u : 0u);
        EXPECT_EQ(showing->reports.size(), c.reached ? 1u : 0u);
    }
}

// No scene is run in this test, so there is no layer to look up. The count still returns to 0,
// which shows that the reply was handled and just not passed on.
TEST_F(ServerDataSpinTest, RepliesWithNoSceneDoNothing) {
    server->updateReelSpin(
        0, 0, 0, ServerData::forShowingMachine(2001, &GameScene::spinReportReply), 100, 0);
    answer("{\"result\":1}");
    EXPECT_EQ(server->unansweredPingCount, 0);
}

}  // namespace
