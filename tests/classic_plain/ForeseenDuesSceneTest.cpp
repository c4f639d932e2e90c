/*
 * Plays the same two spins twice, with the scheduler counting its timers on every pass and with
 * their dues worked out ahead, and demands equal text for each frame. A frame's text holds the job
 * count, the number of audio calls and the whole node tree, with the screen dump added every fifth
 * frame. The counting mode is a global switch, set before the machine opens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

// Writes the float's raw bits, so a difference in the last bit shows, which six printed decimals
// could hide; 1.0 becomes 1065353216.
void appendBits(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out += ' ' + std::to_string(bits);
}

// Every node's kind, exact place, scale, turn, opacity and visibility, in tree order.
void treeOf(const engine::Node* node, std::string& out) {
    out += node->getKind();
    for (float value : {node->getPositionX(), node->getPositionY(), node->getScaleX(),
                        node->getScaleY(), node->getRotation()})
        appendBits(out, value);
    out += ' ' + std::to_string(node->getOpacity()) + (node->isVisible() ? " v\n" : " h\n");
    for (const engine::Node* child : node->getChildren()) treeOf(child, out);
}

// Spins of a plain machine at the host's 1/60 s frames with the timers' dues worked out ahead
// and counted every pass: the same tree, screen, sounds and jobs on every frame.
class ForeseenDuesSceneTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        // The switch is static and would carry over into later tests.
        engine::Scheduler::setDuesForeseen(true);
        PlainSceneTest::TearDown();
    }
    // With switchEvery, the way of counting changes every that many frames.
    std::vector<std::string> play(bool foreseen, int switchEvery) {
        engine::Scheduler::setDuesForeseen(foreseen);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        for (int spin = 0; spin < 2; ++spin) {
            tap();
            for (int f = 0; f < 300; ++f) {
                // Zero means no switching and is tested first, as it cannot be a divisor. With 37
                // the mode flips at frames 0, 37 and so on to 296, nine times a spin, so the
                // second spin runs each frame in the opposite mode to the first.
                if (switchEvery && f % switchEvery == 0)
                    engine::Scheduler::setDuesForeseen(!engine::Scheduler::areDuesForeseen());
                advance(1.0 / 60);
                std::string shown = std::to_string(scheduler->jobCount()) + ' ' +
                                    std::to_string(engine::AudioEngine::calls().size()) + '\n';
                if (f % 5 == 0)
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                treeOf(engine::Director::getInstance()->getRunningScene(), shown);
                frames.push_back(shown);
            }
        }
        return frames;
    }
    void expectTheSameFrames(int switchEvery) {
        const std::vector<std::string> plain = play(false, 0);
        // The scene is rebuilt between the runs so that both start from the same state.
        PlainSceneTest::TearDown();
        PlainSceneTest::SetUp();
        const std::vector<std::string> foreseen = play(true, switchEvery);
        // A machine that fails to open gives no frames, and two empty runs would otherwise pass as
        // equal.
        ASSERT_FALSE(plain.empty());
        ASSERT_EQ(plain.size(), foreseen.size());
        for (size_t f = 0; f < plain.size(); ++f) ASSERT_EQ(plain[f], foreseen[f]) << "frame " << f;
    }
};

TEST_P(ForeseenDuesSceneTest, EveryFrameShowsWhatCountingEveryPassShows) {
    expectTheSameFrames(0);
}

TEST_P(ForeseenDuesSceneTest, SwitchedMidwayEveryFrameShowsWhatCountingEveryPassShows) {
    expectTheSameFrames(37);
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, ForeseenDuesSceneTest, testing::Values(2007, 2003));

}  // namespace
