/*
 * Checks the reel rules on hand-built windows of three reels with five cells each, stored reel by
 * reel, so row k of reel r is at r * 5 + k. The tables fix what the middle row pays, what code
 * 2141 adds on or beside it, and which first two reels raise the excitement. The last test turns
 * this round: the rules pick the stops, and the windows that follow must pay nothing.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "machines/reel_view/ZXKXTremeMachineRules.h"

namespace {

using Rules = ZXKXTremeMachineRules;

// A window with the line and, where given, rows 1 and 3 of each reel; blanks elsewhere.
std::vector<int> window(const std::vector<int>& line, const std::vector<int>& above = {},
                        const std::vector<int>& below = {}) {
    // Rows 0 and 4 stay at 2148. A list that is passed in must hold one code per reel: reel 1 has
    // its line at cell 7, with cells 6 and 8 around it.
    std::vector<int> cells(15, 2148);
    for (int r = 0; r < 3; ++r) {
        cells[static_cast<size_t>(r * 5 + 2)] = line[static_cast<size_t>(r)];
        if (!above.empty()) cells[static_cast<size_t>(r * 5 + 1)] = above[static_cast<size_t>(r)];
        if (!below.empty()) cells[static_cast<size_t>(r * 5 + 3)] = below[static_cast<size_t>(r)];
    }
    return cells;
}

TEST(XTremeRules, LinePays) {
    struct Case {
        std::vector<int> line;
        int64_t pay;
    };
    // A 2122 stands in for another code and doubles the pay: 35 becomes 70 with one and 140 with
    // two, while three of them pay 75 of their own. It does not join 2102 with 2142, so that line
    // gives 0.
    const Case cases[] = {
        {{2102, 2102, 2102}, 35}, {{2122, 2102, 2102}, 70}, {{2122, 2122, 2102}, 140},
        {{2122, 2122, 2122}, 75}, {{2102, 2103, 2104}, 5},  {{2122, 2102, 2104}, 10},
        {{2122, 2102, 2142}, 0},  {{2142, 2143, 2143}, 2},  {{2122, 2142, 2143}, 4},
        {{2143, 2143, 2143}, 3},  {{2103, 2103, 2103}, 20}, {{2104, 2104, 2104}, 10},
        {{2142, 2142, 2142}, 4},  {{2102, 2122, 2148}, 0},  {{2104, 2122, 2104}, 20},
    };
    for (const Case& c : cases) {
        const Rules::Pay pay = Rules::pay(window(c.line).data());
        EXPECT_EQ(pay.multiple(), c.pay) << c.line[0] << " " << c.line[1] << " " << c.line[2];
    }
}

TEST(XTremeRules, ExtremePaysOnAndBesideTheLine) {
    struct Case {
        std::vector<int> line, above, below;
        int64_t pay;
    };
    // One 2141 in rows 1 to 3 pays 1, two pay 2 and one on each reel pays 200, even when their
    // rows differ. 2122 neither replaces nor doubles them: 2122, 2141, 2141 stays at 2.
    const Case cases[] = {
        {{2148, 2102, 2103}, {2141, 2148, 2148}, {}, 1},
        {{2148, 2102, 2103}, {2141, 2148, 2148}, {2148, 2141, 2148}, 2},
        {{2148, 2102, 2103}, {2141, 2141, 2148}, {2148, 2148, 2141}, 200},
        {{2141, 2102, 2103}, {2148, 2141, 2148}, {2148, 2148, 2141}, 200},
        {{2122, 2141, 2141}, {}, {}, 2},
        {{2122, 2122, 2141}, {}, {}, 1},
        {{2141, 2148, 2148}, {}, {}, 1},
        {{2148, 2148, 2148}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const Rules::Pay pay = Rules::pay(window(c.line, c.above, c.below).data());
        EXPECT_EQ(pay.multiple(), c.pay) << c.line[0] << " " << c.line[1] << " " << c.line[2];
        EXPECT_FALSE(pay.jackpot);
    }
}

TEST(XTremeRules, ThreeExtremesOnTheLineWinTheJackpotAndPayNothingElse) {
    const Rules::Pay pay = Rules::pay(window({2141, 2141, 2141}, {2141, 2141, 2141}).data());
    EXPECT_TRUE(pay.jackpot);
    EXPECT_EQ(pay.multiple(), 0);
    // Bits 2, 7 and 12 are the line cells; the mask leaves the other marks unchecked.
    EXPECT_EQ(pay.marks & ((1u << 2) | (1u << 7) | (1u << 12)), (1u << 2) | (1u << 7) | (1u << 12));
}

TEST(XTremeRules, Anticipation) {
    struct Case {
        int r0, r1, expected;
    };
    // Two 2104 give 2, yet 2104 with 2122 gives 1 in either order, unlike 2103 with 2122.
    const Case cases[] = {{2102, 2102, 2}, {2102, 2122, 2}, {2103, 2122, 2}, {2104, 2104, 2},
                          {2122, 2102, 2}, {2122, 2122, 2}, {2141, 2141, 2}, {2104, 2122, 1},
                          {2122, 2104, 1}, {2142, 2142, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::excitement(window({c.r0, c.r1, 2148}).data()), c.expected)
            << c.r0 << " " << c.r1;
    EXPECT_EQ(Rules::excitement(
                  window({2148, 2148, 2148}, {2141, 2148, 2148}, {2148, 2141, 2148}).data()),
              2);
    // Reel 2's cells do not count.
    EXPECT_EQ(Rules::excitement(window({2148, 2148, 2141}, {2141, 2148, 2141}).data()), 1);
}

TEST(XTremeRules, NearMissesPayNothing) {
    std::mt19937 engine(11);
    auto next31 = [&engine] { return static_cast<uint32_t>(engine()) >> 1; };
    for (int i = 0; i < 2000; ++i) {
        int stops[3];
        Rules::nearMiss(next31, stops);
        std::vector<int> cells;
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 5; ++k)
                cells.push_back(Rules::kStrip[ReelViewRules::windowStop(stops[r], k, 2, 36)]);
        }
        const Rules::Pay pay = Rules::pay(cells.data());
        ASSERT_EQ(pay.multiple(), 0);
        ASSERT_FALSE(pay.jackpot);
        // Even one 2141 beside the line would pay 1, so none may be in view.
        for (int code : cells) ASSERT_NE(code, 2141);
    }
}

}  // namespace
