#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMTournament.h"
#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/UserDefault.h"
#include "host/Autoplay.h"
#include "host/AutoplayEngagement.h"
#include "host/DesktopJavaSide.h"
#include "lobby/Lobby.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

constexpr double kFastFrame = 0.1;
constexpr int kMachine = 2007;
// Enough for the on-boarding's three missions, after which the tournaments show.
constexpr int kSpins = 10;
// The session's five-minute round, the claim and the way back.
constexpr double kSessionSeconds = 480;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The make play engagement session against the loopback server: the same overlays, the same
// autoplay and its engagement steps, and a trip to the background once the play is over.
class EngagementSessionE2ETest : public testing_support::LoopbackGameTest {
  protected:
    void SetUp() override {
        LoopbackGameTest::SetUp();
        for (const char* overlay : {"engagement_app_config", "engagement_guest_record"}) {
            std::string json = readFile(std::string(SLOTS_SOURCE_DIR) + "/tools/play/" +
                                        overlay + ".json");
            ASSERT_FALSE(json.empty()) << overlay;
            json = replaced(json, "@MACHINE@", std::to_string(kMachine));
            json = replaced(json, "@ONBOARDING@", "1");
            command(json);
        }
    }
    // The session up to the end of the play; false when it did not end in its time.
    bool playSession(const std::function<void(const std::string&)>& seen = nullptr) {
        // The Java side reports its push token as the app starts, before the login.
        launch();
        host::DesktopJavaSide::reportPushToken();
        if (!pumpUntil([this] { return loggedIn(); }, 10)) return false;
        auto print = [this, seen](const std::string& line) {
            lines.push_back(line);
            if (seen) seen(line);
        };
        host::Autoplay autoplay(kMachine, kSpins, 0, print);
        host::AutoplayEngagement engagement(print);
        autoplay.setBeforeLeaving([&engagement](GameScene& machine, double seconds) {
            return engagement.afterSpins(machine, seconds);
        });
        bool ended = pumpUntil(
            [&] {
                autoplay.afterFrame(kFastFrame);
                return autoplay.done();
            },
            kSessionSeconds, kFastFrame);
        failed = autoplay.failed() || engagement.failed();
        return ended;
    }
    void toTheBackgroundAndBack(double seconds) {
        app->applicationDidEnterBackground();
        director()->step(seconds);
        app->applicationWillEnterForeground();
        frame();
    }
    // The notification identifiers scheduled since the calls were last cleared, in order.
    static std::vector<std::string> scheduled() {
        std::vector<std::string> out;
        for (const engine::JavaCall& call : engine::JavaSide::calls()) {
            if (call.name == "CancelAllNotifications") out.push_back("cancel");
            if (call.arg.find("ScheduleLocalNotificationNDK") == std::string::npos) continue;
            engine::Value message = engine::JsonConvert::parseJsonText(call.arg);
            if (!message.isMap()) continue;
            const engine::Value& params = message.asValueMap().at("calling_method_params");
            out.push_back(params.asValueMap().at("_identifier").asString());
        }
        return out;
    }
    std::string serverText(const char* key) {
        return gameserver::JsonRef::text(serverRecord().get(), key);
    }
    int64_t serverAmount(const char* key) {
        return json_integer_value(json_object_get(serverRecord().get(), key));
    }
    bool serverHasTheClientsCoins() {
        return pumpUntil(
            [&] { return serverAmount("coins") == int64_t(GameManager::getInstance()->getChips()); },
            10);
    }
    std::string transcript() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    bool printed(const std::string& head) const {
        for (const std::string& line : lines)
            if (line.rfind(head, 0) == 0) return true;
        return false;
    }

    std::vector<std::string> lines;
    bool failed = false;
};

