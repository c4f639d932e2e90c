#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Screen.h"
#include "slot/Reel.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

// The bits of a float, so that a difference in the last place shows.
std::string bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// Every node's exact place, scale and opacity under root, in tree order.
void placesOf(const engine::Node* node, std::string& out) {
    out += node->getKind();
    out += ' ' + bitsOf(node->getPositionX()) + ' ' + bitsOf(node->getPositionY()) + ' ' +
           bitsOf(node->getScaleY()) + ' ' + std::to_string(node->getOpacity()) + '\n';
    for (const engine::Node* child : node->getChildren()) placesOf(child, out);
}

// Spins of a plain machine at the host's 1/60 s frames, the scrolled reels written every
// frame and deferred until read: the screen and every place agree on each frame read.
class DeferredScrollTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        Reel::setScrollDeferred(true);
        PlainSceneTest::TearDown();
    }
    // Every node's place on every readEvery-th frame of the spins, and the screen dump on
    // every fifth of those.
    std::vector<std::string> play(bool deferred, int spins, int readEvery) {
        Reel::setScrollDeferred(deferred);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        int reads = 0;
        for (int spin = 0; spin < spins; ++spin) {
            tap();
            for (int f = 0; f < 280; ++f) {
                advance(1.0 / 60);
                if (f % readEvery != 0) continue;
                std::string shown;
                if (reads++ % 5 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                placesOf(engine::Director::getInstance()->getRunningScene(), shown);
                frames.push_back(shown);
            }
        }
        return frames;
    }
    // The machine played written, then from the same start deferred.
    void expectTheSameFrames(int spins, int readEvery) {
        const std::vector<std::string> written = play(false, spins, readEvery);
        PlainSceneTest::TearDown();
        PlainSceneTest::SetUp();
        const std::vector<std::string> deferred = play(true, spins, readEvery);
        ASSERT_FALSE(written.empty());
        ASSERT_EQ(written.size(), deferred.size());
        for (size_t f = 0; f < written.size(); ++f) {
            ASSERT_EQ(written[f], deferred[f]) << "read " << f;
        }
    }
};

TEST_P(DeferredScrollTest, EveryFrameReadShowsWhatTheWrittenScrollShows) {
    expectTheSameFrames(1, 1);
}

// Read seldom, the reels recycle many times while deferred.
TEST_P(DeferredScrollTest, FramesReadSeldomShowWhatTheWrittenScrollShows) {
    expectTheSameFrames(2, 23);
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, DeferredScrollTest, testing::Values(2007, 2003, 2011));

}  // namespace
