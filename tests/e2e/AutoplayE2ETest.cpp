#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "host/Autoplay.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "tests/support/LoopbackGameTest.h"

namespace {

// The fast clock: ten frames a second of game time keep 200 spins within a few seconds.
constexpr double kFastFrame = 0.1;
constexpr double kGameSecondsPerSpin = 20;

class AutoplayE2ETest : public testing_support::LoopbackGameTest {
  protected:
    // Plays after the login; false when the play did not end in the game time it may take.
    bool play(host::Autoplay& autoplay, int spins) {
        return pumpUntil(
            [&] {
                autoplay.afterFrame(kFastFrame);
                return autoplay.done();
            },
            60 + kGameSecondsPerSpin * spins, kFastFrame);
    }
    host::Autoplay::Printer collect() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    // The spin reports still on the wire reach the server.
    void awaitReports(size_t reports) {
        ASSERT_TRUE(pumpUntil([&] { return count("game_user/spin") >= reports; }, 10));
    }
    int64_t serverAmount(const char* key) {
        gameserver::JsonRef record = serverRecord();
        return json_integer_value(json_object_get(record.get(), key));
    }
    bool lobbyShows() {
        engine::Scene* scene = director()->getRunningScene();
        return scene && scene->getChildByTag(LOBBY_LAYER_TAG);
    }
    std::string transcript() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    std::vector<std::string> lines;
};

class AutoplayOfEveryPlainMachine : public AutoplayE2ETest,
                                    public testing::WithParamInterface<int> {};

TEST_P(AutoplayOfEveryPlainMachine, TheServersRecordOfBetsAndWinsMatchesTheChipsShown) {
    const int spins = 200;
    feature(GetParam());
    logIn();
    // The lobby's gift and wheel come before the machine: they count from its opening.
    const int64_t chipsBefore = int64_t(GameManager::getInstance()->getChips());
    const int64_t betBefore = serverAmount("total_bet_amount");
    const int64_t wonBefore = serverAmount("total_win_amount");
    const size_t reportsBefore = count("game_user/spin");

    host::Autoplay autoplay(GetParam(), spins, 0, collect());
    ASSERT_TRUE(play(autoplay, spins)) << transcript();
    ASSERT_FALSE(autoplay.failed()) << transcript();
    const host::Autoplay::Totals& totals = autoplay.totals();
    ASSERT_EQ(totals.spins, spins) << transcript();
    ASSERT_EQ(autoplay.spins().size(), size_t(spins));
    // A rewind replay and a respin report the last bet again, without taking it.
    int64_t rereported = 0;
    for (const host::Autoplay::Spin& spin : autoplay.spins()) {
        for (size_t at = spin.steps.find("rewind "); at != std::string::npos;
             at = spin.steps.find("rewind ", at + 1))
            ++rereported;
        rereported += spin.steps == "respin";
    }
    awaitReports(reportsBefore + spins + size_t(rereported));

    const int64_t chips = autoplay.spins().back().chips;
    EXPECT_EQ(chips, autoplay.chipsAtOpening() - totals.bet + totals.won + totals.otherCredits);
    EXPECT_EQ(int64_t(GameManager::getInstance()->getChips()), chips);
    EXPECT_GE(autoplay.chipsAtOpening(), chipsBefore) << "the lobby only adds";
    EXPECT_EQ(serverAmount("coins"), chips);
    // The server's totals grew by what the spin reports carried.
    int64_t carriedBet = 0, carriedWin = 0;
    size_t report = 0;
    for (const Arrival& arrival : received()) {
        if (arrival.path != "game_user/spin" || report++ < reportsBefore) continue;
        carriedBet += std::stoll(arrival.text("bet_amount"));
        carriedWin += std::stoll(arrival.text("win_amount"));
    }
    EXPECT_EQ(serverAmount("total_bet_amount") - betBefore, carriedBet);
    EXPECT_EQ(serverAmount("total_win_amount") - wonBefore, carriedWin);
    EXPECT_EQ(carriedBet, totals.bet + rereported * (totals.bet / spins));
    // A series reports once, with its last win: the landing spin's own win is not in it.
    const bool series = GetParam() == 2013 || GetParam() == 2015;
    if (series) {
        EXPECT_LE(carriedWin, totals.won);
    } else {
        EXPECT_EQ(carriedWin, totals.won);
    }
    EXPECT_GT(totals.won, 0);
    EXPECT_TRUE(lobbyShows());
    // A feature round's steps are named on the line of its spin.
    const char* step = GetParam() == 2009 ? ", multipliers x"
                       : GetParam() == 2017 || GetParam() == 2018 || GetParam() == 2022
                           ? ", hold ends"
                       : GetParam() == 2013 || GetParam() == 2015 ? ", free respins "
                       : GetParam() == 2010                       ? ", respin"
                       : GetParam() == 2002 || GetParam() == 2016 ? ", rewind 1 of "
                       : GetParam() == 2004 || GetParam() == 2005 ? ", slides "
                       : GetParam() == 2023                       ? ", pulls "
                       : GetParam() == 2019 || GetParam() == 2014 || GetParam() == 2012
                           ? ", free spins "
                       : GetParam() == 2006 ? ", wheel segment "
                                            : nullptr;
    if (step) {
        EXPECT_NE(transcript().find(step), std::string::npos) << transcript();
    }
}

INSTANTIATE_TEST_SUITE_P(NinePlainMachines, AutoplayOfEveryPlainMachine,
                         testing::Values(2007, 2025, 2008, 2001, 2003, 2011, 2024, 2021, 2020));
// The machines whose spins run on through a feature round: the hold family and WildX.
INSTANTIATE_TEST_SUITE_P(HoldFamilyAndWildX, AutoplayOfEveryPlainMachine,
                         testing::Values(2017, 2022, 2018, 2009));
// The rewind, respin and series machines: a spin runs on through its replays or respins.
INSTANTIATE_TEST_SUITE_P(RewindRespinAndSeries, AutoplayOfEveryPlainMachine,
                         testing::Values(2002, 2016, 2010, 2013, 2015));
// The machines whose reels slide or are pulled after the stop.
INSTANTIATE_TEST_SUITE_P(SlideMachines, AutoplayOfEveryPlainMachine,
                         testing::Values(2004, 2005, 2023));
// The free-spin machines and the prize wheel, whose rounds run on past their reels.
INSTANTIATE_TEST_SUITE_P(BonusFamily, AutoplayOfEveryPlainMachine,
                         testing::Values(2019, 2014, 2012, 2006));

TEST_F(AutoplayE2ETest, PlaysExactlyTheSpinsAskedForAtTheBetAskedFor) {
    feature(2007);
    logIn();
    const size_t reportsBefore = count("game_user/spin");
    host::Autoplay autoplay(2007, 3, 50, collect());
    ASSERT_TRUE(play(autoplay, 3)) << transcript();
    ASSERT_FALSE(autoplay.failed()) << transcript();
    ASSERT_EQ(autoplay.spins().size(), 3u);
    for (const host::Autoplay::Spin& spin : autoplay.spins()) {
        EXPECT_EQ(spin.bet, 50);
        EXPECT_EQ(spin.stops.size(), 3u);
        EXPECT_EQ(spin.codes.size(), 3u);
    }
    // Nothing spins on after the tap that ends auto-spin.
    pumpUntil([] { return false; }, 5, kFastFrame);
    EXPECT_EQ(count("game_user/spin"), reportsBefore + 3);
    EXPECT_TRUE(lobbyShows());
    EXPECT_EQ(lines.back(), "pressing the back key");
}

TEST_F(AutoplayE2ETest, OnlyTheLatestSpinsAreKeptWhileTheTotalsCountThemAll) {
    feature(2007);
    logIn();
    host::Autoplay autoplay(2007, 6, 50, collect());
    autoplay.setKeptSpins(2);
    ASSERT_TRUE(play(autoplay, 6)) << transcript();
    ASSERT_FALSE(autoplay.failed()) << transcript();
    EXPECT_EQ(autoplay.totals().spins, 6);
    EXPECT_EQ(autoplay.totals().bet, 300);
    ASSERT_EQ(autoplay.spins().size(), 2u);
    EXPECT_EQ(autoplay.spins().front().number, 5);
    EXPECT_EQ(autoplay.spins().back().number, 6);
    // The transcript still has every spin.
    EXPECT_NE(transcript().find("spin 1:"), std::string::npos);
}

TEST_F(AutoplayE2ETest, ABetThePlayerCannotChooseIsRefusedWithItsReason) {
    struct Case {
        int64_t bet;
        const char* reason;
    };
    const Case cases[] = {
        {70,
         "stopped: bet 70 is not on the machine's ladder (50, 100, 500, 1000, 5000, 10000, "
         "50000, 100000, 500000)"},
        {500000, "stopped: bet 500000 is locked at this level"},
    };
    feature(2007);
    logIn();
    for (const Case& c : cases) {
        lines.clear();
        host::Autoplay autoplay(2007, 5, c.bet, collect());
        ASSERT_TRUE(play(autoplay, 5)) << c.bet;
        EXPECT_TRUE(autoplay.failed()) << c.bet;
        EXPECT_EQ(lines.back(), c.reason);
        EXPECT_TRUE(autoplay.spins().empty());
        // The next case opens the machine from the lobby again.
        director()->replaceScene(Lobby::createScene(-1));
        advance(kFastFrame);
    }
}

TEST_F(AutoplayE2ETest, StopsWhenTheChipsRunOutAndStillGoesBack) {
    feature(2007);
    logIn();
    GameManager::getInstance()->setChips(1200);
    // Nothing due in the lobby, so the 1,200 chips are what the machine gets.
    BonusTimer::getInstance()->setTime("bonus_day", 86400);
    BonusTimer::getInstance()->setTime("bonus_hour", 3600);
    // The play's draws do not hang on what the lobby's start-up drew.
    engine::Random::seed(2);
    host::Autoplay autoplay(2007, 50, 500, collect());
    ASSERT_TRUE(play(autoplay, 50)) << transcript();
    EXPECT_FALSE(autoplay.failed()) << transcript();
    ASSERT_LT(autoplay.totals().spins, 50) << transcript();
    ASSERT_FALSE(autoplay.spins().empty());
    EXPECT_LT(autoplay.spins().back().chips, 500);
    EXPECT_NE(transcript().find("the chips ran out after"), std::string::npos);
    EXPECT_TRUE(lobbyShows());
}

TEST_F(AutoplayE2ETest, AMachineTheLobbyDoesNotOfferStopsThePlay) {
    struct Case {
        int machine;
        const char* reason;
    };
    const Case cases[] = {
        {2029, "stopped: machine 2029 is not listed in the lobby"},
        {2024, "stopped: machine 2024 is locked in the lobby"},
    };
    logIn();
    for (const Case& c : cases) {
        lines.clear();
        host::Autoplay autoplay(c.machine, 1, 0, collect());
        ASSERT_TRUE(play(autoplay, 1));
        EXPECT_TRUE(autoplay.failed());
        EXPECT_EQ(lines.back(), c.reason);
        EXPECT_TRUE(lobbyShows());
    }
}

TEST_F(AutoplayE2ETest, BackInTheLobbyTheMachineIsLastPlayedAndAFavouriteIsMarked) {
    feature(2007);
    logIn();
    host::Autoplay autoplay(2007, 2, 0, collect());
    ASSERT_TRUE(play(autoplay, 2)) << transcript();
    ASSERT_FALSE(autoplay.failed()) << transcript();
    EXPECT_NE(transcript().find("machine 2007 downloads its pack first"), std::string::npos);
    EXPECT_NE(transcript().find("last played: 2007\n"), std::string::npos) << transcript();
    EXPECT_NE(transcript().find("marked machine 2001 as a favourite"), std::string::npos);
    EXPECT_EQ(lines.back(), "pressing the back key");
    EXPECT_EQ(userDataInfo::getInstance()->favourite_machines, std::vector<int>{2001});
}

}  // namespace
