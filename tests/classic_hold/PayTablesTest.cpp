// The pays of the rewind, respin and series machines, through each machine's pay code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/classic_hold/ZXKLightningRewindRules.h"
#include "machines/classic_hold/ZXKLightningRewindTwikRules.h"
#include "machines/classic_hold/ZXKRespinRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinRules.h"
#include "machines/classic_hold/ZXKSpinTillYouWinTwikRules.h"

namespace {

constexpr int B = 2148;  // the blank
// A wild that doubles the pay of the line it completes in each of the tables below.
constexpr int W = 2122;
// Stands in for a neighbour's symbol without multiplying: in SpinTillYouWin 2104, S, 2104 pays 20,
// the same as three 2104.
constexpr int S = 2138;  // the spin symbol

struct Line {
    std::vector<int> codes;
    // The pay in bets; 0 means that the line pays nothing.
    int64_t multiple;
};

// Takes the pay function as a plain pointer, so one loop serves all the machines. It compares the
// multiple alone, not the marks, and a line must hold three codes because the function sees no
// length. The codes are joined into the failure message to identify the line.
void expectPays(PlainFrameRules::Pay (*pay)(const int*), const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        std::string shown;
        for (int code : line.codes) shown += std::to_string(code) + " ";
        EXPECT_EQ(pay(line.codes.data()).multiple, line.multiple) << shown;
    }
}

// Two wilds multiply by 4, so W, 2102, W pays 30 x 4 = 120. Here 2117 also pays without a full
// line: a pair pays 1, and one beside a wild pays 2 even with a blank between them. Two wilds and
// a blank pay nothing.
TEST(PayTables, LightningRewind) {
    expectPays(ZXKLightningRewindRules::pay,
               {{{W, W, W}, 500},         {{W, 2102, W}, 120},      {{W, 2103, W}, 4},
                {{W, 2117, W}, 60},       {{2105, W, W}, 20},       {{W, 2117, 2117}, 30},
                {{2102, W, 2102}, 60},    {{2105, 2105, W}, 10},    {{2103, W, 2103}, 0},
                {{2101, W, 2106}, 10},    {{2117, W, 2102}, 2},     {{2102, W, 2101}, 0},
                {{2117, B, W}, 2},        {{2117, 2117, B}, 1},     {{W, W, B}, 0},
                {{2117, B, B}, 0},        {{2117, 2117, 2101}, 1},  {{2117, 2117, 2117}, 15},
                {{2102, 2102, 2102}, 30}, {{2101, 2101, 2101}, 12}, {{2107, 2107, 2107}, 10},
                {{2106, 2106, 2106}, 7},  {{2105, 2105, 2105}, 5},  {{2101, 2105, 2107}, 5},
                {{2101, 2105, 2101}, 5},  {{2117, 2101, 2102}, 0},  {{2102, 2102, 2101}, 0}});
}

// A mixed line is doubled too: 2102, W, 2104 pays 10 x 2 = 20. Unlike the table above, 2103 has a
// pay of its own, 15, so a wild with two of them gives 30.
TEST(PayTables, LightningRewindTwik) {
    expectPays(ZXKLightningRewindTwikRules::pay,
               {{{W, W, W}, 500},         {{W, 2102, W}, 80},       {{2105, W, W}, 12},
                {{W, W, 2101}, 4},        {{W, 2103, 2103}, 30},    {{2104, W, 2104}, 24},
                {{2102, W, 2104}, 20},    {{2105, W, 2107}, 4},     {{2102, W, 2105}, 0},
                {{W, B, W}, 0},           {{2102, B, 2102}, 0},     {{2102, 2103, 2104}, 10},
                {{2105, 2105, 2105}, 3},  {{2105, 2106, 2107}, 2},  {{2102, 2102, 2102}, 20},
                {{2103, 2103, 2103}, 15}, {{2104, 2104, 2104}, 12}, {{2107, 2107, 2107}, 10},
                {{2106, 2106, 2106}, 5},  {{2102, 2105, 2106}, 0}});
}

