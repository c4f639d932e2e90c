// Every concrete pay of the plain machines, through each machine's pay code: the rows of the
// pay tables, their edge cases and the pays derived from the rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/classic_plain/ZXKBLVStarRules.h"
#include "machines/classic_plain/ZXKCrazyCherryRules.h"
#include "machines/classic_plain/ZXKCrystalSlotRules.h"
#include "machines/classic_plain/ZXKDiamondRules.h"
#include "machines/classic_plain/ZXKDoubleDiamondRules.h"
#include "machines/classic_plain/ZXKGoldenSlotRules.h"
#include "machines/classic_plain/ZXKNeonSlotRules.h"
#include "machines/classic_plain/ZXKQuintuple5xRules.h"
#include "machines/classic_plain/ZXKXMultipliersRules.h"

namespace {

constexpr int B = 2148;  // the blank
// Bits 0, 1 and 2 together, 1 + 2 + 4: the sprites of all three reels are marked.
constexpr unsigned kAll = 7;

struct Line {
    // The pay code gets a bare pointer and no count, so a row must hold as many codes as its
    // machine reads: three, or four where a multiplier reel stands beside them.
    std::vector<int> codes;
    int64_t multiple;
    unsigned marks;  // bit i: the sprite of reel i
};

// Runs each row through one machine's pay code and compares both the multiple and the marks, since
// a line can be marked and still pay nothing. The checks are EXPECTs, so one wrong row does not
// hide those after it, and the codes are printed to tell which row it was.
void expectPays(PlainFrameRules::Pay (*pay)(const int*), const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        const PlainFrameRules::Pay got = pay(line.codes.data());
        std::string shown;
        for (int code : line.codes) shown += std::to_string(code) + " ";
        EXPECT_EQ(got.multiple, line.multiple) << shown;
        EXPECT_EQ(got.marks, line.marks) << shown;
    }
}

// Each wild doubles the line it completes: three 2103 pay 40, with one wild 80, with two 160. The
// mixed line of 2105, 2106 and 2107 goes from 3 to 6 in the same way. Three wilds have a pay of
// their own, 1200. Where no line is made the wilds still pay, 2 for one and 4 for two; the single
// wild is then marked alone, while two wilds beside a blank mark all three reels.
TEST(PayTables, Diamond) {
    const int W = 2122;
    expectPays(ZXKDiamondRules::pay, {{{W, W, W}, 1200, kAll},
                                      {{W, 2103, W}, 160, kAll},
                                      {{2107, W, W}, 100, kAll},
                                      {{W, W, 2106}, 60, kAll},
                                      {{W, 2105, W}, 40, kAll},
                                      {{W, B, W}, 4, kAll},
                                      {{W, 2103, 2103}, 80, kAll},
                                      {{2107, W, 2107}, 50, kAll},
                                      {{2106, 2106, W}, 30, kAll},
                                      {{W, 2105, 2105}, 20, kAll},
                                      {{2105, W, 2107}, 6, kAll},
                                      {{W, 2106, 2107}, 6, kAll},
                                      {{W, B, B}, 2, 1},
                                      {{2103, W, 2105}, 2, 2},
                                      {{B, 2103, W}, 2, 4},
                                      {{2103, 2103, 2103}, 40, kAll},
                                      {{2107, 2107, 2107}, 25, kAll},
                                      {{2106, 2106, 2106}, 15, kAll},
                                      {{2105, 2105, 2105}, 10, kAll},
                                      {{2105, 2106, 2107}, 3, kAll},
                                      {{2105, 2105, 2106}, 3, kAll},
                                      {{2103, 2103, 2105}, 0, 0},
                                      {{B, B, B}, 0, 0},
                                      {{2107, B, 2107}, 0, 0}});
}

