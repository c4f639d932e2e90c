/*
 * Checks the return figures of the two machines 2026 and 2027 by reaching them in independent
 * ways. The stop law is compared with hand-counted fractions, and the exact return with a seeded
 * run through the rules and with a run through the machine's scene. A further test pins how the
 * false-win setting shifts the chances and the return.
 */
#include "tools/rtp/ReelViewReturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "machines/reel_view/ReelViewMachineModel.h"
#include "tools/rtp/ReturnCalculator.h"
#include "tools/rtp/SceneReturn.h"

namespace {

const ReelViewMachineModel& model(int code) {
    const ReelViewMachineModel* machine = ReelViewMachineModel::find(code);
    EXPECT_NE(machine, nullptr);
    return *machine;
}

TEST(ReelViewReturnTest, TheStopLawCountsTheWordsOfEachStop) {
    // T = 3: 2^32 mod 3 = 1, so r = 0 (stop 0) has one word more than r = 1 and r = 2.
    static const int32_t tables[5][36] = {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}};
    // A copy, so that swapping in the small table leaves the catalogue's machine as it was for the
    // other tests.
    ReelViewMachineModel machine = model(2026);
    machine.weights = tables;
    const std::vector<long double> law = machine.stopLaw(0);
    // 2^32 = 3 x 1431655765 + 1. Stop 1 has weight 2 and so takes two residues; stop 2 has weight
    // 0 and is never drawn. Dividing by a power of two is exact here, which allows EXPECT_EQ.
    const long double words = 4294967296.0L, each = 1431655765.0L;
    EXPECT_EQ(law[0], (each + 1) / words);
    EXPECT_EQ(law[1], 2 * each / words);
    EXPECT_EQ(law[2], 0);
    for (int code : {2026, 2027}) {
        for (int level = 0; level < 5; ++level) {
            const std::vector<long double> full = model(code).stopLaw(level);
            // The 0.0L start makes accumulate add in long double; a plain 0.0 would round each
            // partial sum to double.
            EXPECT_NEAR(static_cast<double>(std::accumulate(full.begin(), full.end(), 0.0L)), 1,
                        1e-15);
        }
    }
}

// The exact figures and a run through the same rules agree within the run's 99 % interval,
// with and without the false win, per machine and level.
TEST(ReelViewReturnTest, ExactAndSimulatedReturnsAgree) {
    for (int code : {2026, 2027}) {
        for (int level = 0; level < 5; ++level) {
            for (int64_t falseWin : {0, 15}) {
                SCOPED_TRACE(std::to_string(code) + " level " + std::to_string(level) +
                             " false win " + std::to_string(falseWin));
                const auto exact = rtp::ReelViewReturn::exact(model(code), level, falseWin);
                // The seed depends only on the level, so a run repeats exactly and a failure can
                // be reproduced.
                const auto run = rtp::ReelViewReturn::simulate(
                    model(code), level, 60000, static_cast<uint32_t>(level + 5), falseWin);
                EXPECT_LE(std::fabs(run.rtp - exact.rtp), run.halfWidth99)
                    << run.rtp << " against " << exact.rtp;
            }
        }
    }
}

TEST(ReelViewReturnTest, TheFalseWinMovesBothMachines) {
    const auto magic = rtp::ReelViewReturn::exact(model(2026), 0, 0);
    const auto magicNear = rtp::ReelViewReturn::exact(model(2026), 0, 15);
    EXPECT_LT(magicNear.rtp, magic.rtp);
    // Odds of 15 take away one trigger in fifteen, leaving 14/15 of the chance.
    EXPECT_NEAR(magicNear.triggerChance, magic.triggerChance * (1 - 1.0 / 15), 1e-6);
    const auto xtreme = rtp::ReelViewReturn::exact(model(2027), 0, 0);
    const auto xtremeNear = rtp::ReelViewReturn::exact(model(2027), 0, 15);
    // On 2027 the jackpot chance drops by the same fifteenth, yet the return stays equal, so this
    // figure does not reflect the jackpot change.
    EXPECT_DOUBLE_EQ(xtremeNear.rtp, xtreme.rtp);
    EXPECT_NEAR(xtremeNear.jackpotChance, xtreme.jackpotChance * (1 - 1.0 / 15), 1e-9);
    EXPECT_GT(xtreme.jackpotChance, 0);
    EXPECT_GT(magic.freeSpinsPerTrigger, 3 * 209.0 / 74);
}

TEST(ReelViewReturnTest, TheScenesAgreeWithTheExactReturn) {
    for (int code : {2026, 2027}) {
        SCOPED_TRACE(code);
        const double exact = rtp::ReelViewReturn::exact(model(code), 0, 0).rtp;
        rtp::ReturnCalculator::Simulated scene;
        ASSERT_TRUE(rtp::SceneReturn::play(code, 0, 500, 23, scene));
        // A run whose spins all paid alike has no spread, and its zero-width interval would say
        // nothing about the agreement tested next.
        EXPECT_GT(scene.halfWidth99, 0);
        EXPECT_LE(std::fabs(scene.rtp - exact), scene.halfWidth99)
            << scene.rtp << " against " << exact;
    }
}

}  // namespace
