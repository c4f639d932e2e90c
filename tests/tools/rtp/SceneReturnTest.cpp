#include "tools/rtp/SceneReturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "machines/classic_plain/PlainMachineModel.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

struct SceneRow {
    int code;
    int level;
    int64_t spins;
    uint32_t seed;
};

void PrintTo(const SceneRow& row, std::ostream* out) {
    *out << row.code << " level " << row.level << ", " << row.spins << " spins from seed "
         << row.seed;
}

// The machine scenes return what their rules return: a run through each scene lies within
// its 99 % interval of the exact figure. One case a machine, so that they run side by side;
// 2003's four screens a spin take two cases of half the spins, each still with more screens
// played than a case of the others.
class SceneReturnTest : public testing::TestWithParam<SceneRow> {};

TEST_P(SceneReturnTest, EachSceneAgreesWithTheExactReturn) {
    const SceneRow row = GetParam();
    const PlainMachineModel* model = PlainMachineModel::find(row.code);
    ASSERT_NE(model, nullptr);
    const double exact = rtp::ReturnCalculator::exact(*model, row.level).rtp;
    rtp::ReturnCalculator::Simulated scene;
    ASSERT_TRUE(rtp::SceneReturn::play(row.code, row.level, row.spins, row.seed, scene));
    EXPECT_EQ(scene.spins, row.spins);
    EXPECT_GT(scene.halfWidth99, 0);
    EXPECT_LE(std::fabs(scene.rtp - exact), scene.halfWidth99) << scene.rtp << " against " << exact;
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, SceneReturnTest,
                         testing::Values(SceneRow{2001, 1, 1000, 17}, SceneRow{2003, 3, 500, 17},
                                         SceneRow{2003, 3, 500, 18}, SceneRow{2007, 0, 1000, 17},
                                         SceneRow{2008, 3, 1000, 17}, SceneRow{2011, 1, 1000, 17},
                                         SceneRow{2020, 0, 1000, 17}, SceneRow{2021, 1, 1000, 17},
                                         SceneRow{2024, 2, 1000, 17}, SceneRow{2025, 0, 1000, 17}),
                         [](const testing::TestParamInfo<SceneRow>& info) {
                             return std::to_string(info.param.code) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

TEST(SceneReturnPlay, AMachineWithoutAScenePlaysNothing) {
    rtp::ReturnCalculator::Simulated scene;
    EXPECT_FALSE(rtp::SceneReturn::play(2029, 0, 10, 1, scene));  // no machine has the code
    EXPECT_FALSE(rtp::SceneReturn::play(2007, 5, 10, 1, scene));
}

}  // namespace
