#include "slot/SpinDecisions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

// A machine whose draws win what the script says, in turn, and that logs what it is asked.
// The generator answers from its own script, 0 (a near miss whatever the odds) when it runs
// out.
struct ScriptedMachine {
    std::deque<uint64_t> wins;
    std::deque<uint32_t> words;
    uint64_t current = 0;
    std::vector<std::string> calls;

    ScriptedMachine(std::initializer_list<uint64_t> draws, std::initializer_list<uint32_t> draws31)
        : wins(draws), words(draws31) {
        drawn();
    }
    void drawn() {
        current = wins.empty() ? 0 : wins.front();
        if (!wins.empty()) wins.pop_front();
    }
    SpinDecisions::Draw draw() {
        SpinDecisions::Draw d;
        d.next31 = [this] {
            calls.push_back("next31");
            const uint32_t word = words.empty() ? 0 : words.front();
            if (!words.empty()) words.pop_front();
            return word;
        };
        d.forecast = [this] {
            calls.push_back("forecast");
            return current;
        };
        d.nearMiss = [this] {
            calls.push_back("nearMiss");
            current = 0;
        };
        d.drawAgain = [this] {
            calls.push_back("drawAgain");
            drawn();
        };
        return d;
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

SpinDecisions::Settings highBet(int64_t multiple) {
    SpinDecisions::Settings settings;
    settings.bet = 100000;
    settings.winControlMultiple = multiple;
    return settings;
}

TEST(SpinDecisions, NearMissOnlyWhenTheOddsComeUpOnALosingDraw) {
    struct Case {
        int64_t odds;
        uint32_t word;
        uint64_t win;
        bool known;
        bool rewritten;
        int draws;
    } const cases[] = {
        {0, 0, 0, false, false, 0},    // off: not even a draw is taken
        {15, 30, 0, true, true, 1},    // 30 mod 15 is 0
        {15, 31, 0, false, false, 1},  // the odds did not come up
        {-15, 30, 0, true, true, 1},   // a negative setting counts as its size
        {1, 7, 500, true, false, 1},   // a paying draw is only forecast
    };
    for (const Case& c : cases) {
        ScriptedMachine machine({c.win}, {c.word});
        const SpinDecisions::FalseWin step = SpinDecisions::falseWin(machine.draw(), c.odds);
        EXPECT_EQ(step.forecastKnown, c.known) << c.odds << " " << c.word;
        EXPECT_EQ(step.rewritten, c.rewritten) << c.odds << " " << c.word;
        EXPECT_EQ(machine.count("nearMiss"), c.rewritten ? 1 : 0);
        EXPECT_EQ(machine.count("next31"), c.draws) << c.odds;
        if (step.forecastKnown) {
            EXPECT_EQ(step.forecast, c.win);
        }
    }
}

TEST(SpinDecisions, WinControlLooksAtHighBetsAndReusesAKnownForecast) {
    struct Case {
        int bet;
        int64_t multiple;
        bool known;
        uint64_t win;
        bool checked;
        bool over;
        int forecasts;
    } const cases[] = {
        {99999, 1, false, 99999u * 500, false, false, 0},  // below the high bets: never
        {100000, 0, false, 10000000, false, false, 0},     // switched off
        {100000, 100, false, 10000000, true, true, 1},     // exactly 100 times reaches it
        {100000, 100, false, 9999999, true, false, 1},     // just under
        {100000, 100, true, 0, true, false, 0},            // the near-miss step's 0 stands
    };
    for (const Case& c : cases) {
        ScriptedMachine machine({c.win}, {});
        SpinDecisions::FalseWin known;
        known.forecastKnown = c.known;
        const SpinDecisions::WinControl check =
            SpinDecisions::winControl(machine.draw(), known, c.bet, c.multiple);
        EXPECT_EQ(check.checked, c.checked) << c.bet << " " << c.multiple;
        EXPECT_EQ(check.over, c.over) << c.bet << " " << c.win;
        EXPECT_EQ(machine.count("forecast"), c.forecasts) << c.bet << " " << c.win;
    }
}

TEST(SpinDecisions, RedrawsUntilADrawFallsUnderTheLimitUpToTheBound) {
    const uint64_t over = 100000u * 100;
    struct Case {
        std::vector<uint64_t> wins;
        bool forbidden;
        int draws;
        bool controlled;
    } const cases[] = {
        {{over, 500}, false, 2, false},  // the redraw is kept
        {{over, over, over, 0}, false, 4, false},
        {{over, 500}, true, 1, true},  // a feature keeps its draw, still marked
        {std::vector<uint64_t>(150, over), false, 1 + SpinRules::kMaxWinControlRedraws, true},
    };
    for (const Case& c : cases) {
        ScriptedMachine machine({}, {});
        machine.wins.assign(c.wins.begin(), c.wins.end());
        machine.drawn();
        SpinDecisions::Settings settings = highBet(100);
        settings.redrawForbidden = c.forbidden;
        EXPECT_EQ(SpinDecisions::decide(machine.draw(), settings), c.controlled) << c.draws;
        EXPECT_EQ(1 + machine.count("drawAgain"), c.draws);
        // Each draw's forecast is computed once.
        EXPECT_EQ(machine.count("forecast"), c.draws);
    }
}

TEST(SpinDecisions, WithoutWinControlADrawIsOnlyNearMissed) {
    ScriptedMachine machine({100000u * 500}, {});
    SpinDecisions::Settings settings = highBet(100);
    settings.winControlOn = false;
    EXPECT_FALSE(SpinDecisions::decide(machine.draw(), settings));
    EXPECT_EQ(machine.count("drawAgain"), 0);
    EXPECT_EQ(machine.count("forecast"), 0);
}

// The order of the calls is the order of the generator's draws in a seeded session.
TEST(SpinDecisions, EachRedrawMeetsTheNearMissAgainInTheSameOrder) {
    const uint64_t over = 100000u * 100;
    ScriptedMachine machine({over, 0}, {4, 2});
    SpinDecisions::Settings settings = highBet(100);
    settings.falseWinOdds = 2;
    EXPECT_FALSE(SpinDecisions::decide(machine.draw(), settings));
    const std::vector<std::string> expected = {"next31", "forecast", "drawAgain",
                                               "next31", "forecast", "nearMiss"};
    EXPECT_EQ(machine.calls, expected);
}

TEST(SpinDecisions, RedrawWhileOverStopsAtTheBound) {
    int calls = 0;
    EXPECT_EQ(SpinDecisions::redrawWhileOver([&] { return ++calls < 3; }, 100), 3);
    calls = 0;
    EXPECT_EQ(SpinDecisions::redrawWhileOver([&] { return ++calls > 0; }, 5), 5);
    EXPECT_EQ(SpinDecisions::redrawWhileOver([] { return true; }, 0), 0);
}

TEST(SpinDecisions, TheBetsLevelWhileTheLevelFourBudgetLasts) {
    struct Case {
        int bet;
        int lowerLimit;
        int level;
    } const cases[] = {
        {1000, 0, 4},   {99999, 0, 4},   {100000, 0, 2},  // the win-control bets keep off
        {500, 1000, 2}, {1000, 1000, 4}, {5000000, 1000, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinDecisions::budgetLevel(c.bet, c.lowerLimit), c.level) << c.bet;
    }
    EXPECT_EQ(SpinDecisions::budgetAfterBet(500, 1000), 0);
    EXPECT_EQ(SpinDecisions::budgetAfterBet(1500, 1000), 500);
    // Worked out in 64 bits: no wrap past the 32-bit budget.
    EXPECT_EQ(SpinDecisions::budgetAfterBet(INT32_MAX, -1), int64_t(INT32_MAX) + 1);
}

TEST(SpinDecisions, RetuningAndTheRichPlayer) {
    EXPECT_TRUE(SpinDecisions::retunesBeforeBet(5001, 5000, 0));
    EXPECT_FALSE(SpinDecisions::retunesBeforeBet(5000, 5000, 0));  // still new
    EXPECT_FALSE(SpinDecisions::retunesBeforeBet(5001, 5000, 1));  // the budget lasts
    // A negative limit is read as a huge unsigned one, as the lifetime total is compared.
    EXPECT_FALSE(SpinDecisions::retunesBeforeBet(5001, -1, 0));

    EXPECT_TRUE(SpinDecisions::dropsRichPlayer(3, 25000000, 0));
    EXPECT_FALSE(SpinDecisions::dropsRichPlayer(3, 24999999, 0));
    EXPECT_FALSE(SpinDecisions::dropsRichPlayer(3, 25000000, 10));
    EXPECT_FALSE(SpinDecisions::dropsRichPlayer(0, 25000000, 0));
}

TEST(SpinDecisions, TheScriptedWinDrawsOnlyForAnEligiblePlayer) {
    struct Case {
        bool assigned;
        int level;
        bool buyer;
        int server;
        uint64_t chips;
        int bet;
        uint32_t word;
        bool due;
        bool drawn;
    } const cases[] = {
        {false, 3, false, 1, 1500, 1000, 0, true, true},    // below 2,000 always
        {false, 3, false, 1, 2500, 100, 600, true, true},   // 2,500 below 2,600
        {false, 3, false, 1, 2500, 100, 400, false, true},  // 2,500 reaches 2,400
        {false, 3, false, 1, 1500, 1001, 0, false, true},   // the bet is too high
        {true, 3, false, 1, 1500, 100, 0, false, false},    // used already
        {false, 5, false, 1, 1500, 100, 0, false, false},   // past level 4
        {false, 3, true, 1, 1500, 100, 0, false, false},    // a buyer
        {false, 3, false, 0, 1500, 100, 0, false, false},   // the server's switch off
    };
    for (const Case& c : cases) {
        SpinDecisions::Strategy player;
        player.assigned = c.assigned;
        player.level = c.level;
        player.buyer = c.buyer;
        player.serverStrategy = c.server;
        player.chips = c.chips;
        player.currentBet = c.bet;
        int draws = 0;
        EXPECT_EQ(SpinDecisions::strategyDue(player,
                                             [&] {
                                                 ++draws;
                                                 return c.word;
                                             }),
                  c.due)
            << c.level << " " << c.chips << " " << c.bet;
        EXPECT_EQ(draws, c.drawn ? 1 : 0) << c.level << " " << c.chips;
    }
}

}  // namespace
