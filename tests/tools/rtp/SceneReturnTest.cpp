#include "tools/rtp/SceneReturn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "machines/classic_plain/PlainMachineModel.h"
#include "tools/rtp/ReturnCalculator.h"

namespace {

// The machine scenes return what their rules return: a run through each scene lies within
// its 99 % interval of the exact figure.
TEST(SceneReturnTest, EachSceneAgreesWithTheExactReturn) {
    struct Row {
        int code;
        int level;
    };
    const Row rows[] = {{2001, 1}, {2003, 3}, {2007, 0}, {2008, 3}, {2011, 1},
                        {2020, 0}, {2021, 1}, {2024, 2}, {2025, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const PlainMachineModel* model = PlainMachineModel::find(row.code);
        ASSERT_NE(model, nullptr);
        const double exact = rtp::ReturnCalculator::exact(*model, row.level).rtp;
        rtp::ReturnCalculator::Simulated scene;
        ASSERT_TRUE(rtp::SceneReturn::play(row.code, row.level, 1000, 17, scene));
        EXPECT_EQ(scene.spins, 1000);
        EXPECT_GT(scene.halfWidth99, 0);
        EXPECT_LE(std::fabs(scene.rtp - exact), scene.halfWidth99)
            << scene.rtp << " against " << exact;
    }
}

TEST(SceneReturnTest, AMachineWithoutAScenePlaysNothing) {
    rtp::ReturnCalculator::Simulated scene;
    EXPECT_FALSE(rtp::SceneReturn::play(2004, 0, 10, 1, scene));
    EXPECT_FALSE(rtp::SceneReturn::play(2007, 5, 10, 1, scene));
}

}  // namespace