// Each wild triples here: three 2104 pay 75, with one wild 225, with two 675, which is more than
// the 100 of three wilds. 2117 pays by count, 1, 2 or 10, wherever it stands, and a wild is
// counted as one of them: W, 2104, C is two of them tripled, 2 * 3 = 6, with marks 5 for reels 0
// and 2. A wild that completes nothing pays 0 but keeps its mark, unlike on the Diamond machine.
TEST(PayTables, DoubleDiamond) {
    const int W = 2123;
    const int C = 2117;
    expectPays(ZXKDoubleDiamondRules::pay,
               {{{W, W, W}, 100, kAll},
                {{W, W, 2104}, 675, kAll},
                {{W, 2107, W}, 360, kAll},
                {{2106, W, W}, 180, kAll},
                {{W, W, 2105}, 90, kAll},
                {{W, C, W}, 90, kAll},
                {{W, 2104, 2104}, 225, kAll},
                {{2107, W, 2107}, 120, kAll},
                {{2106, 2106, W}, 60, kAll},
                {{W, 2105, 2105}, 30, kAll},
                {{C, W, C}, 30, kAll},
                {{W, 2105, 2107}, 9, kAll},
                {{W, 2104, C}, 6, 5},
                {{C, 2106, W}, 6, 5},
                {{W, 2104, 2105}, 0, 1},
                {{2104, 2104, 2104}, 75, kAll},
                {{2107, 2107, 2107}, 40, kAll},
                {{2106, 2106, 2106}, 20, kAll},
                {{2105, 2105, 2105}, 10, kAll},
                {{2107, 2105, 2105}, 3, kAll},
                {{C, C, C}, 10, kAll},
                {{C, 2104, C}, 2, 5},
                {{C, B, C}, 2, 5},
                {{C, 2104, 2105}, 1, 1},
                // A blank ends the wild scan; the wilds it passed keep their marks.
                {{W, B, W}, 0, 1},
                {{W, B, C}, 1, 5},
                {{W, W, B}, 0, 3},
                {{B, W, C}, 1, 4},
                {{B, B, B}, 0, 0}});
}

// Wilds double as on the Diamond machine, so three 2103 go from 75 to 150 and 300, but a wild
// alone pays nothing. 2117 pays 2, 4 or 6 by count, and a wild counts as one more: W, 2103, C pays
// 4 * 2 = 8. A blank does not end the search for wilds here, so C, B, W pays the same 8, where the
// DoubleDiamond rules give W, B, C only 1.
TEST(PayTables, CrazyCherry) {
    const int W = 2122;
    const int C = 2117;
    expectPays(ZXKCrazyCherryRules::pay, {{{W, W, W}, 500, kAll},
                                          {{W, W, 2103}, 300, kAll},
                                          {{2107, W, W}, 140, kAll},
                                          {{W, 2106, W}, 100, kAll},
                                          {{W, W, 2105}, 60, kAll},
                                          {{W, C, W}, 24, kAll},
                                          {{W, 2103, 2103}, 150, kAll},
                                          {{2107, W, 2107}, 70, kAll},
                                          {{2106, 2106, W}, 50, kAll},
                                          {{W, 2105, 2105}, 30, kAll},
                                          {{C, W, C}, 12, kAll},
                                          {{2105, 2106, W}, 10, kAll},
                                          {{W, 2103, C}, 8, 5},
                                          {{W, 2103, 2105}, 0, 1},
                                          {{2103, 2103, 2103}, 75, kAll},
                                          {{2107, 2107, 2107}, 35, kAll},
                                          {{2106, 2106, 2106}, 25, kAll},
                                          {{2105, 2105, 2105}, 15, kAll},
                                          {{2105, 2106, 2105}, 5, kAll},
                                          {{C, C, C}, 6, kAll},
                                          {{C, 2103, C}, 4, 5},
                                          {{2106, C, 2103}, 2, 2},
                                          // Lines with a blank.
                                          {{C, B, W}, 8, 5},
                                          {{C, B, C}, 4, 5},
                                          {{C, B, B}, 2, 1},
                                          {{W, B, W}, 0, 5},
                                          {{B, 2103, 2103}, 0, 0}});
}

