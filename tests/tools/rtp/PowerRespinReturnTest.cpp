#include "tools/rtp/PowerRespinReturn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "machines/reel_view/ReelViewMachineModel.h"
#include "tools/rtp/ReturnCalculator.h"
#include "tools/rtp/SceneReturn.h"

namespace {

const ReelViewMachineModel& power() {
    const ReelViewMachineModel* machine = ReelViewMachineModel::find(2028);
    EXPECT_NE(machine, nullptr);
    return *machine;
}

TEST(PowerRespinReturnTest, TheAwardLawIsTheAtLeastRuleOn31Bits) {
    long double law[7];
    rtp::PowerRespinReturn::awardLaw(law);
    long double sum = 0;
    for (long double p : law) sum += p;
    EXPECT_NEAR(static_cast<double>(sum), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(law[0]), 101.0 / 220, 1e-7);
    EXPECT_NEAR(static_cast<double>(law[6]), 1.0 / 220, 1e-7);
}

// The exact figures and a run through the same rules agree within the run's 99 % interval,
// per level, with and without the false win, at two tier fractions.
TEST(PowerRespinReturnTest, ExactAndSimulatedReturnsAgree) {
    for (int level = 0; level < 5; ++level) {
        for (int64_t falseWin : {0, 15}) {
            const double tiers = level == 2 ? 0.5 : 0.9;
            SCOPED_TRACE("level " + std::to_string(level) + " false win " +
                         std::to_string(falseWin));
            const auto exact = rtp::PowerRespinReturn::exact(power(), level, falseWin, tiers);
            const auto run = rtp::PowerRespinReturn::simulate(
                power(), level, 40000, static_cast<uint32_t>(level + 11), falseWin, tiers);
            EXPECT_LE(std::fabs(run.rtp - exact.rtp), run.halfWidth99)
                << run.rtp << " against " << exact.rtp;
            EXPECT_NEAR(run.roundChance, exact.roundChance, 5 * std::sqrt(exact.roundChance / 40000));
        }
    }
}

TEST(PowerRespinReturnTest, ThePartsAddUpAndMoveWithTheirSettings) {
    const auto base = rtp::PowerRespinReturn::exact(power(), 0, 0, 0.9);
    EXPECT_NEAR(base.rtp, base.lines + base.roundChance * base.roundValue, 1e-9);
    EXPECT_GT(base.freeSpins, 0);
    EXPECT_LT(base.freeSpins, base.roundChance * base.roundValue);
    // The near miss takes only rounds whose lines forecast nothing.
    const auto near = rtp::PowerRespinReturn::exact(power(), 0, 15, 0.9);
    EXPECT_LT(near.roundChance, base.roundChance);
    EXPECT_GT(near.roundChance, base.roundChance * (1 - 1.0 / 15) - 1e-12);
    EXPECT_DOUBLE_EQ(near.lines, base.lines);
    // Tiers at their final values pay more.
    EXPECT_GT(rtp::PowerRespinReturn::exact(power(), 0, 0, 1.0).roundValue, base.roundValue);
}

// A short run through the scene against the exact return at the tiers' fraction it paid. A
// round is rare and large, so the bound is the 99 % interval of the spin's own spread (taken
// from a long run of the rules), not the short run's sample spread, which a run without a
// round understates.
TEST(PowerRespinReturnTest, TheSceneAgreesWithTheExactReturnAtItsTierFraction) {
    constexpr int64_t kSceneSpins = 60;
    rtp::ReturnCalculator::Simulated scene;
    ASSERT_TRUE(rtp::SceneReturn::play(2028, 4, kSceneSpins, 37, scene));
    const double tiers = scene.tierFraction >= 0 ? scene.tierFraction : 0.9;
    const double exact = rtp::PowerRespinReturn::exact(power(), 4, 0, tiers).rtp;
    constexpr int64_t kLongRun = 100000;
    const auto spread = rtp::PowerRespinReturn::simulate(power(), 4, kLongRun, 3, 0, tiers);
    const double bound = spread.halfWidth99 * std::sqrt(double(kLongRun) / kSceneSpins);
    EXPECT_LE(std::fabs(scene.rtp - exact), bound) << scene.rtp << " against " << exact;
    EXPECT_GT(scene.rtp, 0);
}

}  // namespace
