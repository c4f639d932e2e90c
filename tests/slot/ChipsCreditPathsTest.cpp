/*
 * Runs a table of game actions against one account and checks that each reports exactly the
 * expected chip changes. A row names a screen, an action and the changes it must cause; the loop
 * opens the screen, subscribes to the account, runs the action and compares. A running balance is
 * rebuilt from the changes heard and must match the account, the stored text and the figure on the
 * open screen. The screen has to be opened before the subscription starts, and the director is
 * reset after each row so that the next begins afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "tests/support/MachineTest.h"

namespace {

// Each row starts from this balance, so the totals can be worked out by hand: a bet of 100 leaves
// 9900.
const uint64_t kStart = 10000;

// Every path that credits or takes coins, each against the account's figure, the stored text,
// the changes told and the figure the screen shows: each change is told once, with its source.
class ChipsCreditPaths : public testing_support::MachineTest {
  protected:
    // None is an empty scene with machine and lobby both left null, so just the account and the
    // stored text are compared there.
    enum class Screen { Machine, LoadingMachine, Lobby, None };
    using Change = std::pair<ChipsSource, int64_t>;
    struct Path {
        const char* name;
        Screen screen;
        // The closures capture the fixture, not a machine or lobby, because the table is built
        // before show() opens any of its screens.
        std::function<void()> run;
        // The expected changes in order, with signed amounts; an empty list means the action must
        // leave the balance at kStart.
        std::vector<Change> told;
    };

    void show(Screen screen) {
        // Both pointers are cleared first because the final checks use them to tell which screen's
        // figure to compare, and a stale one would point at the previous row's screen.
        machine = nullptr;
        lobby = nullptr;
        // Set before the test subscribes, so this change is not among those counted.
        app->setChips(kStart);
        switch (screen) {
            case Screen::Machine:
                openMachine(2001, kStart);
                break;
            case Screen::LoadingMachine:
                // One build step a frame, so the reward comes while the machine still builds.
                engine::Clock::setSteadyStepPerRead(3000);
                machine = openProbe();
                break;
            case Screen::Lobby: {
                engine::Scene* scene = Lobby::createScene(-1);
                director()->runWithScene(scene);
                frame();
                lobby = dynamic_cast<Lobby*>(scene->getChildByTag(1101));
                lobby->targetCoins = kStart;
                break;
            }
            case Screen::None:
                director()->runWithScene(engine::Scene::create());
                frame();
                break;
        }
    }
    // The amount goes into the answer as bare digits, so it is read as a JSON number. The change
    // told is the difference from the old balance: 5000000000 over 10000 is one Login change of
    // 4999990000.
    void login(const std::string& coins) {
        // Requests still open from the screen fail, so the answer reaches the login.
        while (script->unanswered() > 0) {
            script->queueFailure("not served here");
            script->deliverNext();
        }
        server->login(false, false);
        answer("{\"result\":1,\"session_token\":\"s-1\",\"user_info\":{\"coins\":" + coins +
               "},\"app_config\":{}}");
    }
    void finishLoading() {
        // Stops after 20 frames, so a machine that never finishes building cannot hang the run.
        for (int i = 0; i < 20 && machine->isLoading; ++i) frame();
    }

    Lobby* lobby = nullptr;
};

TEST_F(ChipsCreditPaths, EachPathIsToldOnceWithItsSource) {
    const Path paths[] = {
        {"the bet",
         Screen::Machine,
         [this] { machine->deductBet(100); },
         {{ChipsSource::Bet, -100}}},
        {"the win",
         Screen::Machine,
         [this] {
             machine->currentBet = 100;
             machine->currentWin = 500;
             machine->setCurrentWinAnimation(0);
         },
         {{ChipsSource::Win, 500}}},
        {"a paying spin takes the bet and credits the win",
         Screen::Machine,
         [this] {
             machine->currentBet = 100;
             // The line pays 10 * 100 = 1000, so two changes come in this order: 10000 - 100 =
             // 9900, then 9900 + 1000 = 10900.
             scriptLine(3);  // ten times the bet
             tap();
             runUntilSettled();
         },
         {{ChipsSource::Bet, -100}, {ChipsSource::Win, 1000}}},
        {"a free-spin win is not credited",
         Screen::Machine,
         [this] {
             machine->freeSpinMode = true;
             machine->currentWin = 500;
             machine->setCurrentWinAnimation(0);
         },
         {}},
        {"the level-up coins after the spin",
         Screen::Machine,
         [this] {
             PopUps::getInstance()->isLevelUp = true;
             PopUps::getInstance()->levelUpCoins = 250;
             machine->currentBet = machine->totalBet = 100;
             // With no win on the spin, the level-up coins are the sole change expected: 10000 +
             // 250 = 10250.
             machine->currentWin = 0;
             machine->checkAndSetAPopUp();
         },
         {{ChipsSource::LevelUp, 250}}},
        {"a reward in a machine",
         Screen::Machine,
         [this] { app->assignRewards(300, true, BUTTON_CLICK_DEFAULT, false); },
         {{ChipsSource::Reward, 300}}},
        {"a reward in the lobby",
         Screen::Lobby,
         [this] { app->assignRewards(300, false, BUTTON_CLICK_FREE_COINS, false); },
         {{ChipsSource::Reward, 300}}},
        {"a reward with no screen",
         Screen::None,
         [this] { app->assignRewards(300, false, BUTTON_CLICK_DEFAULT, false); },
         {{ChipsSource::Reward, 300}}},
        {"the Java side's reward",
         Screen::Machine,
         [this] {
             machine->assignRewardsFromJava(nullptr, engine::ValueMap{{"Rewards", 700}});
         },
         {{ChipsSource::Reward, 700}}},
        {"a Java reward kept while loading, credited once built",
         Screen::LoadingMachine,
         [this] {
             machine->assignRewardsFromJava(nullptr, engine::ValueMap{{"Rewards", 700}});
             finishLoading();
             frame();
         },
         {{ChipsSource::Reward, 700}}},
        {"the tournament prize",
         Screen::Machine,
         [this] {
             machine->tournamentPrize = 900;
             machine->updateScoreTWin(nullptr);
         },
         {{ChipsSource::Tournament, 900}}},
        {"the login's whole amount",
         Screen::None,
         [this] { login("5000000000"); },
         {{ChipsSource::Login, int64_t(5000000000LL - kStart)}}},
        {"a login at the cap follows the cap rule",
         Screen::None,
         [this] { login("1000000000000"); },
         {}},
        {"a win past the cap is refused",
         Screen::Machine,
         [this] {
             machine->currentBet = 100;
             // The start balance plus this win lands exactly on kCap, so the row shows that
             // reaching the cap is already refused, and that the win is dropped whole instead of
             // being trimmed to fit.
             machine->currentWin = ChipsAccount::kCap - kStart;
             machine->setCurrentWinAnimation(0);
         },
         {}},
        {"a reward past the cap is refused",
         Screen::Lobby,
         [this] { app->assignRewards(ChipsAccount::kCap, false, BUTTON_CLICK_DEFAULT, false); },
         {}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        show(path.screen);
        std::vector<ChipsChange> told;
        // Subscribing after show() keeps changes made while the screen opens out of the list. The
        // list is declared first, so it outlives the subscription that writes to it.
        ChipsAccount::Subscription heard = GameManager::getInstance()->chipsAccount().subscribe(
            [&told](const ChipsChange& c) { told.push_back(c); });

        path.run();

        uint64_t expected = kStart;
        std::vector<Change> got;
        for (const ChipsChange& c : told) {
            got.emplace_back(c.source, c.amount);
            // A negative amount wraps round when made unsigned and the addition wraps it back:
            // 10000 + uint64_t(-100) is 9900.
            expected += uint64_t(c.amount);
            // Each change must carry the balance as it stood right after it, not the final one,
            // which matters when one action makes two changes.
            EXPECT_EQ(c.total, expected);
        }
        EXPECT_EQ(got, path.told);
        int64_t sum = 0;
        for (const Change& c : path.told) sum += c.second;
        EXPECT_EQ(expected, kStart + uint64_t(sum));
        EXPECT_EQ(GameManager::getInstance()->getTotalChips(), expected);
        EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("chips"), std::to_string(expected));
        if (machine) {
            EXPECT_EQ(machine->totalScore, expected);
        }
        if (lobby) {
            EXPECT_EQ(lobby->targetCoins, expected);
        }
        // Dropped before the screen is torn down, so the teardown cannot add to the list.
        heard.reset();
        // The clock setting outlives the row, so the pace used for LoadingMachine must be undone
        // or later machines would build at it too.
        engine::Clock::setSteadyStepPerRead(0);
        director()->reset();
    }
}

}  // namespace
