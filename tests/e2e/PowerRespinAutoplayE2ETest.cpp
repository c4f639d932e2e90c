#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "host/Autoplay.h"
#include "lobby/LayerTags.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

// The autoplay looks at the game after every frame, as the host calls it: a round that
// wins free spins starts the first of them one frame after its end.
constexpr double kPlayFrame = 1.0 / 60.0;
// A round, its collection and its free spins last minutes of game time.
constexpr double kGameSecondsPerSpin = 60;

class PowerRespinAutoplayE2ETest : public testing_support::LoopbackGameTest {
  protected:
    int serverPayoutLevel() const override { return 4; }
    int64_t serverAmount(const char* key) {
        gameserver::JsonRef record = serverRecord();
        return json_integer_value(json_object_get(record.get(), key));
    }
    std::string transcript() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    // Once the machine stands ready, its coin stop weighs as much as the rest of each table,
    // so that a short play holds rounds (a third of the spins or so).
    // Every frame: a machine record that arrives later brings its own tables again.
    void tilt() {
        engine::Scene* scene = director()->getRunningScene();
        ZXKPowerRespin* machine = nullptr;
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>())
            if (auto* found = dynamic_cast<ZXKPowerRespin*>(child)) machine = found;
        if (!machine || machine->isLoading || machine->betRange.empty()) return;
        for (std::vector<int>& table : machine->matrix->weightTables) {
            int sum = 0;
            for (int w : table) sum += w;
            if (table.size() > 14 && table[14] < sum - table[14]) table[14] += sum;
        }
        tilted = true;
    }
    std::vector<std::string> lines;
    bool tilted = false;
};

// Paid spins of 2028 autoplayed at payout level 4, its draw tilted towards rounds: the server's coins are the chips shown and
// its jackpot count the client's; its bet and win totals grew by the reported spins' (those
// that start no round); the chips add up from the bets, the wins and the other credits.
// A seed whose 24 spins bring both a round and free spins.
constexpr uint32_t kPlaySeed = 7;

TEST_F(PowerRespinAutoplayE2ETest, TheServersRecordMatchesTheChipsShown) {
    const int spins = 24;
    feature(2028);
    logIn();
    const int64_t chipsBefore = int64_t(GameManager::getInstance()->getChips());
    const int64_t betBefore = serverAmount("total_bet_amount");
    const int64_t wonBefore = serverAmount("total_win_amount");

    host::Autoplay autoplay(2028, spins, 100,
                            [this](const std::string& line) { lines.push_back(line); });
    // The spins' draws from the machine's opening on, whatever the lobby drew before it as
    // its replies came in.
    bool seeded = false;
    ASSERT_TRUE(pumpUntil(
        [&] {
            if (!seeded && autoplay.playing()) {
                seeded = true;
                engine::Random::seed(kPlaySeed);
                engine::seedArc4random(kPlaySeed);
            }
            tilt();
            autoplay.afterFrame(kPlayFrame);
            return autoplay.done();
        },
        60 + kGameSecondsPerSpin * spins, kPlayFrame))
        << transcript();
    ASSERT_FALSE(autoplay.failed()) << transcript();
    const host::Autoplay::Totals& totals = autoplay.totals();
    ASSERT_EQ(totals.spins, spins) << transcript();

    int64_t reportedBet = 0, reportedWin = 0;
    int rounds = 0, freeSpins = 0;
    for (const host::Autoplay::Spin& spin : autoplay.spins()) {
        if (spin.steps.rfind("round:", 0) == 0) ++rounds;
        if (spin.steps.find("free spin") != std::string::npos && spin.bet == 0) ++freeSpins;
        if (spin.bet > 0 && spin.steps.rfind("round:", 0) != 0) {
            reportedBet += spin.bet;
            reportedWin += spin.win;
        }
    }
    ASSERT_TRUE(pumpUntil([&] { return serverAmount("total_bet_amount") - betBefore == reportedBet; },
                          10));
    // The lobby's start-up credits come before the machine opens.
    const int64_t played = autoplay.spins().back().chips;
    EXPECT_EQ(played, autoplay.chipsAtOpening() - totals.bet + totals.won + totals.otherCredits)
        << transcript();
    EXPECT_GE(autoplay.chipsAtOpening(), chipsBefore) << "the lobby only adds";
    const int64_t chips = int64_t(GameManager::getInstance()->getChips());
    EXPECT_TRUE(pumpUntil([&] { return serverAmount("coins") == chips; }, 10)) << transcript();
    EXPECT_EQ(serverAmount("total_win_amount") - wonBefore, reportedWin);
    EXPECT_EQ(serverAmount("jackpot_win_count"),
              QMUserDefault::getInstance()->getIntegerForKey("jackpot_win_count"));
    EXPECT_GT(rounds, 0) << transcript();
    EXPECT_GT(freeSpins, 0) << transcript();
    EXPECT_TRUE(tilted);
    engine::Scene* scene = director()->getRunningScene();
    EXPECT_TRUE(scene && scene->getChildByTag(LOBBY_LAYER_TAG));
}

}  // namespace
