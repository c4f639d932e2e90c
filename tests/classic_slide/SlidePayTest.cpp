/*
 * Checks the rules of three slide machines by calling their static functions directly, with no
 * scene or running clock. Each pay table goes through expectPays, which hands a row's three codes
 * to one machine's pay and compares the multiple. The slide tests take a stopped line further:
 * slideOf picks a direction from a blank and its neighbours, applySlides and pull rewrite the
 * stops in place, and soundAt and landsAt time the movement. The magnet draw tests cover the step
 * before that: which stops a draw may leave and which weight tables let it finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machines/classic_slide/PostStopSlideRules.h"
#include "machines/classic_slide/ZXKDiamondsForeverRules.h"
#include "machines/classic_slide/ZXKMagnetSlideRules.h"
#include "machines/classic_slide/ZXKTriplePayRules.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

constexpr int B = 2148;

struct PayRow {
    // Left to right. pay() gets a bare pointer without a length, so a row must hold all three
    // codes.
    std::vector<int> codes;
    int64_t pay;
};

void expectPays(PlainFrameRules::Pay (*pay)(const int*), const std::vector<PayRow>& rows) {
    for (const PayRow& row : rows) {
        // A failed EXPECT lets the loop go on, so the trace tells which row it came from.
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        EXPECT_EQ(pay(row.codes.data()).multiple, row.pay);
    }
}

// Wilds multiply, 2120 by 5 and 2115 by 3: the 40 of three 2103 becomes 200 with one 2120 and 1000
// with two. Over blanks the factors still pay by themselves, so two 2115 and a blank give 3 x 3 =
// 9.
TEST(DiamondsForeverPay, PaysItsLineTable) {
    expectPays(ZXKDiamondsForeverRules::pay,
               {{{2120, 2120, 2120}, 1500}, {{2115, 2115, 2115}, 300}, {{2115, 2120, 2115}, 45},
                {{2120, 2120, 2103}, 1000}, {{2115, 2115, B}, 9},       {{2115, 2110, 2113}, 90},
                {{2115, 2105, 2106}, 3},    {{2120, B, B}, 5},          {{2108, 2111, 2105}, 10},
                {{2105, 2106, 2107}, 1},    {{2103, 2103, 2105}, 0},    {{2103, 2103, 2103}, 40},
                {{2112, 2109, 2106}, 20},   {{2120, 2103, 2103}, 200},  {{B, B, B}, 0}});
    // Two wilds mark the third symbol, a blank too; a mixed pair of blanks leaves them.
    const int blankUnderWilds[3] = {2115, 2115, B};
    // marks holds one bit per reel, reel 0 lowest: 7 = 1 + 2 + 4 is the whole line, 1 the left
    // reel alone.
    EXPECT_EQ(ZXKDiamondsForeverRules::pay(blankUnderWilds).marks, 7u);
    const int wildOverBlanks[3] = {2120, B, B};
    EXPECT_EQ(ZXKDiamondsForeverRules::pay(wildOverBlanks).marks, 1u);
    const int mixed[3] = {2115, 2105, 2106};
    EXPECT_EQ(ZXKDiamondsForeverRules::pay(mixed).marks, 7u);
}

// Here 2125 multiplies by 5 and 2122 by 2, so 2125, 2125, 2104 pays 40 x 25 = 1000. Unlike the
// table above, a single blank voids the line even beside two wilds.
TEST(TriplePayPay, PaysItsLineTableAndNothingWithABlank) {
    expectPays(ZXKTriplePayRules::pay,
               {{{2125, 2125, 2125}, 4000}, {{2122, 2122, 2122}, 8},   {{2125, 2122, 2125}, 50},
                {{2125, 2125, 2104}, 1000}, {{2122, 2105, 2122}, 8},   {{2125, 2103, 2103}, 100},
                {{2122, 2102, 2104}, 20},   {{2122, 2105, 2107}, 2},   {{2125, 2102, 2106}, 0},
                {{2125, 2125, B}, 0},       {{B, 2125, 2125}, 0},      {{2104, 2102, 2103}, 10},
                {{2105, 2106, 2107}, 1},    {{2102, 2105, 2102}, 0},   {{2104, 2104, 2104}, 40},
                {{2107, 2107, 2107}, 7},    {{2106, 2106, 2106}, 5},   {{2105, 2105, 2105}, 2}});
}

// Side wilds multiply, 2122 by 2 and 2123 by 3: the 15 of 2104 becomes 30 beside one 2122 and 15 x
// 3 x 3 = 135 between two 2123. Two wilds around a magnet have prices of their own, which differ
// between 2108 and 2111.
TEST(MagnetSlidePay, PaysItsLineTable) {
    expectPays(ZXKMagnetSlideRules::pay,
               {{{2123, 2108, 2123}, 200}, {{2122, 2111, 2122}, 25},  {{2122, 2108, 2123}, 20},
                {{2123, 2104, 2123}, 135}, {{2122, 2111, 2104}, 30},  {{2122, 2101, 2104}, 10},
                {{2122, 2105, 2106}, 2},   {{2122, 2104, 2106}, 0},   {{2123, B, 2123}, 0},
                {{2104, 2108, 2104}, 15},  {{2101, 2111, 2105}, 2},   {{2105, 2105, 2105}, 2},
                {{2106, 2107, 2105}, 1},   {{2123, 2123, 2123}, 0},   {{2123, 2111, 2123}, 100},
                {{2122, 2108, 2122}, 50},  {{2122, 2111, 2123}, 10},  {{2122, 2101, 2105}, 4},
                {{2101, 2104, 2101}, 5},   {{B, 2108, B}, 0},         {{2107, 2111, 2107}, 4}});
}

TEST(SlideAnticipation, StartsOnTheMachinesPairsOnly) {
    struct Row {
        bool (*anticipates)(int, int);
        int first, second;
        bool starts;
    };
    // An equal pair is not enough in itself: 2102 twice starts it on one machine, 2103 twice does
    // not on the two others.
    const Row rows[] = {
        {ZXKDiamondsForeverRules::anticipates, 2103, 2115, true},
        {ZXKDiamondsForeverRules::anticipates, 2120, 2115, true},
        {ZXKDiamondsForeverRules::anticipates, 2103, 2103, false},
        {ZXKTriplePayRules::anticipates, 2104, 2122, true},
        {ZXKTriplePayRules::anticipates, 2102, 2102, true},
        {ZXKTriplePayRules::anticipates, 2122, 2102, false},
        {ZXKTriplePayRules::anticipates, 2102, 2125, false},
        {ZXKMagnetSlideRules::anticipates, 2123, 2103, true},
        {ZXKMagnetSlideRules::anticipates, 2103, 2103, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.anticipates(row.first, row.second), row.starts) << row.first << " " << row.second;
}

TEST(PostStopSlide, RisesBeforeItFallsAndOnlyFromABlank) {
    const PostStopSlideRules::Sliders& sets = ZXKDiamondsForeverRules::kSliders;
    using Slide = PostStopSlideRules::Slide;
    // The codes are those at stop - 1, the stop and stop + 1. Both neighbours could move here,
    // 2112 by rising and 2108 by falling, and the rise wins.
    EXPECT_EQ(PostStopSlideRules::slideOf(sets, 2112, B, 2108), Slide::Up);
    EXPECT_EQ(PostStopSlideRules::slideOf(sets, 2105, B, 2108), Slide::Down);
    EXPECT_EQ(PostStopSlideRules::slideOf(sets, 2105, B, 2105), Slide::None);
    EXPECT_EQ(PostStopSlideRules::slideOf(sets, 2112, 2105, 2108), Slide::None);
    // 2123 and 2113 are not on the default strip, but slide when a strip brings them.
    EXPECT_EQ(PostStopSlideRules::slideOf(sets, 2113, B, B), Slide::Up);
    EXPECT_EQ(PostStopSlideRules::slideOf(sets, B, B, 2123), Slide::Down);
    // 2005 slides only its wilds on its own strip.
    EXPECT_EQ(PostStopSlideRules::slideOf(ZXKTriplePayRules::kSliders, 2125, B, 2104), Slide::Up);
    EXPECT_EQ(PostStopSlideRules::slideOf(ZXKTriplePayRules::kSliders, 2104, B, 2122), Slide::Down);
    EXPECT_EQ(PostStopSlideRules::slideOf(ZXKTriplePayRules::kSliders, 2112, B, 2108), Slide::Up);
}

TEST(PostStopSlide, ARiseFromStopZeroLandsOnStop35) {
    int32_t strip[36];
    for (int i = 0; i < 36; ++i) strip[i] = i % 2 ? 2105 : B;
    strip[35] = 2112;
    // Reel 0 finds 2112 at stop 35 through the wrap. Reel 1 has the same 2112 at stop + 1, where
    // it would have to fall, and 2112 only rises, so 34 stays.
    int stops[3] = {0, 34, 2};
    EXPECT_EQ(PostStopSlideRules::applySlides(ZXKDiamondsForeverRules::kSliders, strip, stops), 1);
    EXPECT_EQ(stops[0], 35);
    EXPECT_EQ(stops[1], 34);
}

TEST(PostStopSlide, TimesSlidesOneAfterTheOther) {
    EXPECT_FLOAT_EQ(PostStopSlideRules::soundAt(0), 0.0f);
    EXPECT_FLOAT_EQ(PostStopSlideRules::soundAt(1), 0.75f);
    EXPECT_FLOAT_EQ(PostStopSlideRules::soundAt(2), 2.0f);
    // landsAt takes the number of slides, soundAt an index from zero. The line lands 1.25 s after
    // the last sound: 2.0 + 1.25 = 3.25 for three slides, 0.75 + 1.25 = 2.0 for two.
    EXPECT_FLOAT_EQ(PostStopSlideRules::landsAt(3), 3.25f);
    EXPECT_FLOAT_EQ(PostStopSlideRules::landsAt(2), 2.0f);
}

TEST(MagnetSlideDraw, KeepsMagnetsOffTheSidesAndWildsOffTheMiddle) {
    using Rules = ZXKMagnetSlideRules;
    rtp::ReturnCalculator::SeededDraw next31(7);
    int32_t lastDraws[3] = {-1, -1, -1};
    int stops[3];
    for (int level = 0; level < 5; ++level) {
        const int32_t total = PlainFrameRules::total(Rules::kWeights[level], 36);
        for (int n = 0; n < 5000; ++n) {
            Rules::draw(next31, Rules::kWeights[level], total, lastDraws, Rules::kStrip, stops);
            for (int reel = 0; reel < 3; ++reel) {
                // ASSERT ends the test at the first bad stop; EXPECT could repeat the failure over
                // thousands of draws.
                ASSERT_TRUE(Rules::accepts(Rules::kStrip, reel, stops[reel]))
                    << "reel " << reel << " stop " << stops[reel];
            }
            // Names one refused stop by number, so the test does not rest on accepts() alone.
            ASSERT_NE(stops[0], 0) << "stop 0's neighbour 1 is a magnet";
        }
    }
}

TEST(MagnetSlideDraw, RefusesTablesWhoseRedrawCouldNeverEnd) {
    using Rules = ZXKMagnetSlideRules;
    // The built-in table must pass, or a check that refused everything would satisfy this test.
    EXPECT_TRUE(Rules::drawEnds(Rules::kStrip, Rules::kWeights[0]));
    // Weight only where a side reel meets a magnet: the side reels could never stand.
    int32_t magnetsOnly[36] = {};
    magnetsOnly[1] = 10;
    magnetsOnly[5] = 10;
    EXPECT_FALSE(Rules::drawEnds(Rules::kStrip, magnetsOnly));
}

TEST(MagnetSlidePull, PullsBlankSideReelsTowardTheMagnet) {
    using Rules = ZXKMagnetSlideRules;
    struct Row {
        int stops[3];
        int after[3];
        // One bit per moved reel: 5 = 1 + 4 means reels 0 and 2. An upward pull takes 1 from the
        // stop, a downward one adds 1.
        unsigned pulled;
    };
    // 2111 at 27, 2108 at 23; blanks on even stops.
    const Row rows[] = {
        {{8, 27, 12}, {7, 27, 11}, 5},    // both up: reel 0 lands on 2123
        {{8, 23, 3}, {9, 23, 3}, 1},      // down to 2101; reel 2 shows a symbol
        {{34, 23, 34}, {35, 23, 35}, 5},  // down from 34 lands on 35 (2105)
        {{8, 29, 12}, {8, 29, 12}, 0},    // no magnet in the middle
    };
    for (const Row& row : rows) {
        // pull() writes the new stops into its argument, so it gets a copy of the const row.
        int stops[3] = {row.stops[0], row.stops[1], row.stops[2]};
        EXPECT_EQ(Rules::pull(Rules::kStrip, stops), row.pulled);
        for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(stops[reel], row.after[reel]);
    }
    int32_t strip[36];
    std::copy(Rules::kStrip, Rules::kStrip + 36, strip);
    int fromZero[3] = {0, 27, 9};
    Rules::pull(strip, fromZero);
    EXPECT_EQ(fromZero[0], 35) << "a pull up from stop 0 wraps to 35";
}

}  // namespace