// The wilds multiply by their own values, 2122 by 2, 2123 by 3, 2125 by 5 and 2127 by 10, and the
// values of several are multiplied together: 2104 with two 2122 pays 25 * 2 * 2 = 100. With no
// line made they pay that product alone, as 2 * 3 = 6 for 2122, 2123 and a blank. Three 2127,
// three 2125, and two 2122 with one 2123 in any order have fixed pays instead: 2000, 500 and 300,
// not 1000, 125 and 12.
TEST(PayTables, Quintuple5x) {
    // 2101 stands in for other codes without multiplying: 2105, 2101, 2105 pays 5 like three 2105,
    // and 2101, 2101, 2103 pays 20 like three 2103. It cannot join codes of different groups, so
    // 2101, 2102, 2105 pays 0.
    expectPays(ZXKQuintuple5xRules::pay,
               {{{2127, 2127, 2127}, 2000, kAll},
                {{2125, 2125, 2125}, 500, kAll},
                {{2122, 2122, 2123}, 300, kAll},
                {{2123, 2122, 2122}, 300, kAll},
                {{2122, 2123, 2122}, 300, kAll},
                {{2123, 2123, 2123}, 27, kAll},
                {{2122, 2123, 2125}, 30, kAll},
                {{2104, 2122, 2122}, 100, kAll},
                {{2107, 2127, 2107}, 100, kAll},
                {{2122, 2127, 2125}, 100, kAll},
                // Two x10 wilds with 2104: 2,500, more than three of them.
                {{2127, 2104, 2127}, 2500, kAll},
                {{2122, B, B}, 2, 1},
                {{2125, B, 2102}, 5, 1},
                {{2122, 2123, B}, 6, kAll},
                {{2101, 2101, 2103}, 20, kAll},
                {{2101, 2101, 2101}, 12, kAll},
                {{2102, 2103, 2104}, 5, kAll},
                {{2105, 2106, 2107}, 3, kAll},
                {{2101, 2102, 2105}, 0, 0},
                {{2123, 2101, 2103}, 60, kAll},
                {{2105, 2123, 2106}, 9, kAll},
                {{2102, 2105, 2123}, 3, 4},
                {{2122, 2104, 2104}, 50, kAll},
                {{B, 2122, B}, 2, 2},
                {{2101, 2125, 2104}, 25, kAll},
                {{2101, 2122, 2105}, 10, kAll},
                {{2104, 2104, 2104}, 25, kAll},
                {{2103, 2101, 2103}, 20, kAll},
                {{2102, 2102, 2102}, 15, kAll},
                {{2107, 2107, 2107}, 10, kAll},
                {{2106, 2106, 2106}, 7, kAll},
                {{2105, 2101, 2105}, 5, kAll},
                {{2105, 2105, 2105}, 5, kAll},
                {{2101, 2107, 2106}, 3, kAll},
                {{B, B, B}, 0, 0}});
}

// The first three reels make the line and the fourth multiplies it: three 2126 are worth 20, and
// 2132 raises that to 800, which is 20 * 40. The fourth reel's mark is bit 3, so a full line is
// 15, and two 2117 on reels 0 and 1 give 1 + 2 + 8 = 11. That bit is set even when the line pays
// nothing, as in the rows with marks 8. A single 2117 is worth nothing here.
TEST(PayTables, BLVStar) {
    // codes[3] is the multiplier reel's code.
    expectPays(ZXKBLVStarRules::pay,
               {{{2126, 2126, 2126, 2132}, 800, 15},
                {{2105, 2105, 2105, 2122}, 2, 15},
                {{2117, 2117, 2101, 2122}, 4, 11},
                {{2117, 2101, 2117, 2127}, 20, 13},
                {{2117, 2117, 2117, 2123}, 15, 15},
                {{2101, 2102, 2126, 2125}, 10, 15},
                {{2106, 2126, 2106, 2130}, 20, 15},
                {{2102, 2105, 2126, 2132}, 0, 8},
                {{2102, 2102, 2102, 2122}, 20, 15},
                {{2101, 2101, 2101, 2122}, 8, 15},
                {{2107, 2107, 2107, 2122}, 6, 15},
                {{2106, 2106, 2106, 2122}, 4, 15},
                {{2101, 2105, 2105, 2122}, 2, 15},
                {{2101, 2106, 2107, 2122}, 2, 15},
                {{2102, 2107, 2107, 2122}, 2, 15},
                {{2117, B, B, 2122}, 0, 8},
                // A code outside the six multipliers multiplies by 1 and is not marked.
                {{2126, 2126, 2126, 2101}, 20, 7}});
}

