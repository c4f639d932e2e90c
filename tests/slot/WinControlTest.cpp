/*
 * Draws results from scripted reel stops and checks the two ways a draw can be changed afterwards:
 * a high win is drawn again under the win control, and a losing draw may be rewritten by
 * setFalseWin. The stops must be queued before the draw that uses them. What happened is read from
 * the machine's list of calls, the final stops and the winControlled flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "server/ServerData.h"
#include "tests/support/MachineTest.h"

namespace {

// Stop 0 lines up the hundredfold symbol; 0, 1, 2 pays nothing.
const int kLosingStops[] = {0, 1, 2};

class WinControl : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Near misses are off by default, so that no scripted losing draw is rewritten unless a
        // test asks for it. The win limit starts at 100 times the bet.
        ServerData::getInstance()->setserver_false_win(0);
        ServerData::getInstance()->setserver_win_control(100);
    }
    // Counts entries equal to the whole text, arguments included, so "generateResult 0" covers
    // reel set 0 alone.
    int count(const std::string& call) const {
        return int(std::count(machine->calls.begin(), machine->calls.end(), call));
    }
    void scriptLoss() {
        for (int stop : kLosingStops) machine->scriptedStops.push_back(stop);
    }
    // Draws reel set 0 as the roll does.
    void draw(int bet) {
        machine->currentBet = bet;
        // The list grows with every draw; clearing it makes count speak of this draw only.
        machine->calls.clear();
        machine->generateResult(0);
    }
};

TEST_F(WinControl, AHighBetOverTheLimitIsDrawnAgain) {
    openMachine();
    // The first draw wins 100 times the bet and so just reaches the limit. The redraw takes the
    // next three stops, 0, 1, 2, and its middle stop of 1 proves that the losing draw was kept.
    scriptLine(0);
    scriptLoss();
    draw(100000);
    EXPECT_EQ(count("generateResult 0"), 2);
    EXPECT_EQ(machine->resultStops[1], 1);
    EXPECT_FALSE(machine->winControlled);
}

TEST_F(WinControl, AfterAHundredRedrawsTheLastDrawStands) {
    openMachine();
    // 150 winning draws are more than the 101 that can be used, one first draw and 100 redraws, so
    // the bound ends the loop and not a lack of scripted wins.
    for (int i = 0; i < 150; ++i) scriptLine(0);
    draw(100000);
    EXPECT_EQ(count("generateResult 0"), 101);
    EXPECT_EQ(machine->resultStops[0], 0);
    EXPECT_TRUE(machine->winControlled);
}

// The draws column tells whether a redraw took place, and controlled whether the kept win was
// flagged. In a feature sequence these differ: the win is over the limit and gets flagged, but it
// is not drawn again.
TEST_F(WinControl, WhenItAppliesAndWhenItDoesNot) {
    struct Case {
        int machineCode;
        int bet;
        int64_t multiple;
        bool feature;
        int draws;
        bool controlled;
    } const cases[] = {
        {2001, 99999, 100, false, 1, false},   // below the high bets
        {2001, 100000, 101, false, 1, false},  // 100 times is under the limit
        {2001, 100000, 0, false, 1, false},    // switched off
        {2001, 100000, 100, true, 1, true},    // a feature sequence keeps its result
        {2027, 100000, 100, false, 1, false},  // no win control on these two
        {2028, 100000, 100, false, 1, false},
    };
    for (const Case& c : cases) {
        openMachine(c.machineCode);
        ServerData::getInstance()->setserver_win_control(c.multiple);
        machine->freeSpinMode = c.feature;
        scriptLine(0);
        // Queued behind the win, so that an unwanted redraw would have stops to use and would show
        // up as a second draw.
        scriptLoss();
        draw(c.bet);
        EXPECT_EQ(count("generateResult 0"), c.draws) << c.machineCode << " " << c.bet;
        EXPECT_EQ(machine->winControlled, c.controlled) << c.machineCode << " " << c.bet;
        director()->reset();
    }
}

TEST_F(WinControl, NearMissesRewriteOnlyLosingDraws) {
    struct Case {
        int falseWin;
        bool losing;
        bool rewritten;
    } const cases[] = {
        {0, true, false},   // switched off
        {1, true, true},    // one chance in one
        {-1, true, true},   // a negative setting works as its size
        {1, false, false},  // a paying draw is left alone
    };
    openMachine();
    for (const Case& c : cases) {
        ServerData::getInstance()->setserver_false_win(c.falseWin);
        if (c.losing) {
            scriptLoss();
        } else {
            scriptLine(4);
        }
        // A bet of 100 is far below the high bets, so the win control cannot redraw and disturb
        // the count.
        draw(100);
        EXPECT_EQ(count("setFalseWin"), c.rewritten ? 1 : 0) << c.falseWin << " " << c.losing;
    }
}

TEST_F(WinControl, NearMissesComeOnceInFifteenDrawsOnAverage) {
    openMachine();
    ServerData::getInstance()->setserver_false_win(15);
    int rewritten = 0;
    for (int i = 0; i < 3000; ++i) {
        scriptLoss();
        draw(100);
        rewritten += count("setFalseWin");
    }
    // 3000 draws at one in 15 give 200 on average with a standard deviation of about 14. The
    // bounds lie more than three deviations away, so a chance failure is rare.
    EXPECT_GT(rewritten, 150);
    EXPECT_LT(rewritten, 250);
}

// Starting at either end of the strip, a random step must reach one of the two neighbours across
// the wrap. Twenty rounds make it very likely that both directions are tried.
TEST_F(WinControl, RandomIndexWrapsRoundTheStrip) {
    openMachine();
    for (int i = 0; i < 20; ++i) {
        int up = machine->getRandomIndex(35, true);
        EXPECT_TRUE(up == 0 || up == 34) << up;
        int down = machine->getRandomIndex(0, true);
        EXPECT_TRUE(down == 1 || down == 35) << down;
    }
    EXPECT_EQ(machine->getRandomIndex(40, false), 0);
}

}  // namespace
