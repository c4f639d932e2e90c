#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Screen.h"
#include "slot/Reel.h"
#include "tests/classic_plain/PlainSceneTest.h"
#include "tests/support/ProbeMachine.h"
#include "tests/support/ScenePlaces.h"

namespace {

using testing_support::InTurn;
using testing_support::placesOf;

// How a run steps the scene: the scrolled reels written every frame or deferred until read,
// plain fades stepped inline or through their virtual steps, the reels' frames of one length
// stepped by the step worked out once or each working theirs out, the settling bounces'
// places kept until read or written every frame, their targets parked out of the frame's walk
// or visited every frame, the alike reels' rolls shared across the grids or within each, and
// the grids' pass kept from frame to frame, asking nothing of a machine that holds no reel, or
// laid out and asking the machine of each reel each frame, and the reels' last verdicts on their
// rings kept or the rings compared anew at every join.
struct Stepping {
    bool scrollDeferred;
    bool fadesInline;
    bool framesQuick = true;
    bool movesDeferred = true;
    bool rollsShared = true;
    bool bouncesParked = true;
    bool gridsShared = true;
    bool passKept = true;
    bool unheldSkipped = true;
    bool verdictsKept = true;
};

// Spins of a plain machine at the host's 1/60 s frames, stepped the plain way and the quick
// way: the screen and every place agree on each frame read.
class DeferredScrollTest : public PlainSceneTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        Reel::setScrollDeferred(true);
        Reel::setFramesQuick(true);
        Reel::setRollsShared(true);
        Reel::setGridsShared(true);
        SlotScreen::setPassKept(true);
        SlotScreen::setUnheldSkipped(true);
        ReelStrip::setVerdictsKept(true);
        engine::ActionManager::setPlainFadesInline(true);
        engine::EaseBackOut::setMovesDeferred(true);
        engine::ActionManager::setBouncesParked(true);
        PlainSceneTest::TearDown();
    }
    // Every node's place on every readEvery-th frame of the spins, and the screen dump on
    // every fifth of those; with inTurn every frame's places but those of the reels not in
    // turn, and the screen dump every 50th frame.
    std::vector<std::string> play(Stepping stepping, int spins, int readEvery,
                                  bool inTurn = false) {
        Reel::setScrollDeferred(stepping.scrollDeferred);
        Reel::setFramesQuick(stepping.framesQuick);
        Reel::setRollsShared(stepping.rollsShared);
        Reel::setGridsShared(stepping.gridsShared);
        SlotScreen::setPassKept(stepping.passKept);
        SlotScreen::setUnheldSkipped(stepping.unheldSkipped);
        ReelStrip::setVerdictsKept(stepping.verdictsKept);
        engine::ActionManager::setPlainFadesInline(stepping.fadesInline);
        engine::EaseBackOut::setMovesDeferred(stepping.movesDeferred);
        engine::ActionManager::setBouncesParked(stepping.bouncesParked);
        std::vector<std::string> frames;
        if (!open(GetParam())) return frames;
        int reads = 0;
        for (int spin = 0; spin < spins; ++spin) {
            tap();
            for (int f = 0; f < 280; ++f) {
                if (during) during(spin, f);
                advance(1.0 / 60);
                if (f % readEvery != 0) continue;
                std::string shown;
                if (inTurn ? f % 50 == 49 : reads++ % 5 == 0) {
                    for (const std::string& line : engine::Screen::lines()) shown += line + '\n';
                }
                InTurn turn = {f, 0};
                placesOf(engine::Director::getInstance()->getRunningScene(), shown,
                         inTurn ? &turn : nullptr);
                frames.push_back(shown);
            }
        }
        return frames;
    }
    // The machine played the plain way, then from the same start the quick way.
    void expectTheSameFrames(int spins, int readEvery, Stepping plain = {false, true, false},
                             Stepping quick = {true, true, true}, bool inTurn = false) {
        const std::vector<std::string> written = play(plain, spins, readEvery, inTurn);
        PlainSceneTest::TearDown();
        PlainSceneTest::SetUp();
        const std::vector<std::string> deferred = play(quick, spins, readEvery, inTurn);
        ASSERT_FALSE(written.empty());
        ASSERT_EQ(written.size(), deferred.size());
        for (size_t f = 0; f < written.size(); ++f) {
            ASSERT_EQ(written[f], deferred[f]) << "read " << f;
        }
    }
    // What a run does first in each frame of a spin, if anything.
    std::function<void(int spin, int frame)> during;
    struct Run {
        int spins;
        int readEvery;
    };
    // expectTheSameFrames of each run, each from a fresh scene.
    void expectTheSameRuns(std::initializer_list<Run> runs, Stepping plain, Stepping quick) {
        for (const Run& run : runs) {
            SCOPED_TRACE(run.readEvery);
            expectTheSameFrames(run.spins, run.readEvery, plain, quick);
            PlainSceneTest::TearDown();
            PlainSceneTest::SetUp();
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

// Read every seventh frame, the strips' rings stand at ever other first sprites when their
// lists are asked for, on the stopped reels too.
TEST_P(DeferredScrollTest, FramesReadAtOddStepsShowWhatTheWrittenScrollShows) {
    expectTheSameFrames(2, 7);
}

// Every frame read but the reels' sprites, those of one reel in five in turn: the others roll
// unread through frames short of their first sprites' crossings and frames past them.
TEST_P(DeferredScrollTest, ReelsReadInTurnShowWhatTheWrittenScrollShows) {
    expectTheSameFrames(2, 1, {false, true, false}, {true, true, true}, true);
}

// Two spins, so that the fades of a spin's start run over the last one's results; read every
// frame and seldom, while the fades run together unread.
TEST_P(DeferredScrollTest, FadesSteppedInlineShowWhatTheirVirtualStepsShow) {
    expectTheSameFrames(2, 1, {false, false}, {true, true});
    PlainSceneTest::TearDown();
    PlainSceneTest::SetUp();
    expectTheSameFrames(3, 11, {false, false}, {true, true});
}

// Spins with the bounces' places written every frame and kept until read: read every frame,
// every seventh, and seldom, while the stopped reels settle unread.
TEST_P(DeferredScrollTest, BouncesKeptUntilReadShowWhatTheWrittenBouncesShow) {
    expectTheSameRuns({{2, 1}, {3, 7}, {3, 29}}, {true, true, true, false},
                      {true, true, true, true});
}

// Spins with the reels of a grid that roll alike rolling once for all and each on its own: read
// every frame, every seventh and seldom, while the stopped reels roll on unread.
TEST_P(DeferredScrollTest, SharedRollsShowWhatEachReelsOwnRollShows) {
    expectTheSameRuns({{1, 1}, {3, 7}, {3, 41}}, {true, true, true, true, false},
                      {true, true, true, true, true});
}

// Spins with the alike reels of all the grids rolling once for all and those of each grid once
// for the grid: read every frame, every seventh and seldom, while the grids stop in turn.
TEST_P(DeferredScrollTest, RollsSharedAcrossGridsShowWhatEachGridsOwnShareShows) {
    expectTheSameRuns({{2, 1}, {3, 7}, {3, 37}}, {true, true, true, true, true, true, false},
                      {true, true, true, true, true, true, true});
}

// Spins with the bounces' targets visited every frame and parked until their ends: read every
// frame and seldom, while the results settle unread.
TEST_P(DeferredScrollTest, BouncesParkedShowWhatBouncesVisitedEveryFrameShow) {
    expectTheSameRuns({{2, 1}, {3, 13}}, {true, true, true, true, true, false},
                      {true, true, true, true, true, true});
}

// Read seldom and never from a spin's last stops to past the next one's first frames: the
// stopped reels' boxes, kept from their last scroll, carry over the start unread.
TEST_P(DeferredScrollTest, StartsUnreadShowWhatTheWrittenScrollShows) {
    expectTheSameRuns({{3, 97}, {3, 140}}, {false, true, false}, {true, true, true});
}

// Spins with the reels' last verdicts on their rings kept and the rings compared anew at every
// join: read every frame and every seventh, while the reels join after each start and stop.
TEST_P(DeferredScrollTest, KeptRingVerdictsShowWhatRingsComparedAnewShow) {
    Stepping anew = {true, true};
    anew.verdictsKept = false;
    expectTheSameRuns({{2, 1}, {3, 7}}, anew, {true, true});
}

INSTANTIATE_TEST_SUITE_P(PlainMachines, DeferredScrollTest, testing::Values(2007, 2003, 2011));

// The same with a machine that holds reels, whose pass is never kept.
class KeptPassTest : public DeferredScrollTest {};

// Spins with the grids' pass kept from frame to frame while its grids, lists and holders stay,
// no machine asked that holds no reel, and the pass laid out anew each frame asking the machine
// of every reel: read every frame, every seventh and seldom.
TEST_P(KeptPassTest, KeptPassShowsWhatThePassLaidEachFrameShows) {
    expectTheSameRuns({{2, 1}, {3, 7}, {3, 31}},
                      {true, true, true, true, true, true, true, false, false},
                      {true, true, true, true, true, true, true, true, true});
}

// The same while the scene changes what a kept pass was made of: a grid out of the tree for
// a frame, a reel stopped by the button, a grid and a rolling sprite rescaled, a holding
// machine made.
TEST_P(KeptPassTest, KeptPassShowsWhatThePassLaidEachFrameShowsAsTheSceneChanges) {
    during = [this](int spin, int f) {
        SlotScreen* grid = nullptr;
        for (SlotScreen* each : machine->slotScreens)
            if (each) grid = each;
        if (!grid) return;
        if (f == 30 + spin) {
            grid->retain();
            machine->removeChild(grid, false);
        } else if (f == 31 + spin) {
            machine->addChild(grid);
            grid->release();
        } else if (f == 50 && spin == 1) {
            tap();
        } else if (f == 20 + 3 * spin) {
            grid->setScale(grid->getScale() * 0.9f);
            std::vector<Reel*> reels = grid->getDisplayedReels();
            if (!reels.empty() && !reels[0]->getElementsVec().empty())
                reels[0]->getElementsVec()[0]->setScale(0.8f);
        } else if (f == 70 - spin) {
            testing_support::ProbeMachine::create();
        }
    };
    expectTheSameRuns({{1, 1}, {2, 11}}, {true, true, true, true, true, true, true, false, false},
                      {true, true, true, true, true, true, true, true, true});
}

INSTANTIATE_TEST_SUITE_P(PlainAndHoldMachines, KeptPassTest,
                         testing::Values(2007, 2003, 2011, 2017));

}  // namespace
