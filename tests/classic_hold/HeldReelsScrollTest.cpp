#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "slot/Reel.h"
#include "tests/classic_hold/HoldSceneTest.h"
#include "tests/support/ScenePlaces.h"

namespace {

// A hold machine spun with a reel held, stepped the plain way (every scrolled place written,
// every frame's speed worked out) and the quick way: every node stands at the same place, to
// the bit, on every third frame.
class HeldReelsScroll : public HoldSceneTest {
  protected:
    void TearDown() override {
        Reel::setScrollDeferred(true);
        Reel::setFramesQuick(true);
        HoldSceneTest::TearDown();
    }
    std::vector<std::string> play(bool quick) {
        Reel::setScrollDeferred(quick);
        Reel::setFramesQuick(quick);
        std::vector<std::string> frames;
        if (!openHold(2017)) return frames;
        for (int spin = 0; spin < 3; ++spin) {
            tap();
            // The first spin's 2122 with two bars locks reel 0; the next two roll without it.
            const int stops[3] = {2, 4 + spin, 6};
            for (int reel = 0; reel < 3; ++reel) {
                if (!hold->reelLocks[reel]) hold->resultStops[reel] = stops[reel];
            }
            hold->newWildCount = spin == 0;
            hold->fireGenerated = spin == 0;
            for (int f = 0; f < 280; ++f) {
                advance(1.0 / 60);
                if (f % 3 != 0) continue;
                std::string shown;
                testing_support::placesOf(engine::Director::getInstance()->getRunningScene(),
                                          shown);
                frames.push_back(shown);
            }
            if (spin == 0) {
                EXPECT_TRUE(hold->reelLocks[0]);
            }
        }
        return frames;
    }
};

TEST_F(HeldReelsScroll, AHeldReelStandsAndTheOthersRollAsWritten) {
    const std::vector<std::string> written = play(false);
    HoldSceneTest::TearDown();
    HoldSceneTest::SetUp();
    const std::vector<std::string> quick = play(true);
    ASSERT_FALSE(written.empty());
    ASSERT_EQ(written.size(), quick.size());
    for (size_t f = 0; f < written.size(); ++f) ASSERT_EQ(written[f], quick[f]) << "read " << f;
}

}  // namespace
