#include <gtest/gtest.h>

#include <cmath>

#include "tools/rtp/FeatureModel.h"
#include "tools/rtp/SceneReturn.h"

namespace {

using rtp::FeatureModel;

// Each machine with a feature: at every level, --exact lies within the 99 % interval of a run
// through its rules, without and with the server's false win.
class FeatureReturn : public ::testing::TestWithParam<int> {};

TEST_P(FeatureReturn, ExactAgreesWithSpinsAtEveryLevel) {
    const FeatureModel* model = FeatureModel::find(GetParam());
    ASSERT_NE(model, nullptr);
    for (int falseWin : {0, 15}) {
        for (int level = 0; level < 5; ++level) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", false win " << falseWin);
            const FeatureModel::Exact exact = model->exact(level, falseWin);
            EXPECT_NEAR(exact.rtp, exact.base + exact.feature, 1e-12);
            const FeatureModel::Simulated played =
                model->simulate(level, 200000, 31 + uint32_t(level), falseWin);
            EXPECT_LE(std::fabs(played.run.rtp - exact.rtp), played.run.halfWidth99)
                << played.run.rtp << " against " << exact.rtp;
            EXPECT_GT(exact.feature, 0);
        }
    }
}

// The same against a short run through the machine's scene. 2019 is left out: its free
// spins come about one paid spin in fifty and pay a third of its return, so a run that fits a
// test sees too few of them to judge its own spread (its long scene runs are in the notes).
class FeatureSceneReturn : public ::testing::TestWithParam<int> {};

TEST_P(FeatureSceneReturn, ASceneRunAgreesWithTheExactReturn) {
    const FeatureModel* model = FeatureModel::find(GetParam());
    ASSERT_NE(model, nullptr);
    const int level = 2;
    rtp::ReturnCalculator::Simulated scene;
    // A slide stretches a spin by up to 3.25 s of game time; fewer spins keep the run short.
    const bool slides = model->code() == 2004 || model->code() == 2005 || model->code() == 2023;
    ASSERT_TRUE(rtp::SceneReturn::play(model->code(), level, slides ? 200 : 500, 5, scene));
    const double exact = model->exact(level, 0).rtp;
    EXPECT_LE(std::fabs(scene.rtp - exact), scene.halfWidth99) << scene.rtp << " against " << exact;
}

INSTANTIATE_TEST_SUITE_P(Machines, FeatureReturn,
                         ::testing::Values(2009, 2017, 2018, 2022, 2019, 2014, 2012, 2006));
INSTANTIATE_TEST_SUITE_P(SlideMachines, FeatureReturn, ::testing::Values(2004, 2005, 2023));
INSTANTIATE_TEST_SUITE_P(Machines, FeatureSceneReturn,
                         ::testing::Values(2009, 2017, 2018, 2022, 2014, 2012, 2006));
INSTANTIATE_TEST_SUITE_P(SlideMachines, FeatureSceneReturn,
                         ::testing::Values(2004, 2005, 2023));

TEST(FeatureReturnFalseWin, MovesOnlyTheHoldFamily) {
    // A lone wild that pays nothing would start a hold; its near miss starts none.
    for (int code : {2017, 2018, 2022}) {
        const FeatureModel* model = FeatureModel::find(code);
        ASSERT_NE(model, nullptr);
        EXPECT_LT(model->exact(0, 15).rtp, model->exact(0, 0).rtp) << code;
    }
    const FeatureModel* wildx = FeatureModel::find(2009);
    ASSERT_NE(wildx, nullptr);
    EXPECT_DOUBLE_EQ(wildx->exact(0, 15).rtp, wildx->exact(0, 0).rtp);
}

TEST(FeatureReturnFalseWin, MovesTheSlidersButNotTheMagnet) {
    // The forecast of 2004 and 2005 sees no slide, so their near miss takes lines that pay
    // once slid; 2023's near miss leaves the draw as it is.
    for (int code : {2004, 2005}) {
        const FeatureModel* model = FeatureModel::find(code);
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->exact(0, 15).rtp, model->exact(0, 0).rtp) << code;
    }
    const FeatureModel* magnet = FeatureModel::find(2023);
    ASSERT_NE(magnet, nullptr);
    EXPECT_DOUBLE_EQ(magnet->exact(0, 15).rtp, magnet->exact(0, 0).rtp);
}

TEST(FeatureReturnFalseWin, TheSceneTakesTheServersNumber) {
    const FeatureModel* model = FeatureModel::find(2017);
    ASSERT_NE(model, nullptr);
    rtp::ReturnCalculator::Simulated scene;
    ASSERT_TRUE(rtp::SceneReturn::play(2017, 0, 500, 9, scene, 15));
    const double exact = model->exact(0, 15).rtp;
    EXPECT_LE(std::fabs(scene.rtp - exact), scene.halfWidth99) << scene.rtp << " against " << exact;
}

TEST(FeatureReturnCatalogue, ListsTheModelsInCodeOrder) {
    const auto models = FeatureModel::catalogue();
    ASSERT_GE(models.size(), 4u);
    for (size_t i = 1; i < models.size(); ++i) EXPECT_LT(models[i - 1]->code(), models[i]->code());
}

}  // namespace

namespace {

TEST(FeatureReturnFalseWin, MovesTheFreeSpinMachinesButNotTheWheel) {
    // The forecast sees no free-spin symbol, so a near miss takes their free spins.
    for (int code : {2019, 2014}) {
        const rtp::FeatureModel* model = rtp::FeatureModel::find(code);
        ASSERT_NE(model, nullptr);
        EXPECT_LT(model->exact(0, 15).feature, model->exact(0, 0).feature) << code;
    }
    // The wheel's spin has no near miss, and 2006's near miss pays what the losing line did.
    const rtp::FeatureModel* wheel = rtp::FeatureModel::find(2006);
    ASSERT_NE(wheel, nullptr);
    EXPECT_DOUBLE_EQ(wheel->exact(0, 15).rtp, wheel->exact(0, 0).rtp);
}

}  // namespace
