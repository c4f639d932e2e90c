#include "tools/rtp/ReturnCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "machines/classic_plain/PlainMachineModel.h"

namespace {

using rtp::ReturnCalculator;

TEST(ReturnCalculator, AnEvenModuloLeavesTheStopLawAsTheWeightsSay) {
    // Total 8 divides 2^31: r is uniform; stop 0 takes r = 0, 1, the others three each.
    const int32_t weights[3] = {1, 3, 4};
    const std::vector<long double> law = ReturnCalculator::stationaryStopLaw(weights, 3);
    EXPECT_DOUBLE_EQ(double(law[0]), 2.0 / 8);
    EXPECT_DOUBLE_EQ(double(law[1]), 3.0 / 8);
    EXPECT_DOUBLE_EQ(double(law[2]), 3.0 / 8);
}

TEST(ReturnCalculator, TheStopLawIsTheRedrawChainsStationaryLaw) {
    // Total 3: r = 0 and 1 have one value of U more than r = 2. The chain moves from x to
    // y != x with chance q(y) / (1 - q(x)); iterate it to its fixed point.
    const long double words = 2147483648.0L;
    const long double k = std::floor(words / 3);
    const long double q[3] = {(k + 1) / words, (k + 1) / words, k / words};
    long double pi[3] = {q[0], q[1], q[2]};
    for (int step = 0; step < 200; ++step) {
        long double next[3] = {0, 0, 0};
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                if (y != x) next[y] += pi[x] * q[y] / (1 - q[x]);
            }
        }
        std::copy(next, next + 3, pi);
    }
    // Weights {1, 1, 1}: stop 0 takes r = 0 and 1, stop 1 r = 2, stop 2 nothing.
    const int32_t weights[3] = {1, 1, 1};
    const std::vector<long double> law = ReturnCalculator::stationaryStopLaw(weights, 3);
    EXPECT_NEAR(double(law[0] - (pi[0] + pi[1])), 0, 1e-17);
    EXPECT_NEAR(double(law[1] - pi[2]), 0, 1e-17);
    EXPECT_EQ(law[2], 0);
    // Not the law of one draw: the redraw shifts it by far more than the tolerance.
    EXPECT_GT(std::fabs(double(law[1] - q[2])), 1e-11);
}

TEST(ReturnCalculator, ReportsTheLargestPayAndHitRate) {
    const PlainMachineModel* diamond = PlainMachineModel::find(2007);
    ASSERT_NE(diamond, nullptr);
    const ReturnCalculator::Exact level0 = ReturnCalculator::exact(*diamond, 0);
    // Stop 35, the only wild drawn at level 0 beside stops 1, 13 and 27, still lines up three.
    EXPECT_EQ(level0.largestPay, 1200);
    EXPECT_GT(level0.hitRate, 0.1);
    EXPECT_LT(level0.hitRate, 0.3);
    EXPECT_NEAR(level0.rtp, 0.875149, 5e-7);
}

// For every machine and level, a million spins through the machine's draw and pay code land
// within the 99 % interval of the exact return. The seeds are fixed, so the run is the same
// every time (with 45 comparisons at 99 %, some seed sets miss one by chance; under these a
// miss means a fault). The levels run side by side to keep the sanitized build quick.
class SimulationMatchesExact : public testing::TestWithParam<int> {};

TEST_P(SimulationMatchesExact, AtEveryLevel) {
    const PlainMachineModel* machine = PlainMachineModel::find(GetParam());
    ASSERT_NE(machine, nullptr);
    ReturnCalculator::Exact exact[5];
    ReturnCalculator::Simulated played[5];
    std::vector<std::thread> runs;
    for (int level = 0; level < 5; ++level) {
        runs.emplace_back([&, level] {
            exact[level] = ReturnCalculator::exact(*machine, level);
            played[level] = ReturnCalculator::simulate(*machine, level, 1000000,
                                                       uint32_t(machine->code + 1000 * level));
        });
    }
    for (std::thread& run : runs) run.join();
    for (int level = 0; level < 5; ++level) {
        EXPECT_NEAR(played[level].rtp, exact[level].rtp, played[level].halfWidth99)
            << "level " << level;
        EXPECT_NEAR(played[level].hitRate, exact[level].hitRate, 0.002) << "level " << level;
        EXPECT_LE(played[level].largestPay, exact[level].largestPay * machine->screens);
    }
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, SimulationMatchesExact,
                         testing::Values(2001, 2003, 2007, 2008, 2011, 2020, 2021, 2024, 2025));

}  // namespace
