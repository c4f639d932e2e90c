/*
 * Plays one lobby reward video from login to payment against the loopback server and checks that
 * the chips, the client's counters and the server's record each move once. The configuration goes
 * in first, then the login, then the privacy popup is accepted, and the video can be watched once
 * the free coins item is enabled. The fixture's helpers look up the lobby, popup and button afresh
 * from the running scene at each call, so the waits can start before those nodes exist.
 */
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "engine/MenuItem.h"
#include "host/LobbyVideoWatch.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "store/AdvertiseHandler.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

// The login's configuration with a one-letter lobby video, which a first session may show,
// and a video offer first.
const char* const kLobbyVideoConfig =
    R"({"command":"app_config","values":{"reward_videos_lobby_network":"A",)"
    R"("reward_videos_lobby_network_frequency":1,"rewarded_premodal_off":0,)"
    R"("reward_videos_outofcredits":"Z","cover_advertisement":"Z"}})";

class RewardVideoE2ETest : public testing_support::LoopbackGameTest {
  protected:
    Lobby* lobby() {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
    }
    engine::MenuItem* acceptButton() {
        engine::Node* popup = lobby() ? lobby()->getChildByTag(POPUP_PRIVACY_POLICY) : nullptr;
        return engine::MenuItem::findBelow(popup, PRIVACY_ACCEPT_TAG);
    }
    // isBuilt() is asked before freeCoinsItem is read, and the null checks let this be polled from
    // the first frame after the popup is accepted.
    bool videoReady() {
        Lobby* l = lobby();
        return l && l->isBuilt() && l->freeCoinsItem && l->freeCoinsItem->isEnabled();
    }
    int64_t serverSeeCount() {
        return gameserver::JsonRef::integer(serverRecord().get(), "reward_videos_see_count");
    }
};

}  // namespace

TEST_F(RewardVideoE2ETest, AWatchedLobbyVideoPaysOnceAndTheServerCountsIt) {
    // Has to precede logIn(), since this is the configuration the login hands to the client.
    command(kLobbyVideoConfig);
    logIn();
    ASSERT_TRUE(pumpUntil([this] { return acceptButton() != nullptr; }, 5));
    acceptButton()->activate();
    // The desktop's networks answer the initialisation with the letter's video ready.
    ASSERT_TRUE(pumpUntil([this] { return videoReady(); }, 20));
    EXPECT_TRUE(AdvertiseHandler::getInstance()->lobbyVideoLoaded);
    std::vector<std::string> lines;
    host::LobbyVideoWatch watch([&lines](const std::string& line) { lines.push_back(line); });
    const uint64_t before = GameManager::getInstance()->getChips();
    ASSERT_TRUE(watch.begin(lobby()));
    ASSERT_TRUE(pumpUntil(
        [&] {
            // busy() is tested on both sides of the step: a finished watch is not stepped again,
            // and the wait ends in the same frame as the video.
            if (watch.busy()) watch.step(lobby(), kFrame);
            return !watch.busy();
        },
        host::LobbyVideoWatch::kVideoLimit));
    ASSERT_FALSE(lines.empty());
    // find() returning 0 means the last line starts with these words; what follows them may vary.
    EXPECT_EQ(lines.back().find("free coins credited"), 0u) << lines.back();
    // One payment adds 500; a second one would show here as before + 1000.
    EXPECT_EQ(GameManager::getInstance()->getChips(), before + 500);
    EXPECT_EQ(AdvertiseHandler::getInstance()->lobbyVideoCount, 1);
    EXPECT_FALSE(lobby()->freeCoinsItem->isEnabled()) << "the login's one video is used";
    EXPECT_TRUE(pumpUntil([this] { return serverSeeCount() == 1; }, 5));
    EXPECT_EQ(ServerData::getInstance()->reward_videos_see_count, 1);
    EXPECT_FALSE(watch.begin(lobby())) << "watched once";
}