// The middle codes 2134 to 2137 multiply by 2 to 5, together with any wilds at the sides: W, 2134,
// 2104 pays 45 x 2 x 2 = 180. Where the sides complete nothing the factors pay by themselves, so
// 2123, 2136, 2124 gives 3 x 4 x 4 = 48 and a blank on both sides of 2137 still gives 5.
TEST(PayTables, Respin) {
    expectPays(ZXKRespinRules::pay3,
               {{{W, 2137, W}, 1000},     {{W, 2134, 2125}, 1000},  {{2125, 2137, 2125}, 125},
                {{2123, 2136, 2124}, 48}, {{W, 2134, 2104}, 180},   {{W, 2134, B}, 4},
                {{B, 2137, B}, 5},        {{2101, 2135, 2101}, 75}, {{2101, 2135, 2105}, 15},
                {{2106, 2135, 2107}, 9},  {{2104, 2136, 2106}, 4},  {{2104, 2104, 2104}, 45},
                {{2101, 2101, 2101}, 25}, {{2107, 2107, 2107}, 15}, {{2106, 2106, 2106}, 10},
                {{2105, 2101, 2105}, 5},  {{2106, 2105, 2107}, 3},  {{2106, 2106, 2104}, 0},
                {{2106, 2136, B}, 4},     {{2122, 2105, 2122}, 20}, {{B, B, B}, 0}});
    // Short of a line sprite only the plain tests run: a wild pays nothing there.
    const int wildLine[3] = {W, 2134, 2104};
    EXPECT_EQ(ZXKRespinRules::pay(wildLine, false).multiple, 0);
    const int plain[3] = {2104, 2104, 2104};
    // A line without wilds pays the same 45 here as through pay3.
    EXPECT_EQ(ZXKRespinRules::pay(plain, false).multiple, 45);
}

// W multiplies by 2 and 2123 by 3, so 2104, 2123, W pays 20 x 3 x 2 = 120. Wilds alone pay their
// product, 27 for three 2123, and S beside two wilds leaves that product unchanged: 2 x 3 = 6.
TEST(PayTables, SpinTillYouWin) {
    expectPays(ZXKSpinTillYouWinRules::pay,
               {{{2104, 2123, W}, 120},   {{2103, W, 2123}, 72},    {{W, W, 2102}, 60},
                {{W, S, 2123}, 6},        {{2123, 2123, 2123}, 27}, {{2104, S, 2104}, 20},
                {{2102, S, 2104}, 10},    {{2105, S, 2107}, 2},     {{2102, S, 2105}, 0},
                {{B, S, 2104}, 0},        {{2102, 2103, 2104}, 10}, {{2105, 2106, 2107}, 2},
                {{W, B, 2104}, 0},        {{2103, 2103, 2103}, 12}, {{2102, 2102, 2102}, 15},
                {{2104, 2104, 2104}, 20}, {{2107, 2107, 2107}, 10}, {{2106, 2106, 2106}, 5},
                {{2105, 2105, 2105}, 3},  {{2101, S, 2104}, 10},    {{2103, S, 2103}, 12}});
    // The wild before the blank and the spin symbol after it are marked, paying nothing.
    const int cut[3] = {W, B, S};
    EXPECT_EQ(ZXKSpinTillYouWinRules::pay(cut).marks, 5u);
}

// A blank does not void 2117: 2117, B, W pays 2 x 2 = 4, and 2123 in place of W makes it 6. S
// counts as a second 2117, so 2117, S, B pays the pair's 2.
TEST(PayTables, SpinTillYouWinTwik) {
    expectPays(ZXKSpinTillYouWinTwikRules::pay,
               {{{W, 2102, 2123}, 270},   {{2102, W, 2102}, 90},    {{2117, 2123, 2117}, 60},
                {{W, W, W}, 8},           {{2117, B, W}, 4},        {{2123, B, 2117}, 6},
                {{2117, 2117, B}, 2},     {{2117, B, B}, 0},        {{W, B, W}, 0},
                {{2117, S, B}, 2},        {{2117, S, 2117}, 20},    {{2101, S, 2105}, 5},
                {{2106, S, 2101}, 3},     {{2102, S, 2117}, 2},     {{2102, S, 2105}, 0},
                {{2117, 2117, 2105}, 2},  {{2105, 2105, 2105}, 5},  {{2101, 2106, 2107}, 3},
                {{2117, 2105, 2106}, 0},  {{2102, 2102, 2102}, 45}, {{2117, 2117, 2117}, 20},
                {{2101, 2101, 2101}, 12}, {{2107, 2107, 2107}, 10}, {{2106, 2106, 2106}, 7}});
}

}  // namespace
