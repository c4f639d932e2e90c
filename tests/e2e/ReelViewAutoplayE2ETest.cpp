#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/Autoplay.h"
#include "lobby/LayerTags.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

constexpr double kFastFrame = 0.2;
// Free spins and wheels make a reel-view spin longer than a classic one.
constexpr double kGameSecondsPerSpin = 40;

class ReelViewAutoplayE2ETest : public testing_support::LoopbackGameTest,
                                public testing::WithParamInterface<int> {
  protected:
    int64_t serverAmount(const char* key) {
        gameserver::JsonRef record = serverRecord();
        return json_integer_value(json_object_get(record.get(), key));
    }
    std::string transcript() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    std::vector<std::string> lines;
};

// 200 spins autoplayed against the loopback server: the server's coins are the chips shown,
// and its bet and win totals grew by what the client bet and won (free spins' wins with the
// last of them, the jackpot as another credit).
TEST_P(ReelViewAutoplayE2ETest, TheServersRecordMatchesTheChipsShown) {
    const int spins = 200;
    feature(GetParam());
    logIn();
    // The lobby's gift and wheel come before the machine: they count from its opening.
    const int64_t chipsBefore = int64_t(GameManager::getInstance()->getChips());
    const int64_t betBefore = serverAmount("total_bet_amount");
    const int64_t wonBefore = serverAmount("total_win_amount");
    const size_t reportsBefore = count("game_user/spin");

    host::Autoplay autoplay(GetParam(), spins, 0,
                            [this](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(pumpUntil(
        [&] {
            autoplay.afterFrame(kFastFrame);
            return autoplay.done();
        },
        60 + kGameSecondsPerSpin * spins, kFastFrame))
        << transcript();
    ASSERT_FALSE(autoplay.failed()) << transcript();
    const host::Autoplay::Totals& totals = autoplay.totals();
    ASSERT_EQ(totals.spins, spins) << transcript();
    ASSERT_TRUE(pumpUntil([&] { return count("game_user/spin") >= reportsBefore + spins; }, 10));

    const int64_t chips = int64_t(GameManager::getInstance()->getChips());
    EXPECT_EQ(chips, autoplay.chipsAtOpening() - totals.bet + totals.won + totals.otherCredits)
        << transcript();
    EXPECT_GE(autoplay.chipsAtOpening(), chipsBefore) << "the lobby only adds";
    EXPECT_EQ(serverAmount("coins"), chips);
    EXPECT_EQ(serverAmount("total_bet_amount") - betBefore, totals.bet);
    EXPECT_EQ(serverAmount("total_win_amount") - wonBefore, totals.won);
    EXPECT_GT(totals.won, 0);
    engine::Scene* scene = director()->getRunningScene();
    EXPECT_TRUE(scene && scene->getChildByTag(LOBBY_LAYER_TAG));
}

INSTANTIATE_TEST_SUITE_P(ReelViewMachines, ReelViewAutoplayE2ETest, testing::Values(2026, 2027));

}  // namespace