TEST_F(EngagementSessionE2ETest, TheServerEndsWhereTheClientLeftTheSession) {
    ASSERT_TRUE(playSession()) << transcript();
    ASSERT_FALSE(failed) << transcript();
    for (const char* head : {"machine 2007 opened by itself", "tournament: tier",
                             "challenge 1: \"Play 5 spins",
                             "tapping the gift box of challenge 1", "challenge claimed",
                             "tournament round over: rank", "back in the lobby"})
        EXPECT_TRUE(printed(head)) << head << "\n" << transcript();
    // The guest passes level 10 before mission 3 starts: its count still reads full.
    EXPECT_TRUE(
        printed("on-boarding: mission 1 \"SPIN 5  TIMES\" 5/5 paid, mission 2 "
                "\"REACH LEVEL   5\" 5/5 paid, mission 3 \"REACH LEVEL   10\" 10/10 paid"))
        << transcript();
    // The push token reached the device store and the server.
    const std::string token = engine::UserDefault::getInstance()->getStringForKey("deviceToken");
    EXPECT_EQ(token.rfind("desktop:", 0), 0u);

    engine::JavaSide::clearCalls();
    toTheBackgroundAndBack(3600);
    const std::vector<std::string> ids = scheduled();
    const std::vector<std::string> expected = {"105_0", "105_1", "105_2"};
    ASSERT_GE(ids.size(), 4u) << ::testing::PrintToString(ids);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3), expected);
    // On return: every pending one cancelled, then the daily series.
    auto cancel = std::find(ids.begin(), ids.end(), "cancel");
    ASSERT_NE(cancel, ids.end());
    EXPECT_EQ(std::vector<std::string>(cancel + 1, ids.end()),
              (std::vector<std::string>{"107_0", "107_1"}));

    EXPECT_TRUE(serverHasTheClientsCoins()) << transcript();
    EXPECT_TRUE(pumpUntil([&] { return serverText("device_token") == token; }, 10));
    // The challenge list as the client left it: the first claimed, the second active.
    engine::Value list = engine::JsonConvert::parseJsonText(serverText("daily_challenges_string"));
    ASSERT_TRUE(list.isVector());
    const std::vector<DailyChallengeTask>& tasks = JXDailyChallenge::getInstance()->tasks;
    ASSERT_EQ(list.asValueVector().size(), tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        const engine::ValueMap& task = list.asValueVector()[i].asValueMap();
        EXPECT_EQ(task.at("collected").asInt(), tasks[i].collected) << i;
        EXPECT_EQ(task.at("isActive").asInt(), tasks[i].isActive) << i;
        EXPECT_EQ(task.at("progress").asInt(), tasks[i].progress) << i;
    }
    EXPECT_EQ(tasks.at(0).collected, 1);
    EXPECT_EQ(tasks.at(1).isActive, 1);
    // The on-boarding record as the client left it: done, the missions an array of its own.
    const QMOnBoarding* client = QMOnBoarding::getInstance();
    EXPECT_TRUE(client->is_done) << transcript();
    EXPECT_TRUE(pumpUntil(
        [&] {
            gameserver::JsonRef record = serverRecord();
            const json_t* onBoarding = json_object_get(record.get(), "app_onboarding");
            return gameserver::JsonRef::text(onBoarding, "is_done") == "1" ||
                   json_integer_value(json_object_get(onBoarding, "is_done")) == 1;
        },
        10));
    gameserver::JsonRef record = serverRecord();
    const json_t* missions =
        json_object_get(json_object_get(record.get(), "app_onboarding"), "missions");
    ASSERT_TRUE(json_is_array(missions));
    ASSERT_EQ(json_array_size(missions), client->missions.size());
    for (size_t i = 0; i < client->missions.size(); ++i) {
        const json_t* mission = json_array_get(missions, i);
        EXPECT_EQ(json_integer_value(json_object_get(mission, "isCompleted")),
                  client->missions[i].isCompleted)
            << i;
        EXPECT_EQ(json_integer_value(json_object_get(mission, "progress")),
                  client->missions[i].progress)
            << i;
    }
    // A round's top-three finish counts once on the server, as the client counted it.
    EXPECT_EQ(serverAmount("win_tournament"),
              QMUserDefault::getInstance()->getIntegerForKey("wintournament"));
}

TEST_F(EngagementSessionE2ETest, AFailedBalanceUpdateOfTheClaimIsMadeGoodByTheNext) {
    // The rewards credited from the gift box's tap on; the welcome and the missions come before.
    bool tapped = false;
    int64_t rewards = 0, rewardCredits = 0;
    ChipsAccount::Subscription credits =
        GameManager::getInstance()->chipsAccount().subscribe([&](const ChipsChange& change) {
            if (!tapped || change.source != ChipsSource::Reward) return;
            ++rewardCredits;
            rewards += change.amount;
        });
    ASSERT_TRUE(playSession([this, &tapped](const std::string& line) {
        if (line.rfind("tapping the gift box", 0) != 0) return;
        tapped = true;
        command(R"({"command":"fail","count":1,"path":"game_user/update_data"})");
    })) << transcript();
    ASSERT_FALSE(failed) << transcript();
    EXPECT_EQ(rewardCredits, 1) << transcript();
    EXPECT_EQ(rewards, 2500);
    // The claim's own update was the one refused: the server is behind by the reward.
    EXPECT_EQ(serverAmount("coins") + 2500, int64_t(GameManager::getInstance()->getChips()));
    // The balance the next update carries brings the server to the client: here the next
    // reward sent, as any credit that reaches the server sends its total.
    GameApplication::running()->assignRewards(100, true, buttonClick(0), false,
                                              ChipsSource::Reward);
    EXPECT_TRUE(serverHasTheClientsCoins()) << transcript();
}

TEST_F(EngagementSessionE2ETest, ARoundWonInTheTopThreePaysItsPrizeOnceAndCountsOnTheServer) {
    int64_t prizes = 0, prizeCredits = 0;
    ChipsAccount::Subscription credits =
        GameManager::getInstance()->chipsAccount().subscribe([&](const ChipsChange& change) {
            if (change.source != ChipsSource::Tournament) return;
            ++prizeCredits;
            prizes += change.amount;
        });
    // Once the challenge is claimed the player's points pass every bot's final score.
    ASSERT_TRUE(playSession([this](const std::string& line) {
        if (line.rfind("challenge claimed", 0) != 0) return;
        for (QMTournament* tournament : app->tournaments)
            if (tournament && tournament->isVisible()) tournament->updateMyPts(1000000000L);
    })) << transcript();
    ASSERT_FALSE(failed) << transcript();
    EXPECT_TRUE(printed("tournament prize collected: rank 1, prize ")) << transcript();
    EXPECT_TRUE(printed("tournament round over: rank 1, prize collected")) << transcript();
    EXPECT_EQ(prizeCredits, 1);
    EXPECT_GT(prizes, 0);
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("wintournament"), 1);
    EXPECT_TRUE(pumpUntil([&] { return serverAmount("win_tournament") == 1; }, 10));
    EXPECT_TRUE(serverHasTheClientsCoins()) << transcript();
}

}  // namespace
