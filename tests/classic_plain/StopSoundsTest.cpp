#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "tests/classic_plain/PlainSceneTest.h"
#include "tests/support/ScenePlaces.h"

namespace {

using testing_support::bitsOf;
using testing_support::nodesOf;

// Spins of a plain machine with the stops' sound files, log lines, effects and sound switches
// remembered from the last plays, or joined and looked up at every stop, and the records' texts
// in the rooms of the entries they dropped or in rooms of their own: every frame shows, sounds
// and logs the same. The sound switch goes off between spins and back on mid-spin, a spin
// the button stops while its first stops bounce; the music's goes off and back to unset mid-spin,
// a spin after which the next one starts while the last stops bounce; each spin starts while the
// last one's overlays still fade.
class StopSoundsTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        GameApplication::setSoundTextsKept(true);
        engine::AudioEngine::setRepeatsRecalled(true);
        engine::AudioEngine::setRoomsReused(true);
        engine::Log::setRoomsReused(true);
        QMUserDefault::setReadsKept(true);
        PlainSceneTest::TearDown();
    }
    std::vector<std::string> play(bool kept) {
        GameApplication::setSoundTextsKept(kept);
        engine::AudioEngine::setRepeatsRecalled(kept);
        engine::AudioEngine::setRoomsReused(kept);
        engine::Log::setRoomsReused(kept);
        QMUserDefault::setReadsKept(kept);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        QMUserDefault* settings = QMUserDefault::getInstance();
        size_t calls = 0;
        size_t logged = engine::Log::written();
        bool respun = false;
        for (int spin = 0; spin < 3; ++spin) {
            if (spin == 1) settings->setBoolForKey("sound", false);
            // The records emptied between spins, as a bench does: the next spin's texts go
            // into the rooms of the last one's.
            if (spin > 0) {
                engine::AudioEngine::clearCalls();
                engine::Log::clear();
            }
            int startedAt = -1;
            for (int f = 0, after = 0; f < 600 && after < 6; ++f) {
                // A tap may only end the count-up: tap until the reels roll.
                if (startedAt < 0 && f % 10 == 0) tap();
                if (startedAt < 0 && machine->isRolling) startedAt = f;
                const int at = startedAt >= 0 ? f - startedAt : -1;
                if (spin == 1 && at == 40) settings->setBoolForKey("sound", true);
                if (spin == 2 && at == 40) settings->setBoolForKey("music", false);
                if (spin == 2 && at == 100) settings->deleteValueForKey("music");
                // Stopped by the button while the first stops still bounce.
                if (spin == 1 && at == 70) tap();
                // The next spin started by the machine while the last stops still bounce.
                if (spin == 2 && !respun && machine->isRolling && machine->activeScreens == 0) {
                    machine->spin();
                    respun = true;
                }
                advance(1.0 / 60);
                if (startedAt >= 0 && !machine->isRolling) ++after;
                std::string shown;
                const std::vector<engine::AudioCall>& record = engine::AudioEngine::calls();
                for (calls = std::min(calls, record.size()); calls < record.size(); ++calls) {
                    const engine::AudioCall& c = record[calls];
                    shown += c.op + ' ' + c.path + ' ' + std::to_string(c.loop) + ' ' +
                             std::to_string(c.handle) + ' ' + bitsOf(c.value) + '\n';
                }
                const std::vector<std::string>& lines = engine::Log::lines();
                const size_t written = engine::Log::written();
                for (size_t i = lines.size() - std::min(lines.size(), written - logged);
                     i < lines.size(); ++i)
                    shown += lines[i] + '\n';
                logged = written;
                // The tree every third frame, the screen every sixth: the sounds and lines
                // every frame.
                if (f % 6 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                if (f % 3 == 0) nodesOf(engine::Director::getInstance()->getRunningScene(), shown);
                frames.push_back(shown);
            }
            EXPECT_GE(startedAt, 0) << spin;
        }
        EXPECT_TRUE(respun);
        return frames;
    }
};

TEST_P(StopSoundsTest, RememberedStopSoundsShowSoundAndLogWhatFreshOnesDo) {
    const std::vector<std::string> fresh = play(false);
    PlainSceneTest::TearDown();
    PlainSceneTest::SetUp();
    const std::vector<std::string> kept = play(true);
    ASSERT_GT(fresh.size(), 100u);
    ASSERT_EQ(fresh.size(), kept.size());
    for (size_t f = 0; f < fresh.size(); ++f) ASSERT_EQ(fresh[f], kept[f]) << "frame " << f;
    // The stops were heard, and silenced while the switch was off.
    int stops = 0;
    for (const std::string& frame : fresh)
        for (size_t at = frame.find("playEffect sounds/reel_stop.mp3"); at != std::string::npos;
             at = frame.find("playEffect sounds/reel_stop.mp3", at + 1))
            ++stops;
    const int grids = GetParam() == 2003 ? 4 : 1;
    EXPECT_GT(stops, 3 * grids);
    EXPECT_LT(stops, 4 * 3 * grids);
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, StopSoundsTest, testing::Values(2003, 2007, 2021));

}  // namespace
