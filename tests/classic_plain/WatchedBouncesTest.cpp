#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "tests/classic_plain/PlainSceneTest.h"
#include "tests/support/ScenePlaces.h"

namespace {

using testing_support::nodesOf;

// Spins of a plain machine through the spin button with the grids waiting on the settling
// bounce they found, or the machine keeping their joined answer, or each grid asked in full
// every frame: wins, two alike first reels that hold the last one, losses, stops by the button
// while reels roll and while the first stops bounce, a slow frame amid the bounces, a grid out
// of the machine for a frame. The screen, the sounds, the log, the coins and the checks agree
// on every frame, every node on many (a read settles the places the bounces hold back).
class WatchedBouncesTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        SlotScreen::setBouncesWatched(true);
        SlotScreen::setWaitsJoined(true);
        SlotScreen::setResultRowsKept(true);
        PlainSceneTest::TearDown();
    }
    // The code a reel of the first grid shows in the middle at a stop.
    int codeAt(int reel, int stop) const {
        const std::vector<engine::Sprite*>& sprites =
            machine->slotScreens[0]->physicalReel(reel)->getElementsVec();
        auto* element =
            dynamic_cast<QMElemnt*>(sprites[static_cast<size_t>(stop) % sprites.size()]);
        return element ? element->getECode() : -1;
    }
    // The first line of stops a, a, b that pays (or pays nothing).
    std::vector<int> lineThatPays(bool pays) const {
        for (int a = 0; a < 36; ++a)
            for (int b = 0; b < 36; ++b) {
                const int codes[4] = {codeAt(0, a), codeAt(1, a), codeAt(2, b), 0};
                if ((machine->linePay(codes).multiple != 0) == pays) return {a, a, b};
            }
        return {};
    }
    std::vector<std::string> play(void (*quickPath)(bool), bool quick) {
        quickPath(quick);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        const std::vector<int> win = lineThatPays(true), loss = lineThatPays(false);
        EXPECT_EQ(win.size(), 3u);
        EXPECT_EQ(loss.size(), 3u);
        if (win.size() != 3 || loss.size() != 3) return frames;
        const size_t logged = engine::Log::written();
        const engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
        playSpinsByFrame(
            5,
            [&](int spin) {
                // Grids win and lose in turn; in spin 1 the first two reels of a win stand
                // beside a last one that does not pay, so that the last one is held.
                for (int s = 0; s < machine->totalSlots && s < 4; ++s)
                    for (size_t reel = 0; reel < 3; ++reel) {
                        const bool paying = spin == 1 ? reel < 2 : (s + spin) % 2 == 0;
                        machine->resultStops[3 * s + reel] = (paying ? win : loss)[reel];
                    }
            },
            [&](int spin, int, int rolled) {
                // Stopped by the button as the reels roll, and while the first stops bounce.
                if ((spin == 2 && rolled == 20) || (spin == 3 && rolled == 70)) tap();
                // A slower frame while stops bounce wakes the bounces that wait it out.
                if (spin == 4 && rolled == 75) advance(1.0 / 30);
                // The last grid out of the machine for a frame while it rolls, then back.
                SlotScreen* last = machine->slotScreens[machine->totalSlots - 1];
                if (spin == 4 && rolled == 30) {
                    last->retain();
                    last->removeFromParentAndCleanup(false);
                }
                if (spin == 4 && rolled == 31) {
                    machine->addChild(last);
                    last->release();
                }
            },
            [&](int, int f) {
                std::string shown = std::to_string(engine::AudioEngine::calls().size()) + ' ' +
                                    std::to_string(engine::Log::written() - logged) + ' ' +
                                    std::to_string(machine->totalScore) + ' ' +
                                    std::to_string(machine->currentWin) + ' ' +
                                    std::to_string(machine->isRolling) + ' ' +
                                    std::to_string(machine->getExcitementChecked()) + ' ' +
                                    std::to_string(machine->getFadeInOutChked()) + ' ' +
                                    std::to_string(machine->animNodeVec.size()) + ' ' +
                                    std::to_string(actions->totalActions()) + '\n';
                if (f % 7 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                    nodesOf(engine::Director::getInstance()->getRunningScene(), shown);
                }
                frames.push_back(shown);
            });
        wins = machine->noOfWins;
        return frames;
    }
    int wins = 0;
};

TEST_P(WatchedBouncesTest, WatchedBouncesAndJoinedWaitsShowWhatFullAsksShow) {
    struct QuickPath {
        const char* name;
        void (*set)(bool);
    };
    const QuickPath paths[] = {{"bounces watched", SlotScreen::setBouncesWatched},
                               {"waits joined", SlotScreen::setWaitsJoined}};
    for (const QuickPath& path : paths) {
        SCOPED_TRACE(path.name);
        if (&path != paths) {
            TearDown();
            SetUp();
        }
        expectSameFrames([&](bool quick) { return play(path.set, quick); });
        EXPECT_GE(wins, 2);
    }
}

// The same spins with each stop's sprites filled into a row a start kept, or into a new one.
TEST_P(WatchedBouncesTest, KeptResultRowsShowWhatNewRowsShow) {
    expectSameFrames([&](bool quick) { return play(SlotScreen::setResultRowsKept, quick); });
    EXPECT_GE(wins, 2);
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, WatchedBouncesTest,
                         testing::Values(2003, 2007, 2011, 2020, 2021));

}  // namespace
