#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/MainLoopQueue.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "host/Autoplay.h"
#include "host/DesktopJavaSide.h"
#include "host/NetScript.h"
#include "host/NetSwitch.h"
#include "server/ServerData.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

constexpr double kFastFrame = 0.1;
constexpr const char* kLostIncrement =
    "not sent again, the server may have it already: game_user/update_data singleincrement "
    "total_level_up_amount ";

// The game plays through the host's net script against the loopback server: the server ends
// up with what the device holds, each spin and each increment counted once.
class OutageE2ETest : public testing_support::LoopbackGameTest {
  protected:
    void SetUp() override {
        LoopbackGameTest::SetUp();
        host::DesktopJavaSide::setOnline(true);
        // The host's own network switch answers the game, as in a desktop session.
        engine::JavaSide::registerBool(engine::JavaSide::mainActivityClass(),
                                       "currentNetworkStatus", "()Z",
                                       [](const std::string&) {
                                           return host::DesktopJavaSide::isOnline();
                                       });
    }
    void TearDown() override {
        engine::network::HttpClient::getInstance()->setLinkUp(true);
        host::DesktopJavaSide::setOnline(true);
        LoopbackGameTest::TearDown();
    }
    int64_t serverAmount(const char* key) {
        gameserver::JsonRef record = serverRecord();
        return json_integer_value(json_object_get(record.get(), key));
    }
    // Frames of game time until done, the script's steps applied as their times come; replies
    // are awaited except from a silent server, which holds them until the silence ends.
    bool playThrough(host::NetScript& script, host::NetSwitch& net,
                     const std::function<bool()>& done, double seconds) {
        auto* client = engine::network::HttpClient::getInstance();
        double elapsed = 0;
        for (; elapsed < seconds; elapsed += kFastFrame) {
            for (const host::NetScript::Step& step : script.due(elapsed)) {
                // The frame's replies are in before the link changes, as the host has them.
                if (net.state() != host::NetScript::State::Silent)
                    engine::MainLoopQueue::waitForPending(
                        std::chrono::steady_clock::now() + std::chrono::seconds(2),
                        client->inFlight());
                net.apply(step.state);
            }
            if (done()) return true;
            const bool waiting = client->inFlight() > 0 ||
                                 engine::network::Downloader::runningEverywhere() > 0;
            if (waiting && net.state() != host::NetScript::State::Silent)
                engine::MainLoopQueue::waitForPending(std::chrono::steady_clock::now() +
                                                      std::chrono::seconds(2));
            advance(kFastFrame);
        }
        return done();
    }
    // The level-up amounts whose increment the game gave up on: the reply was lost after the
    // request had left, so the server may or may not have counted it.
    static int64_t lostLevelUpAmounts() {
        int64_t lost = 0;
        for (const std::string& line : engine::Log::lines()) {
            const size_t at = line.find(kLostIncrement);
            if (at != std::string::npos)
                lost += std::atoll(line.c_str() + at + std::string(kLostIncrement).size());
        }
        return lost;
    }
};

TEST_F(OutageE2ETest, ThroughEveryKindOfOutageTheServerCountsEachSpinAndIncrementOnce) {
    const int spins = 240;
    feature(2007);
    logIn();
    const int64_t gamesBefore = serverAmount("total_games_played");
    const int64_t betBefore = serverAmount("total_bet_amount");
    const int64_t wonBefore = serverAmount("total_win_amount");
    const int64_t levelUpBefore = serverAmount("total_level_up_amount");
    int64_t levelUpCredits = 0;
    ChipsAccount::Subscription credits =
        GameManager::getInstance()->chipsAccount().subscribe([&](const ChipsChange& change) {
            if (change.source == ChipsSource::LevelUp) levelUpCredits += change.amount;
        });

    // Four outages of each kind, a few seconds of game time each, between stretches of play.
    std::string text;
    const char* kinds[] = {"503", "silent", "drop", "off"};
    double at = 5;
    for (int round = 0; round < 4; ++round) {
        for (const char* kind : kinds) {
            text += std::string(text.empty() ? "" : ", ") + kind + " " + std::to_string(at) + "s, on " +
                    std::to_string(at + 3 + round) + "s";
            at += 3 + round + 12;
        }
    }
    std::string error;
    std::optional<host::NetScript> script = host::NetScript::parse(text, error);
    ASSERT_TRUE(script) << error;
    host::NetSwitch net(base);

    host::Autoplay autoplay(2007, spins, 0, [](const std::string&) {});
    // How the spin reports' exchanges ended: the outages must have met them in every way.
    std::map<std::string, int> ends;
    engine::network::HttpClient::getInstance()->setObserver(
        [&](const engine::network::HttpExchange& exchange,
            const engine::network::HttpResult* result) {
            if (!result) return;
            if (exchange.url != base + "game_user/spin") return;
            ++ends[result->completed ? std::to_string(result->status)
                                     : result->requestSent ? "lost" : "unsent"];
        });
    ASSERT_TRUE(playThrough(
        *script, net,
        [&] {
            autoplay.afterFrame(kFastFrame);
            return autoplay.done();
        },
        60 + 20.0 * spins));
    ASSERT_FALSE(autoplay.failed());
    ASSERT_EQ(autoplay.totals().spins, spins);
    net.apply(host::NetScript::State::On);
    ServerData* server = ServerData::getInstance();
    ASSERT_TRUE(pumpUntil([&] { return server->heldCountForTest() == 0; }, 120, kFastFrame));
    pumpUntil([] { return false; }, 2, kFastFrame);

    EXPECT_GT(ends["503"], 0);
    EXPECT_GT(ends["lost"], 0);
    EXPECT_GT(ends["unsent"], 0);
    EXPECT_EQ(ends["200"], spins);
    const host::Autoplay::Totals& totals = autoplay.totals();
    QMUserDefault* record = QMUserDefault::getInstance();
    EXPECT_EQ(serverAmount("total_games_played") - gamesBefore, spins);
    EXPECT_EQ(serverAmount("total_bet_amount") - betBefore, totals.bet);
    EXPECT_EQ(serverAmount("total_win_amount") - wonBefore, totals.won);
    EXPECT_EQ(serverAmount("coins"), int64_t(GameManager::getInstance()->getChips()));
    EXPECT_EQ(serverAmount("level"), record->getIntegerForKey("level"));
    EXPECT_EQ(serverAmount("vip_points"), record->getIntegerForKey("vip"));
    EXPECT_GT(levelUpCredits, 0);
    // Never counted twice; short only by what a silence swallowed after it had arrived.
    EXPECT_EQ(serverAmount("total_level_up_amount") - levelUpBefore,
              levelUpCredits - lostLevelUpAmounts());
}

}  // namespace
