#include "store/StorePageRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace storepages;

TEST(WeekendCountdown, ReadsTheHoursLeftToTheEndOfMonday) {
    struct Case {
        int weekday, hour, minute, second;
        const char* text;
    };
    const Case cases[] = {
        {5, 0, 0, 0, "95:59:59"},     // Friday midnight
        {5, 17, 59, 59, "78:00:00"},  // the last second before the sale's own start
        {5, 18, 0, 0, "77:59:59"},   {6, 12, 30, 15, "59:29:44"},
        {0, 0, 0, 0, "47:59:59"},     // Sunday
        {1, 14, 0, 0, "09:59:59"},    // one digit of hours gets its zero
        {1, 23, 59, 59, "00:00:00"},  // Monday's end
        {1, 23, 54, 54, "00:05:05"},  // minutes and seconds below 10
        {2, 3, 10, 20, "77:49:39"},   // Tuesday to Thursday stay on 77
        {3, 23, 59, 59, "77:00:00"}, {4, 0, 0, 0, "77:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekendCountdownText(c.weekday, c.hour, c.minute, c.second), c.text)
            << c.weekday << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(PiggyTier, LeadingWholeNumberPicksTheProduct) {
    struct Case {
        const char* tier;
        int product;
    };
    const Case cases[] = {
        {"0.99", 101},
        {"1.99", 102},
        {"4.99", 103},
        {"9.99", 104},
        {"19.99", 105},
        {"49.99", 106},
        {"99.99", 107},
        {"99", 107},
        // No product: the break button stays off rather than buying a wrong pack.
        {"2.99", 0},
        {"", 0},
        {"abc", 0},
        {"-4.99", 0},
        {"199.99", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(piggyProductForTier(c.tier), c.product) << c.tier;
}

namespace {

// Values shown: the first, then one per tick until the count stops.
std::vector<uint64_t> run(PiggyCountUp& count) {
    std::vector<uint64_t> shown{count.shown()};
    while (count.tick()) shown.push_back(count.shown());
    shown.push_back(count.shown());
    return shown;
}

}  // namespace

TEST(PiggyCountUp, OneThousandStepsByAnOddTenth) {
    PiggyCountUp board("1000");
    EXPECT_EQ(board.step(), 101u);
    std::vector<uint64_t> shown = run(board);
    ASSERT_EQ(shown.size(), 10u);  // 101 first, then nine ticks
    EXPECT_EQ(shown[1], 202u);
    EXPECT_EQ(shown[8], 909u);
    EXPECT_EQ(shown[9], 1000u);

    board.restartFromZero();
    EXPECT_EQ(board.shown(), 0u);
    shown = run(board);
    ASSERT_EQ(shown.size(), 11u);  // 0, then ten ticks
    EXPECT_EQ(shown[1], 101u);
    EXPECT_EQ(shown[10], 1000u);
}

TEST(PiggyCountUp, NineHundredNinetyFiveEndsOnTheTotal) {
    PiggyCountUp count("995");
    EXPECT_EQ(count.step(), 99u);
    count.restartFromZero();
    std::vector<uint64_t> shown = run(count);
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[10], 990u);
    EXPECT_EQ(shown[11], 995u);
}

TEST(PiggyCountUp, NothingSavedShowsOneFirst) {
    for (const char* coins : {"0", "", "junk"}) {
        PiggyCountUp board(coins);
        EXPECT_EQ(board.total(), 0u) << coins;
        EXPECT_EQ(board.step(), 1u) << coins;
        EXPECT_EQ(board.shown(), 1u) << coins;
        EXPECT_FALSE(board.tick());
        EXPECT_EQ(board.shown(), 0u);
    }
}