// One wild completes a line without raising it: 2104, W, 2104 pays 75 like three 2104. Two wilds
// double it, to 150. When no line is made, the wilds pay 1 each and only they are marked, so W, W,
// B pays 2 with marks 3. Mixed lines pay 10 within 2102 to 2104 and 5 within 2105 to 2107, with or
// without a wild, and nothing across the two groups.
TEST(PayTables, GoldenSlot) {
    const int W = 2121;
    expectPays(ZXKGoldenSlotRules::pay, {{{W, W, W}, 1000, kAll},
                                         {{W, W, B}, 2, 3},
                                         {{W, B, B}, 1, 1},
                                         {{W, 2102, 2105}, 1, 1},
                                         {{2104, W, 2104}, 75, kAll},
                                         {{W, 2104, W}, 150, kAll},
                                         {{2104, 2104, 2104}, 75, kAll},
                                         {{W, 2102, 2104}, 10, kAll},
                                         {{2105, W, 2107}, 5, kAll},
                                         {{2102, 2103, 2104}, 10, kAll},
                                         {{2105, 2106, 2107}, 5, kAll},
                                         {{2102, 2105, 2107}, 0, 0},
                                         {{W, W, 2103}, 100, kAll},
                                         {{2102, W, W}, 50, kAll},
                                         {{W, 2107, W}, 40, kAll},
                                         {{W, W, 2106}, 30, kAll},
                                         {{2105, W, W}, 20, kAll},
                                         {{2103, 2103, W}, 50, kAll},
                                         {{W, 2102, 2102}, 25, kAll},
                                         {{2107, W, 2107}, 20, kAll},
                                         {{2106, 2106, W}, 15, kAll},
                                         {{2105, W, 2105}, 10, kAll},
                                         {{2103, 2103, 2103}, 50, kAll},
                                         {{2102, 2102, 2102}, 25, kAll},
                                         {{2107, 2107, 2107}, 20, kAll},
                                         {{2106, 2106, 2106}, 15, kAll},
                                         {{2105, 2105, 2105}, 10, kAll},
                                         {{B, B, B}, 0, 0}});
}

// The wilds 2122 to 2125 multiply by 2, 3, 4 and 5, and three of them pay their product: 5 * 5 * 5
// = 125, 2 * 3 * 4 = 24. Around other codes the product multiplies the line, so two 2125 with 2104
// pay 15 * 25 = 375 and two 2123 with 2101 pay 7 * 9 = 63. A wild that completes no line pays 0
// but is marked, as in 2104, 2122, 2105. In the first row the blank leaves only reel 0 marked.
TEST(PayTables, NeonSlot) {
    expectPays(ZXKNeonSlotRules::pay,
               {{{2125, B, 2125}, 0, 1},         {{2104, 2104, B}, 0, 0},
                {{2125, 2125, 2125}, 125, kAll}, {{2122, 2123, 2124}, 24, kAll},
                {{2122, 2122, 2122}, 8, kAll},   {{2125, 2125, 2104}, 375, kAll},
                {{2104, 2122, 2104}, 30, kAll},  {{2104, 2122, 2106}, 2, kAll},
                {{2104, 2122, 2105}, 0, 2},      {{2104, 2104, 2106}, 1, kAll},
                {{2106, 2106, 2106}, 3, kAll},   {{2105, 2105, 2105}, 2, kAll},
                {{2101, 2105, 2101}, 2, kAll},   {{2101, 2102, 2103}, 1, kAll},
                {{2105, 2106, 2107}, 1, kAll},   {{2102, 2103, 2105}, 0, 0},
                {{2104, 2104, 2104}, 15, kAll},  {{2103, 2103, 2103}, 10, kAll},
                {{2107, 2103, 2107}, 1, kAll},   {{2102, 2102, 2102}, 5, kAll},
                {{2105, 2102, 2105}, 1, kAll},   {{2101, 2101, 2101}, 7, kAll},
                {{2107, 2107, 2107}, 4, kAll},   {{2103, 2124, 2107}, 4, kAll},
                {{2102, 2125, 2105}, 5, kAll},   {{2101, 2123, 2107}, 3, kAll},
                {{2123, 2123, 2101}, 63, kAll}});
}

