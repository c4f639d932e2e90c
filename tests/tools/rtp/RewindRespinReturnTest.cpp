#include "tools/rtp/RewindRespinReturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "machines/classic_hold/RewindRules.h"
#include "machines/classic_hold/ZXKRespinRules.h"
#include "tools/rtp/ReturnCalculator.h"
#include "tools/rtp/SceneReturn.h"

namespace {

using rtp::ReturnCalculator;
using rtp::RewindRespinReturn;

bool refusesOdd(int code, int) {
    return code % 2 == 0;
}

TEST(RewindRespinReturn, WithoutARuleTheStopLawIsTheFramesOne) {
    const int32_t* w = ZXKRespinRules::kWeights[0];
    const std::vector<long double> plain = ReturnCalculator::stationaryStopLaw(w, 45);
    const std::vector<long double> ruled =
        RewindRespinReturn::ruledStopLaw(w, 45, ZXKRespinRules::kStrip, 0, nullptr);
    for (int stop = 0; stop < 45; ++stop) EXPECT_NEAR(double(plain[stop] - ruled[stop]), 0, 1e-15);
}

TEST(RewindRespinReturn, TheRuledLawIsTheRedrawChainsStationaryLaw) {
    // Total 3 (r = 0, 1 one value of U more than r = 2), one stop a value; stop 1 refused.
    // Iterate the chain of accepted values: from x, draw y != x until y is accepted.
    const int32_t weights[3] = {0, 1, 2};
    const int32_t strip[3] = {2, 1, 2};
    const long double words = 2147483648.0L;
    const long double k = std::floor(words / 3);
    const long double q[3] = {(k + 1) / words, (k + 1) / words, k / words};
    // From a refused 1 the next value is 0 or 2 in proportion to q.
    const long double fromOne[3] = {q[0] / (1 - q[1]), 0, q[2] / (1 - q[1])};
    long double pi[3] = {0.5L, 0, 0.5L};
    for (int round = 0; round < 200; ++round) {
        long double next[3] = {0, 0, 0};
        for (int x : {0, 2}) {
            for (int y = 0; y < 3; ++y) {
                if (y == x) continue;
                const long double p = pi[x] * q[y] / (1 - q[x]);
                if (y == 1) {
                    for (int z : {0, 2}) next[z] += p * fromOne[z];
                } else {
                    next[y] += p;
                }
            }
        }
        std::copy(next, next + 3, pi);
    }
    const std::vector<long double> law =
        RewindRespinReturn::ruledStopLaw(weights, 3, strip, 0, refusesOdd);
    EXPECT_NEAR(double(law[0] - pi[0]), 0, 1e-15);
    EXPECT_EQ(law[1], 0);
    EXPECT_NEAR(double(law[2] - pi[2]), 0, 1e-15);
}

TEST(RewindRespinReturn, TheRewindPaysAWinOneAndAQuarterTimesMoreOnAverage) {
    const RewindRespinReturn::Machine* rewind = RewindRespinReturn::find(2002);
    ASSERT_NE(rewind, nullptr);
    const RewindRespinReturn::Exact e = RewindRespinReturn::exact(*rewind, 0);
    // Excitement pairs keep some wins out, so less than the full 18 % on top.
    EXPECT_GT(e.feature, 0);
    EXPECT_LT(e.feature, e.base * (RewindRules::paidTimes(12) - 1));
    EXPECT_NEAR(e.rtp, e.base + e.feature, 1e-12);
}

// Per machine and level the exact figure lies in the interval of a seeded run, without and
// with the server's false win (which none of these machines' near misses turn into pay). At
// this size the rare large wins skew the mean, so the 99.9 % width is taken for a hundred
// checks; the long runs of the tool meet the 99 % one.
TEST(RewindRespinReturn, ExactAndSimulatedAgreeOnEveryMachineAndLevel) {
    const double kWider = 3.2905 / 2.5758;
    for (const RewindRespinReturn::Machine& machine : RewindRespinReturn::catalogue()) {
        for (int level = 0; level < 5; ++level) {
            for (int64_t falseWin : {0, 15}) {
                const RewindRespinReturn::Exact e =
                    RewindRespinReturn::exact(machine, level, falseWin);
                const RewindRespinReturn::Simulated s = RewindRespinReturn::simulate(
                    machine, level, 100000, uint32_t(level + 31), falseWin);
                EXPECT_NEAR(s.rtp, e.rtp, s.halfWidth99 * kWider)
                    << machine.code << " level " << level << " false win " << falseWin;
                if (falseWin) {
                    EXPECT_NEAR(e.rtp, RewindRespinReturn::exact(machine, level).rtp, 1e-12)
                        << machine.code;
                }
            }
        }
    }
}

// A shorter run through each machine's scene, rounds and all, agrees with the exact figure.
class RewindRespinScene : public ::testing::TestWithParam<int> {};

TEST_P(RewindRespinScene, ASceneRunAgreesWithTheExactReturn) {
    const double kWider = 3.2905 / 2.5758;
    const RewindRespinReturn::Machine* machine = RewindRespinReturn::find(GetParam());
    ASSERT_NE(machine, nullptr);
    ReturnCalculator::Simulated scene;
    ASSERT_TRUE(rtp::SceneReturn::play(machine->code, 2, 300, 5, scene));
    const double exact = RewindRespinReturn::exact(*machine, 2).rtp;
    EXPECT_LE(std::fabs(scene.rtp - exact), scene.halfWidth99 * kWider)
        << scene.rtp << " against " << exact;
}

INSTANTIATE_TEST_SUITE_P(Machines, RewindRespinScene,
                         ::testing::Values(2002, 2010, 2013, 2015, 2016));

}  // namespace
