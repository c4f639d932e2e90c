/*
 * Calls the SpinRules functions with plain numbers and compares the results with tables; no
 * machine or server is set up. Many rows stand in pairs on either side of a threshold, so turning
 * an "at least" into an "above" fails a row. Payout levels, count-up steps, win tiers, win
 * control, reel stops and record values are each checked on their own, and no test leaves state
 * for another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "slot/SpinRules.h"

namespace {

// One row of inputs for the payout level. All but forceNewPlayer and level are copied into a
// SpinRules::Tuning; forceNewPlayer goes in as a separate argument, and level is the expected
// result.
struct LevelCase {
    bool forceNewPlayer;
    uint64_t lifetimeBet;
    int limit;
    int machineTunning;
    int64_t easyModeBet;
    uint64_t chips;
    int level;
};

TEST(SpinRules, InitialPayoutLevelFollowsTuningBudgetsAndRiches) {
    const LevelCase cases[] = {
        {false, 0, 0, 0, 0, 1000, 3},             // a new player: no bets above the limit
        {false, 5000, 5000, 1, 0, 1000, 3},       // at the limit still counts as new
        {true, 9000, 10, 1, 0, 1000, 3},          // forced new
        {false, 5001, 5000, 1, 0, 1000, 0},       // tuned to 85
        {false, 5001, 5000, 2, 900, 1000, 1},     // tuned to 92 whatever the budget
        {false, 5001, 5000, 0, 1, 1000, 3},       // a level-3 budget left
        {false, 5001, 5000, 10, -5, 1000, 2},     // a spent budget
        {false, 0, 0, 0, 0, 25000000, 0},         // rich beats new
        {false, 5001, 5000, 10, 0, 24999999, 2},  // not yet rich
    };
    for (const LevelCase& c : cases) {
        SpinRules::Tuning tuning;
        tuning.lifetimeBet = c.lifetimeBet;
        tuning.minimumEasyModeBetLimit = c.limit;
        tuning.machineTunning = c.machineTunning;
        tuning.easyModeBet = c.easyModeBet;
        tuning.chips = c.chips;
        EXPECT_EQ(SpinRules::initialPayoutLevel(tuning, c.forceNewPlayer), c.level)
            << c.lifetimeBet << " " << c.machineTunning << " " << c.chips;
    }
}

// Tunings 1 and 2 fix the level at 0 and 1. With the other tunings tried, 0 and 10, the budget
// decides: 100 gives level 3, while 0 or less gives 2.
TEST(SpinRules, TunedPayoutLevel) {
    EXPECT_EQ(SpinRules::tunedPayoutLevel(2, 100), 1);
    EXPECT_EQ(SpinRules::tunedPayoutLevel(1, 100), 0);
    EXPECT_EQ(SpinRules::tunedPayoutLevel(0, 100), 3);
    EXPECT_EQ(SpinRules::tunedPayoutLevel(10, 0), 2);
    EXPECT_EQ(SpinRules::tunedPayoutLevel(0, -1), 2);
}

// The win's multiple of the bet picks the divisor, and a quotient divisible by ten is raised by
// one. 5 / 23 is 0, which falls under the same rule and becomes 1; a step of 0 would never finish
// the count. A step ending in zero would also leave the last digit of the shown number standing
// still.
TEST(SpinRules, CountUpStepByTheMultipleOfTheBet) {
    struct Case {
        uint64_t win;
        int bet;
        uint64_t step;
    } const cases[] = {
        {5, 100, 1},          // 0 raised to 1
        {460, 100, 21},       // 460 / 23 = 20, a multiple of 10
        {999, 100, 43},       // under 10x: / 23
        {1000, 100, 16},      // exactly 10x: / 61
        {2500, 100, 41},      // exactly 25x: still / 61 (40 raised)
        {2501, 100, 30 + 1},  // just above 25x: / 81 = 30, raised
        {8100, 100, 100 + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SpinRules::countUpStep(c.win, c.bet), c.step) << c.win;
}

// At a bet of 100 the tiers begin at 2500, 5000 and 10000, each bound included. A win of 1000 to
// 2499 has no celebration kind but still gets its own sound.
TEST(SpinRules, TiersAndTheirSounds) {
    struct Case {
        uint64_t win;
        int kind;
        // The sound when the tier's celebration is shown; soundOff is the one when it is not.
        // Below 25 times the bet the two are equal, as there is no celebration to switch.
        int soundShown;
        int soundOff;
    } const cases[] = {
        {12000, 2405, 1016, 1019}, {10000, 2405, 1016, 1019}, {9999, 2404, 1013, 1017},
        {5000, 2404, 1013, 1017},  {2500, 2403, 1014, 1018},  {2499, 0, 1015, 1015},
        {1000, 0, 1015, 1015},     {999, 0, 1010, 1010},      {0, 0, 1010, 1010},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinRules::celebrationKind(c.win, 100), c.kind) << c.win;
        EXPECT_EQ(SpinRules::winSound(c.win, 100, true), c.soundShown) << c.win;
        EXPECT_EQ(SpinRules::winSound(c.win, 100, false), c.soundOff) << c.win;
    }
}

// Each character switches one tier: the first 2403, the second 2404, the third 2405. "101"
// therefore turns off only 2404. A string too short to reach the tier's character means off, as
// "1" does for 2404, and so does a kind outside the three.
TEST(SpinRules, CelebrationSwitchPerTier) {
    struct Case {
        const char* control;
        int kind;
        bool on;
    } const cases[] = {
        {"", 2403, false},   {"111", 2405, true},  {"101", 2404, false},
        {"101", 2405, true}, {"1", 2403, true},    {"1", 2404, false},
        {"10", 2405, false}, {"000", 2403, false}, {"111", 2402, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinRules::celebrationEnabled(c.control, c.kind), c.on)
            << '"' << c.control << "\" " << c.kind;
    }
}

// Arguments are win, bet and multiple. The bet must be at least 100000, however large the win, and
// the win must reach bet times multiple, equality included. A multiple of 0 turns the control off
// instead of catching every win.
TEST(SpinRules, WinControlOnlyOnHighBetsAtTheMultiple) {
    EXPECT_FALSE(SpinRules::overWinControl(99999ull * 1000, 99999, 100));
    EXPECT_TRUE(SpinRules::overWinControl(100000ull * 100, 100000, 100));
    EXPECT_FALSE(SpinRules::overWinControl(100000ull * 100 - 1, 100000, 100));
    EXPECT_FALSE(SpinRules::overWinControl(100000ull * 100, 100000, 0));
    EXPECT_TRUE(SpinRules::overWinControl(100000, 100000, 1));
}

// With true, an odd last argument moves one stop up and an even one moves one down, wrapping
// between 35 and 0. With false the last argument has no effect and a stop outside 0 to 35 goes to
// the opposite end; this is no modulo, since 40 gives 0 and not 4.
TEST(SpinRules, StopsWrapIntoTheStrip) {
    EXPECT_EQ(SpinRules::wrapStop(35, true, 1), 0);
    EXPECT_EQ(SpinRules::wrapStop(35, true, 2), 34);
    EXPECT_EQ(SpinRules::wrapStop(0, true, 3), 1);
    EXPECT_EQ(SpinRules::wrapStop(0, true, 4), 35);
    EXPECT_EQ(SpinRules::wrapStop(40, false, 1), 0);
    EXPECT_EQ(SpinRules::wrapStop(-3, false, 1), 35);
    EXPECT_EQ(SpinRules::wrapStop(17, false, 1), 17);
}

TEST(SpinRules, RecordIntsSaturate) {
    EXPECT_EQ(SpinRules::saturatedInt(12), 12);
    EXPECT_EQ(SpinRules::saturatedInt(uint64_t(INT_MAX)), INT_MAX);
    // 2500000000 is above the largest 32-bit int, 2147483647, where a plain cast would typically
    // come out negative.
    EXPECT_EQ(SpinRules::saturatedInt(2500000000ull), INT_MAX);
}

}  // namespace
