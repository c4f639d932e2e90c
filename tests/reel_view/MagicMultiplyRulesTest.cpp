/*
 * Checks the rules of a three-reel machine as plain functions on symbol codes and random numbers:
 * line pay, wheel odds, the excitement of a pair, and near-miss stops. In these rules 2140 brings
 * a wheel value that multiplies the pay, and 2148 is the blank. The near-miss test feeds its stops
 * back into the pay and free-spin rules to show that they lose.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "machines/reel_view/ZXKMagicMultiplyRules.h"

namespace {

using Rules = ZXKMagicMultiplyRules;

TEST(MagicMultiplyRules, PaysTheLineWithItsMultipliers) {
    struct Case {
        std::vector<int> codes;
        std::vector<int> wheels;
        int64_t multiple;
    };
    const Case cases[] = {
        {{2140, 2104, 2104}, {6, 0, 0}, 108},
        {{2140, 2140, 2140}, {2, 4, 5}, 800},
        {{2140, 2148, 2148}, {3, 0, 0}, 3},
        {{2140, 2104, 2105}, {3, 0, 0}, 3},
        {{2104, 2140, 2140}, {0, 2, 3}, 108},
        {{2105, 2140, 2140}, {0, 2, 3}, 24},
        {{2148, 2140, 2140}, {0, 2, 3}, 12},
        {{2106, 2140, 2107}, {0, 5, 0}, 10},
        {{2107, 2107, 2140}, {0, 0, 4}, 48},
        {{2104, 2104, 2104}, {0, 0, 0}, 18},
        {{2107, 2107, 2107}, {0, 0, 0}, 12},
        {{2106, 2106, 2106}, {0, 0, 0}, 6},
        {{2105, 2105, 2105}, {0, 0, 0}, 4},
        {{2105, 2106, 2107}, {0, 0, 0}, 2},
        {{2104, 2105, 2106}, {0, 0, 0}, 0},
        {{2139, 2139, 2139}, {0, 0, 0}, 0},
        {{2148, 2104, 2104}, {0, 0, 0}, 0},
        // The forecast, before the wheels turn, sees nothing on a line that needs one.
        {{2140, 2104, 2104}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::pay(c.codes.data(), c.wheels.data()).multiple, c.multiple)
            << c.codes[0] << " " << c.codes[1] << " " << c.codes[2];
    }
    const int line[] = {2140, 2104, 2104}, wheels[] = {6, 0, 0};
    // marks holds one bit per reel: 7 marks all three, and 1 marks just the first, where the lone
    // 2140 stands.
    EXPECT_EQ(Rules::pay(line, wheels).marks, 7u);
    const int alone[] = {2140, 2104, 2105};
    EXPECT_EQ(Rules::pay(alone, wheels).marks, 1u);
}

TEST(MagicMultiplyRules, WheelOddsAndValues) {
    int count[6] = {};
    int64_t sum = 0;
    // The odds add up to 74, so one pass over 0 to 73 counts each segment's weight exactly.
    for (uint32_t r = 0; r < 74; ++r) {
        ++count[Rules::wheelSegment(r)];
        sum += Rules::wheelValue(r);
    }
    const int odds[6] = {17, 15, 18, 1, 20, 3};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(count[s], odds[s]) << s;
    EXPECT_EQ(sum, 209);
    // 124 wraps round to 50. The first three segments take 17 + 15 + 18 = 50 numbers, 0 to 49, so
    // 50 is the single number of segment 3.
    EXPECT_EQ(Rules::wheelSegment(74 + 50), 3);
    EXPECT_EQ(Rules::kWheel[3], 6);
}

TEST(MagicMultiplyRules, ExcitementPairs) {
    EXPECT_EQ(Rules::excitement(2104, 2140), 2);
    EXPECT_EQ(Rules::excitement(2140, 2140), 2);
    EXPECT_EQ(Rules::excitement(2107, 2107), 2);
    EXPECT_EQ(Rules::excitement(2139, 2139), 2);
    EXPECT_EQ(Rules::excitement(2105, 2105), 1);
    EXPECT_EQ(Rules::excitement(2107, 2140), 1);
}

TEST(MagicMultiplyRules, NearMissesShowTwoEqualSymbolsAndABlankAndNeverWin) {
    // The seed is fixed, so the 2000 rounds draw the same numbers on each run.
    std::mt19937 engine(7);
    auto next31 = [&engine] { return static_cast<uint32_t>(engine()) >> 1; };
    // With zero wheels a line that needs a 2140 would pay 0 anyway, so real values are used to
    // make the zero below mean something.
    const int multipliers[3] = {6, 6, 6};
    for (int i = 0; i < 2000; ++i) {
        int stops[3];
        Rules::nearMiss(next31, stops);
        int codes[3], blanks = 0;
        for (int r = 0; r < 3; ++r) {
            codes[r] = Rules::kStrip[stops[r]];
            blanks += codes[r] == 2148;
        }
        // Exactly one blank leaves two symbols, which the indexes below depend on.
        ASSERT_EQ(blanks, 1);
        std::vector<int> symbols;
        for (int code : codes)
            if (code != 2148) symbols.push_back(code);
        ASSERT_EQ(symbols[0], symbols[1]);
        EXPECT_TRUE(symbols[0] == 2104 || symbols[0] == 2107 || symbols[0] == 2139);
        EXPECT_EQ(Rules::pay(codes, multipliers).multiple, 0);
        // Tested apart from the pay, because a pay of 0 doesn't rule out a trigger by itself.
        EXPECT_FALSE(Rules::freeSpinTrigger(codes));
    }
}

}  // namespace
