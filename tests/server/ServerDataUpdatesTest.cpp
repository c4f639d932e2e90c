/*
 * Follows the player's data updates from the ServerData call to the decoded request body. An
 * update goes out at once, is parked until the network or the user id is there, or is dropped,
 * depending on login state and player. The scripted server records each request, received()
 * returns the decoded ones, and the tests compare the columns in sending order. Replies matter
 * too, because a second replace of a column is held until the first is answered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/JavaSide.h"
#include "server/ServerData.h"
#include "tests/support/ServerRequestTest.h"

namespace {

class ServerDataUpdatesTest : public testing_support::ServerRequestTest {
  protected:
    // "column=value" of every update received, in order.
    std::vector<std::string> columns() const {
        // Reads both keys with at(), which throws when one is missing, so use this only where
        // every request so far was a column update.
        std::vector<std::string> out;
        for (const Received& r : received())
            out.push_back(r.body.at("column").asString() + "=" +
                          r.body.at("column_value").asString());
        return out;
    }
    // The server takes every update on the wire; a replace of a column waits for the reply of
    // the one before it.
    void answerAll() {
        while (script->unanswered() > 0) answer(R"({"result":1})");
    }
};

TEST_F(ServerDataUpdatesTest, SingleReplaceSendsAllSixKeys) {
    server->updateData("coins", "12345", "", "singlereplace");
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "game_user/update_data");
    const engine::ValueMap expected = {{"user_id", "u7"},
                                       {"session_token", "token-1"},
                                       {"action", "singlereplace"},
                                       {"column", "coins"},
                                       {"data", ""},
                                       {"column_value", "12345"}};
    // Comparing whole maps also catches a key too many, and the empty "data" has to be present.
    EXPECT_EQ(engine::Value(sent[0].body), engine::Value(expected));
}

TEST_F(ServerDataUpdatesTest, MultipleReplaceCarriesItsColumnsAsData) {
    server->updateActiveGameMachineOnServer("Lobby", "Lobby");
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.at("column").asString(), "");
    EXPECT_EQ(sent[0].body.at("column_value").asString(), "");
    EXPECT_EQ(sent[0].body.at("action").asString(), "multiplereplace");
    // "data" travels as JSON text inside the body, so it is parsed before comparing; the order of
    // its keys then doesn't matter.
    engine::Value data =
        GameManager::convertStringToValue(sent[0].body.at("data").asString().c_str());
    const engine::ValueMap expected = {{"active_game", "Lobby"}, {"active_machine", "Lobby"}};
    EXPECT_EQ(data, engine::Value(expected));
}

TEST_F(ServerDataUpdatesTest, UpdatesMadeOfflineAfterLoginAreAllSentInOrder) {
    // The login flag decides between parking and sending: with it set, offline updates wait for
    // the network.
    server->isLoggedIn = true;
    online = false;
    for (const char* column : {"coins", "vip_points", "last_level_up_amount"})
        server->updateData(column, "1", "", "singlereplace");
    // Five seconds of polling while offline must send nothing. One second after the network
    // returns, a single poll sends all three; their columns differ, so none waits for another's
    // reply.
    advance(5.0);
    EXPECT_TRUE(received().empty());
    online = true;
    advance(1.0);
    EXPECT_EQ(columns(), (std::vector<std::string>{"coins=1", "vip_points=1",
                                                   "last_level_up_amount=1"}));
}

TEST_F(ServerDataUpdatesTest, BeforeLoginUpdatesGoAtOnceAndWithoutAPlayerTheyAreDropped) {
    online = false;  // not logged in: never parked
    server->updateData("coins", "5", "", "singlereplace");
    EXPECT_EQ(columns(), std::vector<std::string>{"coins=5"});
    // An empty user id means there is no player to update. The network is up again here, so the
    // count staying at 1 shows a drop and not a wait.
    userDataInfo::getInstance()->setuser_id("");
    online = true;
    server->updateData("coins", "6", "", "singlereplace");
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(ServerDataUpdatesTest, ParkedCustomDataIsReadWhenTheNetworkReturns) {
    server->isLoggedIn = true;
    online = false;
    server->updateCustomDataOnServer();
    // Changed after the call but before sending: false in the request proves that the map is read
    // when the parked update goes out, not when it was asked for.
    userDataInfo::getInstance()->custom_data["music"] = engine::Value(false);
    online = true;
    advance(1.0);
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.at("column").asString(), "custom_data");
    engine::Value map =
        GameManager::convertStringToValue(sent[0].body.at("column_value").asString().c_str());
    EXPECT_FALSE(map.asValueMap().at("music").asBool());
}

TEST_F(ServerDataUpdatesTest, FirstAttributionSourceIsSentOnceAndKept) {
    // "N/A" in the store counts as no source yet, so the first real value may still replace it.
    QMUserDefault::getInstance()->setStringForKey("original_media_source", "N/A");
    server->updateOriginalSource("media_source", "x");
    // "media_source" is replaced again on the next line, and that second update would be held
    // until the first has its reply.
    answerAll();
    server->updateOriginalSource("media_source", "y");
    // The first call sends the source and its original twin; the second sends only the source,
    // because "x" is already kept on the device.
    EXPECT_EQ(columns(), (std::vector<std::string>{"media_source=x", "original_media_source=x",
                                                   "media_source=y"}));
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("original_media_source", ""), "x");
}

TEST_F(ServerDataUpdatesTest, LaterAttributionDataNeedsBothFields) {
    server->updateOriginalSource("media_source_attribution", "first");
    // Here the original column goes first, the reverse of plain "media_source". The very first
    // value is taken as it is, even though "first" is not JSON.
    EXPECT_EQ(columns(), (std::vector<std::string>{"original_media_source_attribution=first",
                                                   "media_source_attribution=first"}));
    const struct {
        const char* value;
        bool sent;
    } rows[] = {{"not json", false},
                {"{\"conversion_data\":\"c\"}", false},
                {"{\"conversion_data\":\"\",\"attribution_data\":\"a\"}", false},
                {"{\"conversion_data\":\"c\",\"attribution_data\":\"a\"}", true}};
    for (const auto& row : rows) {
        // Clears the wire before counting. Otherwise an unanswered update of the same column would
        // hold this row's update back and the difference would be wrong.
        answerAll();
        size_t before = received().size();
        server->updateOriginalSource("media_source_attribution", row.value);
        // Text that can't be parsed, a missing field and an empty field each send nothing. The row
        // with both fields sends one update, since the original is already kept.
        EXPECT_EQ(received().size() - before, row.sent ? 1u : 0u) << row.value;
    }
}

TEST_F(ServerDataUpdatesTest, AttributionWaitsForThePlayersId) {
    userDataInfo::getInstance()->setuser_id("");
    server->updateOriginalSource("media_source", "x");
    // The network is up but the user id is empty, so the id alone is what the source waits for.
    advance(3.0);
    EXPECT_TRUE(received().empty());
    userDataInfo::getInstance()->setuser_id("u7");
    advance(1.0);
    EXPECT_EQ(columns().front(), "media_source=x");
    advance(3.0);
    // Three more polls' time adds nothing, so the parked action ran once and was let go.
    EXPECT_EQ(columns().size(), 2u);  // the source and its first-source twin, once
}

TEST_F(ServerDataUpdatesTest, FavouriteGoesToItsOwnPath) {
    server->updatefavouriteMachinesOnServer("2005", "ADD");
    std::vector<Received> sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "game/user/machines/favourite");
    EXPECT_EQ(sent[0].body.at("machine_id").asString(), "2005");
    EXPECT_EQ(sent[0].body.at("action").asString(), "ADD");
    EXPECT_EQ(sent[0].body.at("session_token").asString(), "token-1");
}

}  // namespace
