#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "bonus/GrandWheelRules.h"
#include "tools/rtp/BonusGameReturn.h"

namespace {

using rtp::BonusGameReturn;

std::vector<BonusGameReturn::Mode> allModes() {
    return BonusGameReturn::catalogue();
}

// Each game and mode: --exact lies within the 99 % interval of a run through its own draw
// code, and each index's share within four standard errors (fifteen of them a pick, so a 99 %
// bound would miss one now and then). A box game runs ten times fewer plays: a whole game
// takes about twenty draws and its offers.
class BonusReturn : public ::testing::TestWithParam<size_t> {};

TEST_P(BonusReturn, ExactAgreesWithPlays) {
    const BonusGameReturn::Mode mode = allModes()[GetParam()];
    SCOPED_TRACE(mode.title);
    const long long plays = mode.game == "box" ? 100000 : 1000000;
    const BonusGameReturn::Exact exact = BonusGameReturn::exact(mode);
    const BonusGameReturn::Simulated run =
        BonusGameReturn::simulate(mode, plays, 24 + uint32_t(GetParam()));
    EXPECT_LE(std::fabs(run.mean - exact.mean), run.halfWidth99)
        << run.mean << " against " << exact.mean;
    EXPECT_GE(run.low, exact.low);
    EXPECT_LE(run.high, exact.high);
    for (size_t p = 0; p < exact.shares.size(); ++p) {
        EXPECT_NEAR(std::accumulate(exact.shares[p].begin(), exact.shares[p].end(), 0.0), 1.0,
                    1e-12);
        for (size_t i = 0; i < exact.shares[p].size(); ++i) {
            const double share = exact.shares[p][i];
            const double width = 4 * std::sqrt(share * (1 - share) / double(plays));
            EXPECT_LE(std::fabs(run.shares[p][i] - share), width + 1e-12) << "index " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGameAndMode, BonusReturn,
                         ::testing::Range(size_t(0), allModes().size()));

TEST(BonusReturnExact, TheDrawsOfEachResidueFollowTheAtLeastPick) {
    BonusGameReturn::Settings settings;
    settings.game = "grand";
    settings.tier = 0;
    BonusGameReturn::Mode mode;
    ASSERT_TRUE(BonusGameReturn::find(settings, mode));
    const BonusGameReturn::Exact exact = BonusGameReturn::exact(mode);
    // 2^31 = 140 x 15,339,168 + 128: residues below 128 take one draw more.
    const double each = 15339168.0 / 2147483648.0;
    const double more = 15339169.0 / 2147483648.0;
    EXPECT_DOUBLE_EQ(exact.shares[0][14], each) << "residue 139 alone";
    EXPECT_DOUBLE_EQ(exact.shares[0][0], 26 * more) << "residues 0-25";
    EXPECT_EQ(exact.low, 300);
    EXPECT_EQ(exact.high, 10000);

    // A last weight of 1 never pays: the paid wheel's 2,000,000 is out of its range.
    settings.paid = true;
    ASSERT_TRUE(BonusGameReturn::find(settings, mode));
    const BonusGameReturn::Exact paid = BonusGameReturn::exact(mode);
    EXPECT_EQ(paid.shares[0][14], 0.0);
    EXPECT_EQ(paid.high, 1000000);
}

TEST(BonusReturnExact, UnknownGamesAndModesAreRefused) {
    BonusGameReturn::Mode mode;
    BonusGameReturn::Settings settings;
    for (const char* game : {"", "wheel", "grand"}) {
        settings.game = game;
        EXPECT_FALSE(BonusGameReturn::find(settings, mode)) << game << " without a tier";
    }
    settings.game = "box";
    settings.dealAt = 4;
    EXPECT_FALSE(BonusGameReturn::find(settings, mode));
    settings.dealAt = 2;
    ASSERT_TRUE(BonusGameReturn::find(settings, mode));
    EXPECT_FALSE(mode.hasExact) << "a DEAL is only played";
}

}  // namespace
