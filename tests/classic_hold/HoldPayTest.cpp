/*
 * Checks the pay arithmetic of the hold machines directly, without opening a scene. Two pay
 * tables, fire and freeze, run through the same evaluator row by row, so a change to it can show
 * up in both tests. The remaining tests cover the draw: counting new wilds from stops and locks,
 * and refusing a strip and weights with which the redraw could not end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machines/classic_hold/HoldFamilyRules.h"

namespace {

// In both tables below a row that pays marks all three reels, 7. A row that pays nothing marks
// just its wilds, so 2122, blank, 2125 gives bits 0 and 2, which is 5.
struct Row {
    std::vector<int> codes;
    int64_t factor;
    unsigned marks;  // bit i: reel i's sprite is marked
};

// The evaluator gets a bare pointer without a length, so a row must list one code for each of the
// three reels. A failed expectation does not stop the loop, and the trace names the codes of the
// row it came from.
void expectTable(const HoldFamilyRules::Table& table, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        const HoldFamilyRules::Line line = HoldFamilyRules::evaluate(table, row.codes.data());
        EXPECT_EQ(line.factor, row.factor);
        EXPECT_EQ(line.marks, row.marks);
    }
}

constexpr int B = 2148;

// Wilds multiply what they complete, 2122 by 2 and 2125 by 5. So 2107, 2125, 2122 pays 5 x 5 x 2 =
// 50. Three wilds multiply a base of 20: 2122 three times is 20 x 2 x 2 x 2 = 160.
TEST(HoldPay, FireAndHalloweenPayTheFireTable) {
    expectTable(HoldFamilyRules::kFireTable,
                {
                    {{2125, 2125, 2125}, 2500, 7},  // 20 x 125
                    {{2125, 2122, 2125}, 1000, 7},  // 20 x 50
                    {{2122, 2122, 2122}, 160, 7},
                    {{2122, 2101, 2125}, 200, 7},  // two wilds with 2101: 20 x 10
                    {{2122, 2117, 2122}, 40, 7},
                    {{2107, 2125, 2122}, 50, 7},
                    {{2122, 2122, 2106}, 12, 7},
                    {{2105, 2122, 2122}, 8, 7},
                    {{2122, B, 2125}, 0, 5},  // wilds are marked though nothing pays
                    {{2122, 2107, 2107}, 10, 7},
                    {{2101, 2125, 2101}, 100, 7},
                    {{2117, 2117, 2122}, 20, 7},
                    {{2106, 2122, 2106}, 6, 7},
                    {{2105, 2105, 2125}, 10, 7},
                    {{2122, 2101, 2117}, 4, 7},  // mixed high with a wild: 2 x 2
                    {{2105, 2107, 2122}, 2, 7},  // mixed bars: 1 x 2
                    {{2122, 2101, 2105}, 0, 1},
                    {{2125, B, 2101}, 0, 1},
                    {{2101, 2101, 2101}, 20, 7},
                    {{2117, 2117, 2117}, 10, 7},
                    {{2101, 2117, 2117}, 2, 7},
                    {{2107, 2107, 2107}, 5, 7},
                    {{2106, 2106, 2106}, 3, 7},
                    {{2105, 2105, 2105}, 2, 7},
                    {{2105, 2106, 2107}, 1, 7},
                    {{2101, 2105, 2105}, 0, 0},
                    {{2101, 2101, B}, 0, 0},
                    {{0, 2101, 2101}, 0, 0},  // a reel without a stop is no symbol
                });
}

// The wild 2121 substitutes without multiplying: 2101 pays 50 with none, one or two of them. Three
// wilds have a pay of their own, 200.
TEST(HoldPay, FreezePaysItsOwnTable) {
    expectTable(HoldFamilyRules::kFreezeTable,
                {
                    {{2121, 2121, 2121}, 200, 7},
                    {{2121, 2101, 2121}, 50, 7},
                    {{2117, 2121, 2121}, 25, 7},
                    {{2121, 2121, 2107}, 15, 7},
                    {{2121, 2106, 2121}, 10, 7},
                    {{2121, 2121, 2105}, 5, 7},
                    {{2121, 2121, B}, 0, 3},
                    {{2101, 2121, 2101}, 50, 7},
                    {{2117, 2117, 2121}, 25, 7},
                    {{2121, 2107, 2107}, 15, 7},
                    {{2106, 2121, 2106}, 10, 7},
                    {{2105, 2105, 2121}, 5, 7},
                    {{2121, 2101, 2117}, 4, 7},
                    {{2105, 2121, 2107}, 2, 7},
                    {{2101, 2121, 2105}, 0, 2},
                    {{2101, 2101, 2101}, 50, 7},
                    {{2117, 2117, 2117}, 25, 7},
                    {{2117, 2101, 2101}, 4, 7},
                    {{2107, 2107, 2107}, 15, 7},
                    {{2106, 2106, 2106}, 10, 7},
                    {{2105, 2105, 2105}, 5, 7},
                    {{2107, 2106, 2105}, 2, 7},
                    {{2117, 2106, 2105}, 0, 0},
                });
}

// All three stops show wilds, so the expected count equals the number of unlocked reels. The stops
// are tied to the fire strip, and moving its wilds changes these numbers.
TEST(HoldPay, CountsOnlyTheWildsOfReelsThatAreNotLocked) {
    const int stops[3] = {2, 12, 22};  // 2122, 2125, 2122 on the fire strip
    const bool none[3] = {false, false, false};
    const bool first[3] = {true, false, false};
    const bool two[3] = {true, true, false};
    using R = HoldFamilyRules;
    EXPECT_EQ(R::newWilds(R::kFireTable, R::kFireStrip, stops, none), 3);
    EXPECT_EQ(R::newWilds(R::kFireTable, R::kFireStrip, stops, first), 2);
    EXPECT_EQ(R::newWilds(R::kFireTable, R::kFireStrip, stops, two), 1);
}

TEST(HoldPay, RefusesTablesWithWhichEveryDrawBringsAWild) {
    using R = HoldFamilyRules;
    EXPECT_TRUE(R::redrawEnds(R::kFireTable, R::kFireStrip, R::kFireWeights[0]));
    EXPECT_TRUE(R::redrawEnds(R::kFreezeTable, R::kFreezeStrip, R::kFreezeWeights[4]));
    // A strip with a wild at stop 0 and every other weight on wilds.
    int32_t strip[36];
    // The empty initializer zeroes the odd entries and the loops leave them so, which keeps the
    // blanks at odd stops out of reach of a draw.
    int32_t weights[36] = {};
    for (int j = 0; j < 36; ++j) strip[j] = j % 2 ? 2148 : 2122;
    for (int j = 0; j < 36; j += 2) weights[j] = 10;
    EXPECT_FALSE(R::redrawEnds(R::kFireTable, strip, weights));
    // One blank a draw can reach lets the redraw end.
    weights[1] = 1;
    // A weight of 1 against 180 on wilds is enough: what counts is whether a stop without a wild
    // can be drawn, not how likely it is.
    EXPECT_TRUE(R::redrawEnds(R::kFireTable, strip, weights));
}

}  // namespace
