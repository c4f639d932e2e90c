#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "tests/support/MachineSceneTest.h"

#include "slot/SlotScreen.h"

namespace {

using testing_support::ProbeMachine;

class GameSceneLoadingTest : public testing_support::MachineSceneTest {
  protected:
    // The build steps the probe was asked to run, in order.
    static std::vector<std::string> buildCalls(const ProbeMachine* machine) {
        std::vector<std::string> out;
        for (const std::string& call : machine->calls)
            if (call.rfind("setGameBG", 0) == 0 || call.rfind("setSlotScrns", 0) == 0)
                out.push_back(call);
        return out;
    }
};

const std::vector<std::string> kFrontSteps = {"setGameBG 0", "setGameBG 1", "setGameBG 2",
                                              "setGameBG 3"};

std::vector<std::string> withFront(std::vector<std::string> reelSteps) {
    std::vector<std::string> out = kFrontSteps;
    out.insert(out.end(), reelSteps.begin(), reelSteps.end());
    return out;
}

// A slow device runs one step per frame, a fast one all of them; the steps and their order are
// the same, and the layer is found under its tag only once the last step has run.
TEST_F(GameSceneLoadingTest, StepsRunInOrderAtAnyTimeBudget) {
    struct Case {
        int code;
        int64_t microsPerRead;  // the steady clock's move at each read of the build loop
        std::vector<std::string> steps;
        int frames;  // build frames until the layer is tagged
    };
    const std::vector<std::string> oneSet =
        withFront({"setSlotScrns 0", "setSlotScrns 0", "setSlotScrns 0"});
    // Machine 2011 runs a step that leaves the sub-step at 1 again.
    const std::vector<std::string> machine2011 = withFront(
        {"setSlotScrns 0", "setSlotScrns 0", "setSlotScrns 0", "setSlotScrns 0", "setSlotScrns 0"});
    // Four reel sets run steps 8-16 for the other sets.
    const std::vector<std::string> fourSets =
        withFront({"setSlotScrns 0", "setSlotScrns 0", "setSlotScrns 0", "setSlotScrns 2",
                   "setSlotScrns 1", "setSlotScrns 0", "setSlotScrns 2", "setSlotScrns 1",
                   "setSlotScrns 0", "setSlotScrns 2", "setSlotScrns 1", "setSlotScrns 0"});
    const Case cases[] = {
        {2001, 0, oneSet, 1},          {2001, 700, oneSet, 3}, {2001, 3000, oneSet, 9},
        {2011, 3000, machine2011, 11}, {2003, 0, fourSets, 1}, {2003, 3000, fourSets, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " at " << c.microsPerRead << " us");
        engine::Clock::setSteadyStepPerRead(c.microsPerRead);
        ProbeMachine* machine = openProbe(c.code);
        int frames = 0;
        while (machine->isLoading && frames < 40) {
            EXPECT_NE(machine->getTag(), MACHINE_LAYER_TAG);
            EXPECT_EQ(director()->getRunningScene()->getChildByTag(MACHINE_LAYER_TAG), nullptr);
            EXPECT_TRUE(sentTo("game_user/machine/get").empty());
            frame();
            ++frames;
        }
        EXPECT_EQ(buildCalls(machine), c.steps);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(director()->getRunningScene()->getChildByTag(MACHINE_LAYER_TAG), machine);
        EXPECT_EQ(machine->getChildByTag(LOADING_OVERLAY_TAG), nullptr);
        EXPECT_EQ(machine->getChildByTag(LOADING_BAR_TAG), nullptr);
        // Nothing runs after the last step, whatever the budget left.
        size_t callsAtEnd = machine->calls.size();
        frame();
        EXPECT_EQ(machine->calls.size(), callsAtEnd);
        std::vector<Received> asked = sentTo("game_user/machine/get");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].body.at("machine_id").asString(), std::to_string(c.code));
        EXPECT_FALSE(asked[0].body.at("is_reload").asBool());
        script = engine::network::ScriptedTransport::install();
    }
}

