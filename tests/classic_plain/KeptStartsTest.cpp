#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "slot/GameSceneParts.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

std::string bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// Every node's place, scale, opacity, visibility, running actions and drawn shapes under root,
// tree order; with `content`, what each shows besides.
void nodesOf(const engine::Node* node, bool content, std::string& out) {
    out += node->getKind();
    out += ' ' + bitsOf(node->getPositionX()) + ' ' + bitsOf(node->getPositionY()) + ' ' +
           bitsOf(node->getScaleX()) + ' ' + bitsOf(node->getScaleY()) + ' ' +
           std::to_string(node->getOpacity()) + ' ' + std::to_string(node->isVisible()) + ' ' +
           std::to_string(node->getNumberOfRunningActions());
    if (content) out += ' ' + node->describeContent();
    if (const auto* drawn = dynamic_cast<const engine::DrawNode*>(node)) {
        for (const engine::DrawPrimitive& shape : drawn->primitives()) {
            out += " [" + std::to_string(static_cast<int>(shape.kind));
            for (const engine::Vec2& point : shape.points)
                out += ' ' + bitsOf(point.x) + ',' + bitsOf(point.y);
            for (float value :
                 {shape.radius, shape.fill.r, shape.fill.g, shape.fill.b, shape.fill.a,
                  shape.border.r, shape.border.g, shape.border.b, shape.border.a})
                out += ' ' + bitsOf(value);
            out += ']';
        }
    }
    out += '\n';
    for (const engine::Node* child : node->getChildren()) nodesOf(child, content, out);
}

// Spins of a plain machine through the spin button with the starts' unchanged sprites skipped,
// the grids' dark overlays stopped together, the grids' waits kept and noted and the shown lines
// left as they are, or each done in full: wins and
// losses in turn, a stop by the button, the sound switched between spins and mid-spin, and
// each spin started while the last one's win still shows. The screen, the sounds, the log,
// the coins and every node agree on every frame.
class KeptStartsTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        keep(true);
        PlainSceneTest::TearDown();
    }
    static void keep(bool kept) {
        Reel::setUnchangedSkipped(kept);
        SlotScreen::setWaitsKept(kept);
        SlotScreen::setWaitsNoted(kept);
        SlotScreen::setOverlayStopsJoined(kept);
        game_scene_parts::setLinesKept(kept);
    }
    // The first stop whose code three times pays (or pays nothing).
    int stopThatPays(bool pays) const {
        for (int stop = 0; stop < 36; ++stop) {
            const int code = machine->strip[stop];
            const int codes[4] = {code, code, code, 0};
            if ((machine->linePay(codes).multiple != 0) == pays) return stop;
        }
        return -1;
    }
    std::vector<std::string> play(bool kept) {
        keep(kept);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        const int win = stopThatPays(true), loss = stopThatPays(false);
        EXPECT_GE(win, 0);
        EXPECT_GE(loss, 0);
        QMUserDefault* settings = QMUserDefault::getInstance();
        // The log counts lines from the process's start: each run's own from here.
        const size_t logged = engine::Log::written();
        playSpinsByFrame(
            3,
            [&](int spin) {
                ++spinsStarted;
                // Grids win and lose in turn, the other way round the next spin.
                for (int s = 0; s < machine->totalSlots && s < 4; ++s)
                    for (int reel = 0; reel < 3; ++reel)
                        machine->resultStops[3 * s + reel] = (s + spin) % 2 ? loss : win;
            },
            [&](int spin, int f, int rolled) {
                // The sound switched off before the third spin, on again mid-way through it.
                if (spin == 2 && f == 0) settings->setBoolForKey("sound", false);
                if (spin == 2 && rolled == 40) settings->setBoolForKey("sound", true);
                // The second spin stopped by the button while the first stops still bounce.
                if (spin == 1 && rolled == 70) tap();
            },
            [&](int, int f) {
                std::string shown = std::to_string(engine::AudioEngine::calls().size()) + ' ' +
                                    std::to_string(engine::Log::written() - logged) + ' ' +
                                    std::to_string(machine->totalScore) + ' ' +
                                    std::to_string(machine->currentWin) + '\n';
                if (f % 4 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                nodesOf(engine::Director::getInstance()->getRunningScene(), f % 4 == 1, shown);
                frames.push_back(shown);
            });
        wins = machine->noOfWins;
        return frames;
    }
    int spinsStarted = 0;
    int wins = 0;
};

TEST_P(KeptStartsTest, KeptStartsWaitsAndLinesShowWhatFullOnesShow) {
    const std::vector<std::string> full = play(false);
    const int fullWins = wins;
    PlainSceneTest::TearDown();
    PlainSceneTest::SetUp();
    const std::vector<std::string> kept = play(true);
    EXPECT_EQ(spinsStarted, 6);
    EXPECT_GE(fullWins, 2);
    EXPECT_EQ(wins, fullWins);
    ASSERT_GT(full.size(), 100u);
    ASSERT_EQ(full.size(), kept.size());
    for (size_t f = 0; f < full.size(); ++f) ASSERT_EQ(full[f], kept[f]) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, KeptStartsTest, testing::Values(2003, 2007, 2011, 2021));

}  // namespace
