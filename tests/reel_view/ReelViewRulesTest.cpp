/*
 * Checks the plain functions of ReelViewRules on hand-worked numbers, without a machine, a scene
 * or a clock. The cases follow the arithmetic of a spin: weights give a stop, the stop gives the
 * window rows, a code gives an image name, and lists from the server are checked before use. Draws
 * are passed in as arguments, so the results are fixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/reel_view/ReelViewRules.h"

namespace {

TEST(ReelViewRules, ADrawEqualToARunningSumPicksTheNextStop) {
    const int32_t weights[] = {3, 0, 2, 5};
    struct Case {
        uint32_t r;
        int stop;
    };
    // Running sums 3, 3, 5, 10: strictly greater, so 3 skips the empty stop 1 and lands on 2.
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{9, 3}}) {
        EXPECT_EQ(ReelViewRules::pickStop(weights, 4, c.r), c.stop) << c.r;
    }
    // 10 is the total, so no running sum exceeds it and the result is the count 4, one past the
    // last stop; a usable draw lies below the total.
    EXPECT_EQ(ReelViewRules::pickStop(weights, 4, 10), 4);
    EXPECT_EQ(ReelViewRules::pickStop(std::vector<int>{}, 0), 0);
}

TEST(ReelViewRules, WindowsWrapAtBothEndsOfTheStrip) {
    const int n = 36;
    struct Case {
        // above is the number of rows over the drawn stop: stop 0 with above 1 puts row 0 at -1,
        // which wraps to 35.
        int stop, above, rows;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, 1, 3, {35, 0, 1}},        {35, 1, 3, {34, 35, 0}},        {1, 2, 5, {35, 0, 1, 2, 3}},
        {0, 2, 5, {34, 35, 0, 1, 2}}, {35, 2, 5, {33, 34, 35, 0, 1}}, {17, 1, 3, {16, 17, 18}},
    };
    for (const Case& c : cases) {
        std::vector<int> shown;
        for (int k = 0; k < c.rows; ++k)
            shown.push_back(ReelViewRules::windowStop(c.stop, k, c.above, n));
        EXPECT_EQ(shown, c.shown) << c.stop << " " << c.rows;
    }
}

TEST(ReelViewRules, ImageNamesFollowTheTable) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{2121, "x.png"},
                          {2122, "2x.png"},
                          {2133, "50x.png"},
                          {2136, "243.png"},
                          {2137, "253.png"},
                          {2139, "spin_multiplier_bg.png"},
                          {2140, "win_multiplier_bg.png"},
                          {2145, "Major.png"},
                          {2146, "Mini.png"},
                          {2147, "Minor.png"},
                          {2148, "qmt_empty.png"},
                          {-3, "qmt_empty.png"},
                          {2104, "4.png"},
                          {2141, "41.png"},
                          {2138, "38.png"},
                          {2144, "44.png"}};
    char buffer[48];
    for (const Case& c : cases)
        EXPECT_STREQ(ReelViewRules::imageName(c.code, 0, buffer, sizeof buffer), c.name) << c.code;
}

TEST(ReelViewRules, TheCoinSymbolsTake253InFiftyOf8487Draws) {
    char buffer[48];
    for (int code : {2134, 2135}) {
        int rare = 0;
        // Walking through one full round of draws makes the count exact instead of a matter of
        // chance.
        for (uint32_t draw = 0; draw < 8487; ++draw) {
            rare += std::string(ReelViewRules::imageName(code, draw, buffer, sizeof buffer)) ==
                    "253.png";
        }
        EXPECT_EQ(rare, 50);
        // A draw may exceed the round: 8537 is 50 past it and still gives the ordinary image.
        EXPECT_STREQ(ReelViewRules::imageName(code, 8487 + 50, buffer, sizeof buffer), "243.png");
    }
}

TEST(ReelViewRules, TablesAndStripsFromTheServerAreChecked) {
    EXPECT_TRUE(ReelViewRules::soundTable(std::vector<int>(36, 1)));
    EXPECT_FALSE(ReelViewRules::soundTable(std::vector<int>(36, 0)));
    std::vector<int> negative(36, 5);
    negative[3] = -1;
    EXPECT_FALSE(ReelViewRules::soundTable(negative));
    std::vector<int> overflow(36, 0);
    // Each weight fits an int, but their sum of 6000000000 exceeds even 32 unsigned bits.
    overflow[0] = overflow[1] = overflow[2] = 2000000000;
    EXPECT_FALSE(ReelViewRules::soundTable(overflow));
    std::vector<int> single(36, 0);
    // The total is not zero here, yet a lone weight of 1 is refused too.
    single[7] = 1;
    EXPECT_FALSE(ReelViewRules::soundTable(single));

    const int own[] = {2104, 2148};
    EXPECT_TRUE(ReelViewRules::acceptStrip(std::vector<int>(36, 2104), own, 2));
    EXPECT_FALSE(ReelViewRules::acceptStrip(std::vector<int>(35, 2104), own, 2));
    EXPECT_FALSE(ReelViewRules::acceptStrip(std::vector<int>(40, 2104), own, 2));
    std::vector<int> foreign(36, 2148);
    // One code outside the machine's own list is enough to refuse a strip of the right length.
    foreign[9] = 2116;
    EXPECT_FALSE(ReelViewRules::acceptStrip(foreign, own, 2));
}

TEST(ReelViewRules, ADrawOnATotalOfZeroStaysOnStopZero) {
    const int32_t zeros[36] = {};
    EXPECT_EQ(ReelViewRules::total(zeros, 36), 0u);
    // With all weights zero no running sum exceeds a draw, so a plain search would end one past
    // the strip; a total of zero has to give stop 0 instead.
    EXPECT_EQ(ReelViewRules::drawStop(123456789u, zeros, 36, 0), 0);
}

}  // namespace