// The bar starts at 10 and gains 10 a step; a single reel set jumps to 90 at the bet label.
TEST_F(GameSceneLoadingTest, TheBarFollowsTheSteps) {
    engine::Clock::setSteadyStepPerRead(3000);
    ProbeMachine* machine = openProbe();
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(machine->getChildByTag(LOADING_BAR_TAG));
    ASSERT_NE(bar, nullptr);
    std::vector<float> seen = {bar->getPercent()};
    while (machine->getChildByTag(LOADING_BAR_TAG)) {
        seen.push_back(bar->getPercent());
        frame();
    }
    const std::vector<float> expected = {10, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_EQ(seen, expected);
}

// The overlay covers the building machine with a splash, a bar and one of the seven tips.
TEST_F(GameSceneLoadingTest, TheOverlayShowsASplashAndATip) {
    engine::UserDefault::getInstance()->setIntegerForKey("server_occasion", 3);
    app->DeviceClassCode = 8000;
    ProbeMachine* machine = openProbe();
    engine::Node* overlay = machine->getChildByTag(LOADING_OVERLAY_TAG);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 8);
    ASSERT_NE(machine->loadingTipLabel, nullptr);
    EXPECT_EQ(machine->loadingTipLabel->getParent(), overlay);
    const std::vector<std::string> tips = {"Play at higher bets to win tournaments!",
                                           "Become a VIP member to get more rewards!",
                                           "Come daily to get upto 50,000 Free coins!",
                                           "Log in with Facebook to get Free coins!",
                                           "Collect bonus coins every hour!",
                                           "Get Bonus Coins on level up!",
                                           "Look out for special deals!"};
    EXPECT_NE(std::find(tips.begin(), tips.end(), machine->loadingTipLabel->getString()),
              tips.end());
    bool splash = false;
    for (engine::Node* child : overlay->getChildren())
        if (child->describeContent().find("splashScreenZX/splash80003.png") != std::string::npos)
            splash = true;
    EXPECT_TRUE(splash);
}

// Finishing: music, the level display brought up to date, and the record asked for; the
// machine tells the server which machine plays as it is made.
TEST_F(GameSceneLoadingTest, FinishingStartsTheMusicAndAsksForTheRecord) {
    QMUserDefault::getInstance()->setBoolForKey("music", true);
    ProbeMachine* machine = openLoadedProbe();
    EXPECT_FALSE(machine->isLoading);
    EXPECT_TRUE(engine::AudioEngine::isMusicPlaying());
    EXPECT_NE(machine->topBar, nullptr);
    EXPECT_EQ(sentTo("game_user/machine/get").size(), 1u);
    std::vector<Received> active = sentTo("game_user/update_data");
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(QMUserDefault::getInstance()->getStringForKey("last_played_theme"), "ZXKQuintuple5x");
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("current_scene_code"), 1102);
}

// The grid stands right of the tournament panel, grown while the gap beside it is wide, lower
// on the two jackpot machines.
TEST_F(GameSceneLoadingTest, TheGridIsPlacedBesideThePanel) {
    struct Case {
        int code;
        float drop;
    };
    for (const Case& c : {Case{2001, 0}, Case{2020, 20}, Case{2021, 25}}) {
        SCOPED_TRACE(c.code);
        ProbeMachine* machine = openLoadedProbe(c.code);
        SlotScreen* grid = machine->slotScreens[0];
        ASSERT_NE(grid, nullptr);
        engine::Size visible = director()->getVisibleSize();
        engine::Vec2 origin = director()->getVisibleOrigin();
        EXPECT_FLOAT_EQ(grid->getPositionY(), 0.5f * visible.height + origin.y + 60 - c.drop);
        EXPECT_GE(grid->getScaleX(), 1.0f);
        EXPECT_GT(grid->getPositionX(), 0);
    }
}

}  // namespace
