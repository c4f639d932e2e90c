// The draws with their reel rules, the tables they refuse, the rewind roll and the series'
// bookkeeping, without a scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "machines/classic_hold/RedrawRules.h"
#include "machines/classic_hold/RewindRules.h"
#include "machines/classic_hold/SpinSeriesRules.h"
#include "machines/classic_hold/ZXKRespinRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinTwikRules.h"

namespace {

// The shared generator's draw from a seeded engine of its own.
struct Seeded {
    explicit Seeded(uint32_t seed) : engine(seed) {}
    // The shift drops one bit, so a draw lies between 0 and 2^31 - 1. It fits a non-negative
    // int32_t and can't equal the -1 that the tests use for a reel without a last draw.
    uint32_t operator()() { return static_cast<uint32_t>(engine()) >> 1; }
    std::mt19937 engine;
};

// Draws handed out in order.
struct Script {
    std::deque<uint32_t> words;
    uint32_t operator()() {
        // front() on an empty deque is undefined, so a script must hold at least as many words as
        // the tested code takes. The words left over show how many it took.
        uint32_t w = words.front();
        words.pop_front();
        return w;
    }
};

TEST(RespinDraw, NoReelStopsOnAWildItsRuleRefuses) {
    // Weights only on the wilds (and stop 0, which r = 0 always reaches): the middle reel may
    // take only a respin wild, the sides only plain wilds.
    int32_t weights[45] = {};
    // Eight weights of 50 make a total of 400, so about one draw in 400 is r = 0 and lands on stop
    // 0 despite its zero weight. That is why the check in the loop lets stop 0 through on every
    // reel.
    for (int stop : {1, 3, 5, 7, 10, 12, 14, 16}) weights[stop] = 50;
    ASSERT_TRUE(ZXKRespinRules::takesTable(ZXKRespinRules::kStrip, weights));
    Seeded draw(7);
    int32_t last[3] = {-1, -1, -1};
    const int32_t total = PlainFrameRules::total(weights, 45);
    for (int spin = 0; spin < 2000; ++spin) {
        int stops[3];
        ZXKRespinRules::draw(draw, ZXKRespinRules::kStrip, weights, total, last, stops);
        for (int reel = 0; reel < 3; ++reel) {
            const int code = ZXKRespinRules::kStrip[stops[reel]];
            EXPECT_TRUE(stops[reel] == 0 || (reel == 1 ? ZXKRespinRules::isRespinWild(code)
                                                       : ZXKRespinRules::isPlainWild(code)));
        }
        // The respin continues from the last draws and stops the paid draw has just left, as it
        // would in play.
        ZXKRespinRules::respinDraw(draw, ZXKRespinRules::kStrip, weights, total, last, stops);
        EXPECT_FALSE(ZXKRespinRules::isRespinWild(ZXKRespinRules::kStrip[stops[0]]));
        EXPECT_FALSE(ZXKRespinRules::isRespinWild(ZXKRespinRules::kStrip[stops[2]]));
    }
}

TEST(RespinDraw, ARefusedStopIsDrawnAgainWithANewRawValue) {
    // Raw 37 lands on stop 1 (2136, refused on reel 0), raw 40 on stop 2.
    Script words{{37, 40}};
    // No raw value equals -1, so 37 can't be turned down as a repeat; only the reel rule refuses
    // it.
    int32_t last = -1;
    const int32_t* w = ZXKRespinRules::kWeights[0];
    const int stop = RedrawRules::drawStop(words, w, 45, PlainFrameRules::total(w, 45), last,
                                           ZXKRespinRules::kStrip, 0, ZXKRespinRules::accepts);
    EXPECT_EQ(stop, 2);
    // What is remembered is the raw value of the accepted draw, not the stop and not the refused
    // 37.
    EXPECT_EQ(last, 40);
}

TEST(RespinDraw, RefusesTablesThatLeaveAReelNoStop) {
    // Stop 0 takes r = 0 whatever its weight: here it shows a plain wild too.
    int32_t strip[45];
    std::copy(ZXKRespinRules::kStrip, ZXKRespinRules::kStrip + 45, strip);
    strip[0] = 2125;
    int32_t onlyPlainWilds[45] = {};
    for (int stop : {10, 12, 14, 16}) onlyPlainWilds[stop] = 10;
    int32_t zeros[45] = {};
    int32_t one[45] = {};
    // A total of 1 leaves r = 0 as the only value, so each draw ends on stop 0 and the weight on
    // stop 4 is never reached. On the changed strip stop 0 is a plain wild, which the middle reel
    // refuses.
    one[4] = 1;
    const struct {
        const int32_t* weights;
        bool taken;
    } cases[] = {{ZXKRespinRules::kWeights[0], true},
                 {onlyPlainWilds, false},  // the middle reel could never stop
                 {zeros, false},
                 {one, false}};
    for (const auto& c : cases) EXPECT_EQ(ZXKRespinRules::takesTable(strip, c.weights), c.taken);
    // The same weights pass on the built-in strip: its stop 0 shows 2106, which the middle reel
    // accepts, and r = 0 reaches it in one of 40 values. Rare is enough, because the redraw can
    // then end.
    EXPECT_TRUE(ZXKRespinRules::takesTable(ZXKRespinRules::kStrip, onlyPlainWilds));
}

// A strip is taken as a whole or refused without a trace: after 35 codes stop 0 still shows 2106,
// and after the refused 45 codes it still shows the 2101 of the strip taken before.
TEST(RespinServerStrip, FortyCodesReplaceStopsZeroToThirtyNine) {
    int32_t tables[5][45];
    for (int level = 0; level < 5; ++level)
        std::copy(ZXKRespinRules::kWeights[level], ZXKRespinRules::kWeights[level] + 45,
                  tables[level]);
    int32_t strip[45];
    std::copy(ZXKRespinRules::kStrip, ZXKRespinRules::kStrip + 45, strip);
    EXPECT_FALSE(ZXKRespinRules::takeServerStrip(strip, std::vector<int>(35, 2101), tables));
    EXPECT_EQ(strip[0], 2106);
    std::vector<int> server(40, 2101);
    // One code that differs from the rest shows that the codes keep their order, which a uniform
    // strip couldn't.
    server[1] = 2134;
    EXPECT_TRUE(ZXKRespinRules::takeServerStrip(strip, server, tables));
    for (int stop = 0; stop < 40; ++stop) EXPECT_EQ(strip[stop], server[size_t(stop)]);
    // Forty codes don't reach stops 40 to 44, so these are still the built-in ones.
    const int kept[5] = {2107, 2148, 2106, 2148, 2105};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(strip[40 + k], kept[k]);
    // A strip of respin wilds only would leave the side reels no stop.
    EXPECT_FALSE(ZXKRespinRules::takeServerStrip(strip, std::vector<int>(45, 2135), tables));
    EXPECT_EQ(strip[0], 2101);
}

TEST(RespinWiggle, MovesAndTimesPerWild) {
    const struct {
        int wild;
        size_t moves;
        int net;
    } cases[] = {{2134, 13, -1}, {2135, 11, 1}, {2136, 12, 0}, {2137, 12, 0}};
    for (const auto& c : cases) {
        const std::vector<int> moves = ZXKRespinRules::wiggleOf(c.wild);
        int net = 0;
        for (int move : moves) net += move;
        EXPECT_EQ(moves.size(), c.moves) << c.wild;  // 0.2 s each: 2.6, 2.2, 2.4 s
        EXPECT_EQ(net, c.net) << c.wild;
        EXPECT_EQ(ZXKRespinRules::kStrip[ZXKRespinRules::dummyStopFor(c.wild)], c.wild - 12);
    }
}

// While no series runs, the middle reel is drawn like the others and may stop on the spin symbol;
// the side reels draw again until they show something else.
TEST(SeriesDraw, SideReelsNeverShowTheSpinSymbolAndTheHeldReelStays) {
    Seeded draw(3);
    int32_t last[3] = {-1, -1, -1};
    const int32_t* w = ZXKSpinTillYouWinRules::kWeights[4];
    const int32_t total = PlainFrameRules::total(w, 36);
    SpinSeriesRules::State series;
    int landed = 0;
    for (int spin = 0; spin < 3000; ++spin) {
        int stops[3] = {-1, 7, -1};
        const bool ends = SpinSeriesRules::draw(draw, ZXKSpinTillYouWinRules::kStrip, w, total,
                                                last, stops, series);
        const int middle = ZXKSpinTillYouWinRules::kStrip[stops[1]];
        // The result of draw tells whether the middle reel shows the spin symbol, so it has to
        // agree with the strip on each spin.
        EXPECT_EQ(ends, middle == SpinSeriesRules::kSpinSymbol);
        landed += ends;
        EXPECT_NE(ZXKSpinTillYouWinRules::kStrip[stops[0]], SpinSeriesRules::kSpinSymbol);
        EXPECT_NE(ZXKSpinTillYouWinRules::kStrip[stops[2]], SpinSeriesRules::kSpinSymbol);
    }
    // Without a single landing the comparison above would only ever have seen the false case.
    EXPECT_GT(landed, 0);
    // An active series holds the middle reel: stop 31 stays, its last draw is left alone, and draw
    // still returns true because the held stop shows the spin symbol.
    series.active = 1;
    int stops[3] = {0, 31, 0};
    const int32_t lastMiddle = last[1];
    EXPECT_TRUE(
        SpinSeriesRules::draw(draw, ZXKSpinTillYouWinRules::kStrip, w, total, last, stops, series));
    EXPECT_EQ(stops[1], 31);
    EXPECT_EQ(last[1], lastMiddle);
}

TEST(SeriesDraw, RefusesTablesThatLeaveASideReelOnlyTheSpinSymbol) {
    int32_t strip[36];
    std::copy(ZXKSpinTillYouWinRules::kStrip, ZXKSpinTillYouWinRules::kStrip + 36, strip);
    // Stop 0 is reached by r = 0 whatever its weight, so it must show the spin symbol too before a
    // side reel has nothing left to take. With the built-in strip the same weights pass.
    strip[0] = SpinSeriesRules::kSpinSymbol;
    int32_t spinOnly[36] = {};
    for (int stop : {7, 17, 31}) spinOnly[stop] = 20;
    EXPECT_FALSE(SpinSeriesRules::takesTable(strip, spinOnly));
    EXPECT_TRUE(SpinSeriesRules::takesTable(ZXKSpinTillYouWinRules::kStrip, spinOnly));
    EXPECT_TRUE(SpinSeriesRules::takesTable(ZXKSpinTillYouWinTwikRules::kStrip,
                                            ZXKSpinTillYouWinTwikRules::kWeights[0]));
}

// The middle code stays 2138 through the respins because that reel is held. A win turns for 1 s
// and a loss for 0.5 s, whether or not the series goes on.
TEST(SeriesBookkeeping, FreeRespinsUntilAWinThenOneReport) {
    SpinSeriesRules::State series;
    const int landing[3] = {2102, 2138, 2105};
    const int plain[3] = {2102, 2105, 2106};
    struct Step {
        const int* codes;
        uint64_t win;
        bool report;
        float turn;
    };
    // The landing spin wins and still starts the series; two losing respins; a winning one.
    const Step steps[] = {{plain, 0, true, 0.5f},     {landing, 400, false, 1.0f},
                          {landing, 0, false, 0.5f},  {landing, 0, false, 0.5f},
                          {landing, 200, true, 1.0f}, {plain, 0, true, 0.5f}};
    for (const Step& step : steps) {
        // record comes before afterCredit, which needs to know whether this spin started the
        // series: the 400 of the landing spin doesn't end it, while the 200 of a later respin
        // does.
        SpinSeriesRules::record(series, step.codes);
        const SpinSeriesRules::After after = SpinSeriesRules::afterCredit(series, step.win);
        EXPECT_EQ(after.report, step.report);
        EXPECT_EQ(after.nextRespin, !step.report);
        EXPECT_FLOAT_EQ(after.turnSeconds, step.turn);
        // The held symbol is recorded again on each respin but must not add up; active stays a
        // flag of 0 or 1.
        EXPECT_LE(series.active, 1);
    }
    EXPECT_EQ(series.active, 0);
}

// Both limits belong to the lower range: 100 still uses the low bet's rows and 1000 the high
// bet's. Above that the result is null, so a caller has to test it before indexing.
TEST(SeriesStrategy, ScriptedStopsByBet) {
    EXPECT_EQ(ZXKSpinTillYouWinRules::strategyStops(100, 1)[1], 19);
    EXPECT_EQ(ZXKSpinTillYouWinRules::strategyStops(101, 4)[0], 5);
    EXPECT_EQ(ZXKSpinTillYouWinRules::strategyStops(1000, 3)[2], 33);
    EXPECT_EQ(ZXKSpinTillYouWinRules::strategyStops(1001, 0), nullptr);
}

TEST(RewindRoll, StartsCountsDownAndEnds) {
    int count = 0;
    // 24 mod 100 is a multiple of 12; 5 mod 3 gives three rewinds.
    Script words{{24, 5, 7, 7, 7, 13}};
    using Step = RewindRules::Step;
    EXPECT_EQ(RewindRules::afterPaidResult(words, count, false, 12), Step::Start);
    // 5 mod 3 is 2, and one is added, so a series that starts has one to three rewinds.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(RewindRules::afterPaidResult(words, count, false, 12), Step::Next);
    EXPECT_EQ(RewindRules::afterPaidResult(words, count, false, 12), Step::Next);
    // The three calls that bring the count from 3 to 0 use up the three 7s, although a running
    // series isn't started anew by a draw.
    EXPECT_EQ(RewindRules::afterPaidResult(words, count, false, 12), Step::End);
    EXPECT_EQ(count, 0);
    // An excitement pair rolls nothing and takes no draw.
    EXPECT_EQ(RewindRules::afterPaidResult(words, count, true, 12), Step::None);
    EXPECT_EQ(words.words.size(), 1u);
    EXPECT_EQ(RewindRules::afterPaidResult(words, count, false, 12), Step::None);  // 13
}

TEST(RewindRoll, OddsOfEachMachine) {
    EXPECT_TRUE(RewindRules::startsSeries(99, 9));
    EXPECT_FALSE(RewindRules::startsSeries(99, 12));
    // Zero counts as a multiple: 0, 12 to 96 are 9 of the 100 remainders, and 0, 9 to 99 are 12.
    EXPECT_NEAR(RewindRules::startChance(12), 0.09, 1e-7);
    EXPECT_NEAR(RewindRules::startChance(9), 0.12, 1e-7);
    // Lengths 1, 2 and 3 are equally likely, which averages 2. A paid result therefore counts 1 +
    // 0.09 x 2 = 1.18 times with a divisor of 12.
    EXPECT_NEAR(RewindRules::meanLength(), 2.0, 1e-8);
    EXPECT_NEAR(RewindRules::paidTimes(12), 1.18, 1e-6);
}

}  // namespace
