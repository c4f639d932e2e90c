#include <gtest/gtest.h>

#include <string>

#include "host/Autoplay.h"

namespace {

using host::Autoplay;

TEST(Autoplay, ASpinIsOneLineOfStopsLineBetWinAndChips) {
    struct Case {
        Autoplay::Spin spin;
        const char* text;
    };
    const Case cases[] = {
        {{3, {3, 7, 31}, {2107, 2105, 2107}, 500, 1500, 251000, 0, ""},
         "spin 3: stops 3 7 31, line 2107 2105 2107, bet 500, win 1500, chips 251000"},
        // A level-up's coins came with the spin.
        {{4, {0, 25, 11}, {2148, 2106, 2105}, 500, 0, 250600, 100, ""},
         "spin 4: stops 0 25 11, line 2148 2106 2105, bet 500, win 0, chips 250600 "
         "(other credits 100)"},
        // A machine whose reel math is not known here shows its stops alone.
        {{1, {1, 2, 3, 4, 5, 6}, {}, 200, 0, 800, 0, ""},
         "spin 1: stops 1 2 3 4 5 6, bet 200, win 0, chips 800"},
        // A feature round names its steps before the money.
        {{7, {2, 12, 5}, {}, 100, 1000, 9000, 0, "hold, locks 0 1"},
         "spin 7: stops 2 12 5, hold, locks 0 1, bet 100, win 1000, chips 9000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplay::spinText(c.spin), c.text);
}

TEST(Autoplay, TheTotalsGiveTheReturnToPlayerAndTheHitRate) {
    struct Case {
        Autoplay::Totals totals;
        const char* text;
    };
    const Case cases[] = {
        {{50, 9, 25000, 21750, 300},
         "totals: 50 spins, bet 25000, won 21750, return to player 87.00%, hit rate 18.00% (9 "
         "wins), other credits 300"},
        // No spin: nothing is divided by zero.
        {{0, 0, 0, 0, 0},
         "totals: 0 spins, bet 0, won 0, return to player 0.00%, hit rate 0.00% (0 wins), other "
         "credits 0"},
        // Bets and wins past 32 bits.
        {{3, 1, 15000000000, 30000000000, 0},
         "totals: 3 spins, bet 15000000000, won 30000000000, return to player 200.00%, hit rate "
         "33.33% (1 wins), other credits 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplay::totalsText(c.totals), c.text);
}

}  // namespace
