#include <gtest/gtest.h>

#include "host/Autoplay.h"
#include "host/ReelViewSpin.h"

namespace {

using host::Autoplay;

TEST(ReelViewSpin, ALineNamesTheSpinsFeature) {
    Autoplay::Spin spin;
    spin.number = 7;
    spin.stops = {3, 11, 27};
    spin.codes = {2140, 2104, 2104};
    spin.bet = 100;
    spin.win = 1800;
    spin.chips = 5000;
    spin.feature = "wheel x6";
    EXPECT_EQ(Autoplay::spinText(spin),
              "spin 7: stops 3 11 27, line 2140 2104 2104, bet 100, win 1800, chips 5000, "
              "wheel x6");
    EXPECT_TRUE(host::ReelViewSpin::handles(2026));
    EXPECT_TRUE(host::ReelViewSpin::handles(2027));
    EXPECT_FALSE(host::ReelViewSpin::handles(2028));
    EXPECT_FALSE(host::ReelViewSpin::handles(2007));
}

}  // namespace