// Reels 1 and 2 make the pair and reel 3 multiplies it, 2121 to 2125 standing for 1 to 5: two 2107
// are worth 6, and 2122 makes that 12. A wild takes the other reel's code without multiplying, so
// 2102, W, 2123 pays 10 * 3 = 30. Two wilds are worth 100, yet pay 600 and 1000 with 2124 and
// 2125, not 400 and 500. Without reel 3 a pair pays nothing; with a multiplier but no pair, only
// reel 3 is marked.
TEST(PayTables, CrystalSlot) {
    const int W = 2119;
    expectPays(ZXKCrystalSlotRules::pay, {{{W, W, 2125}, 1000, kAll},
                                          {{W, W, 2121}, 100, kAll},
                                          {{W, W, 2122}, 200, kAll},
                                          {{W, W, 2123}, 300, kAll},
                                          {{W, W, 2124}, 600, kAll},
                                          {{W, W, B}, 0, 3},
                                          {{2102, W, 2123}, 30, kAll},
                                          {{W, 2105, 2122}, 4, kAll},
                                          {{2105, 2107, 2124}, 4, kAll},
                                          {{2105, 2102, 2125}, 0, 4},
                                          {{B, 2102, 2125}, 0, 4},
                                          {{2102, B, 2125}, 0, 4},
                                          {{2102, 2102, 2121}, 10, kAll},
                                          {{2107, 2107, 2122}, 12, kAll},
                                          {{2106, W, 2123}, 9, kAll},
                                          {{2105, 2105, 2125}, 10, kAll},
                                          {{2107, 2106, 2123}, 3, kAll},
                                          {{2102, 2102, B}, 0, 0}});
}

TEST(PayTables, XMultipliersPaysEachScreenByQuintuple5xRules) {
    // Screens paying 0, 25, 0 and 100: three 2104 on screen 1, 2104 2122 2122 on screen 3.
    const int32_t* strip = ZXKXMultipliersRules::kStrip;
    // Three stops a screen, so screen s starts at index 3 * s. The last three, 7, 15 and 25, pay
    // 25 * 2 * 2 = 100.
    const int stops[12] = {0, 0, 0, 7, 7, 7, 2, 4, 6, 7, 15, 25};
    PlainFrameRules::Pay screens[4];
    EXPECT_EQ(ZXKXMultipliersRules::payScreens(strip, stops, screens), 125);
    EXPECT_EQ(screens[0].multiple, 0);
    EXPECT_EQ(screens[1].multiple, 25);
    EXPECT_EQ(screens[2].multiple, 0);
    EXPECT_EQ(screens[3].multiple, 100);
    // Stop 35 holds 2123 here (2105 on machine 2001): three of them pay 27.
    EXPECT_EQ(strip[35], 2123);
    const int wilds[12] = {19, 19, 19, 15, 25, 35, 17, 35, 17, 1, 33, 1};
    // The terms stand in screen order and add up to 2339. Stops 15, 25 and 35 show 2122, 2122 and
    // 2123, which is the fixed 300 and not the product 12.
    EXPECT_EQ(ZXKXMultipliersRules::payScreens(strip, wilds), 2000 + 300 + 27 + 12);
    // The same stops on all four screens pay four times one screen.
    const int same[12] = {7, 15, 15, 7, 15, 15, 7, 15, 15, 7, 15, 15};
    EXPECT_EQ(ZXKXMultipliersRules::payScreens(strip, same), 400);
}

}  // namespace
