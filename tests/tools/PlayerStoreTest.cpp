/*
 * Checks that a PlayerStore keeps its players in a JSON file across restarts, half-finished writes
 * and damaged files. A restart is played by building a second store on the same path and loading
 * it, so whatever it knows must have come through the file. Saving goes by way of a temporary file
 * next to the real one.
 */
#include "tools/gameserver/PlayerStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/EngineTest.h"

using gameserver::JsonRef;
using gameserver::PlayerStore;

namespace {

class PlayerStoreTest : public testing_support::EngineTest {
  protected:
    std::string stateFile() const { return writablePath() + "players.json"; }

    // Gives an empty string for a file that cannot be opened, which is how a test sees that the
    // temporary file is gone.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlayerStoreTest, PlayersSurviveARestart) {
    std::string error;
    {
        PlayerStore store(stateFile());
        ASSERT_TRUE(store.load(error)) << error;
        json_t* player = store.create(1000);
        // 5000000000 is above the 32-bit range, so the round trip also covers wide integers.
        json_object_set_new(PlayerStore::record(player), "coins", json_integer(5000000000LL));
        ASSERT_TRUE(store.save(error)) << error;
    }
    PlayerStore again(stateFile());
    ASSERT_TRUE(again.load(error)) << error;
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(JsonRef::integer(PlayerStore::record(again.find("100001")), "coins"), 5000000000LL);
    // Ids are never handed out twice, also across restarts.
    EXPECT_EQ(JsonRef::text(PlayerStore::record(again.create(2000)), "user_id"), "100002");
}

TEST_F(PlayerStoreTest, AWriteCutShortLeavesTheLastState) {
    std::string error;
    PlayerStore store(stateFile());
    store.create(1000);
    ASSERT_TRUE(store.save(error)) << error;
    std::string saved = contents(stateFile());
    // A crash in the middle of the next write leaves a partial temporary file behind.
    std::ofstream(stateFile() + ".tmp") << saved.substr(0, saved.size() / 2);

    PlayerStore reloaded(stateFile());
    ASSERT_TRUE(reloaded.load(error)) << error;
    EXPECT_EQ(reloaded.size(), 1u);
    // One player was loaded and one is added here, so the third store must count 2.
    reloaded.create(2000);
    ASSERT_TRUE(reloaded.save(error)) << error;
    EXPECT_EQ(contents(stateFile() + ".tmp"), "");  // renamed into place, not left behind
    PlayerStore third(stateFile());
    ASSERT_TRUE(third.load(error));
    EXPECT_EQ(third.size(), 2u);
}

TEST_F(PlayerStoreTest, AFileThatIsNoStateIsRefusedAndKept) {
    // The texts are JSON cut off in the middle, an array in place of an object, and an object with
    // no version. After each refusal the file must still hold the same bytes, so that its data can
    // be recovered by hand.
    for (const char* text : {R"({"version":1,"players":{"1)", "[]", R"({"players":{}})"}) {
        std::ofstream(stateFile(), std::ios::trunc) << text;
        PlayerStore store(stateFile());
        std::string error;
        EXPECT_FALSE(store.load(error)) << text;
        EXPECT_NE(error.find("players.json"), std::string::npos);
        EXPECT_EQ(store.size(), 0u);
        EXPECT_EQ(contents(stateFile()), text);
    }
}

TEST_F(PlayerStoreTest, NoFileIsAnEmptyStore) {
    PlayerStore store(stateFile());
    std::string error;
    EXPECT_TRUE(store.load(error));
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(PlayerStore().save(error));  // nothing to write without a file
}

}  // namespace
