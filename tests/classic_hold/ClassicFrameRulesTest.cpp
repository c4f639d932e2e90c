#include <gtest/gtest.h>

#include <vector>

#include "machines/classic_hold/ClassicFrameRules.h"

namespace {

// Draws handed out in order, then the last one again.
struct ScriptedDraws {
    std::vector<uint32_t> values;
    size_t next = 0;
    uint32_t operator()() {
        const uint32_t value = values[next < values.size() ? next : values.size() - 1];
        ++next;
        return value;
    }
};

TEST(ClassicFrameRules, ScriptsTheLowBetWinUpTo100AndTheHighBetOneUpTo1000) {
    using Script = ClassicFrameRules::Script;
    const struct {
        int bet;
        Script script;
    } cases[] = {{50, Script::LowBet},   {100, Script::LowBet},   {101, Script::HighBet},
                 {1000, Script::HighBet}, {1001, Script::None}, {5000000, Script::None}};
    for (const auto& row : cases) EXPECT_EQ(ClassicFrameRules::scriptFor(row.bet), row.script) << row.bet;
}

TEST(ClassicFrameRules, WidensTheBetBeforeTheProduct) {
    // Three x5 fires at the top bet: 2,500 x 5,000,000 passes 32 bits.
    EXPECT_EQ(ClassicFrameRules::winOf(5000000, 2500), 12500000000ull);
    EXPECT_EQ(ClassicFrameRules::winOf(5000000, 5000), 25000000000ull);
    EXPECT_EQ(ClassicFrameRules::winOf(100, 0), 0u);
}

TEST(ClassicFrameRules, SkipsAHeldReelAndKeepsItsLastDraw) {
    int32_t weights[36];
    for (int32_t& w : weights) w = 10;
    ScriptedDraws draws{{15, 25, 35}};
    int32_t last[3] = {-1, 7, -1};
    int stops[3] = {-1, 9, -1};
    const bool held[3] = {false, true, false};
    const int tries = ClassicFrameRules::drawReels(draws, weights, 36, 360, last, stops, held,
                                                   [](const int*) { return true; });
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(stops[0], 1);  // r = 15 reaches the running sum 20 of stop 1
    EXPECT_EQ(stops[1], 9);
    EXPECT_EQ(stops[2], 2);  // r = 25
    EXPECT_EQ(last[1], 7);
    EXPECT_EQ(draws.next, 2u);
}

TEST(ClassicFrameRules, DrawsARejectedDrawAgainAsAWhole) {
    int32_t weights[36];
    for (int32_t& w : weights) w = 10;
    // The first draw puts reels 0 and 2 on stop 1; the rule wants them apart.
    ScriptedDraws draws{{15, 15, 15, 15, 5, 25}};
    int32_t last[3] = {-1, -1, -1};
    int stops[3] = {};
    const bool held[3] = {false, true, false};
    const int tries = ClassicFrameRules::drawReels(
        draws, weights, 36, 360, last, stops, held,
        [](const int* s) { return s[0] != s[2]; });
    EXPECT_EQ(tries, 2);
    // Reel 0's second draw equals its last (15) and is drawn again.
    EXPECT_EQ(stops[0], 0);
    EXPECT_EQ(stops[2], 2);
}

TEST(ClassicFrameRules, GivesUpARedrawThatNoDrawCanSatisfy) {
    int32_t weights[36];
    for (int32_t& w : weights) w = 10;
    uint32_t n = 0;
    auto counting = [&n]() { return n++ % 360; };
    int32_t last[3] = {-1, -1, -1};
    int stops[3] = {};
    const int tries = ClassicFrameRules::drawReels(counting, weights, 36, 360, last, stops,
                                                   nullptr, [](const int*) { return false; });
    EXPECT_EQ(tries, ClassicFrameRules::kMostRedraws);
}

TEST(ClassicFrameRules, KnowsWhichStopsADrawCanReach) {
    int32_t weights[36] = {};
    weights[0] = 0;
    weights[1] = 5;
    weights[35] = 1;
    // r runs over 0..5: stop 0 takes r = 0, stop 1 r = 1..5, stop 35 nothing.
    EXPECT_TRUE(ClassicFrameRules::reachable(weights, 36, 0));
    EXPECT_TRUE(ClassicFrameRules::reachable(weights, 36, 1));
    EXPECT_FALSE(ClassicFrameRules::reachable(weights, 36, 2));
    EXPECT_FALSE(ClassicFrameRules::reachable(weights, 36, 35));
}

}  // namespace
