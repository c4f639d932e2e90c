#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Screen.h"
#include "slot/SlotScreen.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

std::string bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// Every node's place, scale, opacity, visibility and running actions under root, tree order.
void nodesOf(const engine::Node* node, std::string& out) {
    out += node->getKind();
    out += ' ' + bitsOf(node->getPositionX()) + ' ' + bitsOf(node->getPositionY()) + ' ' +
           bitsOf(node->getScaleX()) + ' ' + bitsOf(node->getScaleY()) + ' ' +
           std::to_string(node->getOpacity()) + ' ' + std::to_string(node->isVisible()) + ' ' +
           std::to_string(node->getNumberOfRunningActions()) + '\n';
    for (const engine::Node* child : node->getChildren()) nodesOf(child, out);
}

// Spins of a plain machine through the spin button, with the stopped grids' settles and the
// dark overlays kept or asked and made anew: the screen, the sounds and every node agree on
// every frame.
class SettledGridsTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        SlotScreen::setSettledKept(true);
        SlotScreen::setOverlaysKept(true);
        PlainSceneTest::TearDown();
    }
    std::vector<std::string> play(bool kept) {
        SlotScreen::setSettledKept(kept);
        SlotScreen::setOverlaysKept(kept);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        for (int spin = 0; spin < 3; ++spin) {
            // Every frame from the first tap to a few after the spin ends, the overlays then
            // fading over the grids that did not win; the next spin starts while they fade.
            int startedAt = -1;
            for (int f = 0, after = 0; f < 600 && after < 6; ++f) {
                // A tap may only end the count-up: tap until the reels roll.
                if (startedAt < 0 && f % 10 == 0) tap();
                if (startedAt < 0 && machine->isRolling) {
                    startedAt = f;
                    ++spinsStarted;
                }
                // The second spin stopped by the button while the first stops still bounce.
                if (spin == 1 && startedAt >= 0 && f == startedAt + 70) tap();
                advance(1.0 / 60);
                if (startedAt >= 0 && !machine->isRolling) ++after;
                std::string shown = std::to_string(engine::AudioEngine::calls().size()) + '\n';
                if (f % 4 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                nodesOf(engine::Director::getInstance()->getRunningScene(), shown);
                frames.push_back(shown);
            }
        }
        return frames;
    }
    int spinsStarted = 0;
};

TEST_P(SettledGridsTest, KeptSettlesAndOverlaysShowWhatFreshOnesShow) {
    const std::vector<std::string> fresh = play(false);
    PlainSceneTest::TearDown();
    PlainSceneTest::SetUp();
    const std::vector<std::string> kept = play(true);
    EXPECT_EQ(spinsStarted, 6);
    ASSERT_GT(fresh.size(), 100u);
    ASSERT_EQ(fresh.size(), kept.size());
    for (size_t f = 0; f < fresh.size(); ++f) ASSERT_EQ(fresh[f], kept[f]) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, SettledGridsTest, testing::Values(2003, 2007));

}  // namespace
