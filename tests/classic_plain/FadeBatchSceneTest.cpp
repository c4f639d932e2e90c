#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Screen.h"
#include "tests/classic_plain/PlainSceneTest.h"
#include "tests/support/ScenePlaces.h"

namespace {

using testing_support::nodesOf;

// Spins of a plain machine with the reels' fades held in batches and made one by one: every
// node shows and counts alike on each frame read.
class FadeBatchSceneTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        engine::ActionManager::setFadesBatched(true);
        PlainSceneTest::TearDown();
    }
    std::vector<std::string> play(bool batched, int spins, int readEvery) {
        engine::ActionManager::setFadesBatched(batched);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        engine::ActionManager& actions = *engine::Director::getInstance()->getActionManager();
        for (int spin = 0; spin < spins; ++spin) {
            tap();
            for (int f = 0; f < 280; ++f) {
                advance(1.0 / 60);
                if (f % readEvery != 0) continue;
                std::string shown = std::to_string(actions.totalActions()) + '\n';
                if (f % 40 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                nodesOf(engine::Director::getInstance()->getRunningScene(), shown);
                frames.push_back(shown);
            }
        }
        return frames;
    }
    void expectTheSameFrames(int spins, int readEvery) {
        const std::vector<std::string> single = play(false, spins, readEvery);
        PlainSceneTest::TearDown();
        PlainSceneTest::SetUp();
        const std::vector<std::string> batched = play(true, spins, readEvery);
        ASSERT_FALSE(single.empty());
        ASSERT_EQ(single.size(), batched.size());
        for (size_t f = 0; f < single.size(); ++f) ASSERT_EQ(single[f], batched[f]) << "read " << f;
    }
};

// Read every frame, each member's opacity and count is asked for while its batch runs.
TEST_P(FadeBatchSceneTest, EveryFrameReadShowsWhatSingleFadesShow) {
    expectTheSameFrames(3, 1);
}

// Read seldom, the batches run and end unread over a spin's start and its stops.
TEST_P(FadeBatchSceneTest, FramesReadSeldomShowWhatSingleFadesShow) {
    expectTheSameFrames(3, 9);
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, FadeBatchSceneTest, testing::Values(2007, 2003));

}  // namespace
