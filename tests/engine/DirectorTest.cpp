/*
 * Exercises the director's frame: the order of its phases, how a span of time is cut into frames,
 * what stopping and restarting do, how the design size is fitted to the view, and what happens at
 * a frame's end. The tests drive it through step, or the fixture's frame and advance, and compare
 * journals, deltas and counters. Director, settings store and clock are shared by the whole
 * process, so tests take differences from a starting count and reset or restore what they change.
 * Scene changes and posted functions wait for a frame to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/ExactSums.h"
#include "engine/FileUtils.h"
#include "engine/FrameCount.h"
#include "engine/MainLoopQueue.h"
#include "engine/Node.h"
#include "engine/QuietPasses.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using DirectorTest = testing_support::EngineTest;

// An instant step that writes into a journal.
struct Mark : ActionInstant {
    // Not owned: the vector must outlive the action and its clones, which write into the same one.
    std::vector<std::string>* journal;
    std::string text;
    Mark(std::vector<std::string>* j, std::string t) : journal(j), text(std::move(t)) {}
    Mark* clone() const override { return new Mark(journal, text); }
    void execute() override { journal->push_back(text); }
};

// The action is started last and still comes first in the journal, so its place follows from the
// frame's phases and not from the order of registration.
TEST_F(DirectorTest, FramePhasesRunInFixedOrder) {
    std::vector<std::string> journal;
    // A local class cannot use the test's local variables, so the journal is handed in as a
    // pointer.
    struct Hooked : Node {
        std::vector<std::string>* journal = nullptr;
        void update(float) override { journal->push_back("update"); }
    };
    Scene* scene = runScene();
    auto* node = new Hooked();
    node->autorelease();
    node->journal = &journal;
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule([&](float) { journal.push_back("timer"); }, "timer");
    auto* mark = new Mark(&journal, "action");
    mark->autorelease();
    node->runAction(mark);
    runOnMainLoop([&] {
        journal.push_back("posted");
        // The switch is only asked for here. The old scene keeps running until this function has
        // returned, and the new one is in place once the frame is over.
        director()->replaceScene(Scene::create());
        EXPECT_EQ(director()->getRunningScene(), scene);
    });
    EXPECT_TRUE(journal.empty());  // running an action never executes it at once
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "update", "timer", "posted"}));
    EXPECT_NE(director()->getRunningScene(), scene);
}

// One second at 1/60 makes 60 frames. A span shorter than the interval still runs as one frame of
// its own length, here 1/120. At an interval of 1/30 the next second adds 30, giving 60 + 1 + 30 =
// 91.
TEST_F(DirectorTest, AdvanceRunsWholeFramesAndTheRemainder) {
    uint64_t before = director()->getTotalFrames();
    advance(1.0);
    EXPECT_EQ(director()->getTotalFrames() - before, 60u);
    advance(1.0 / 120);
    EXPECT_EQ(director()->getTotalFrames() - before, 61u);
    EXPECT_NEAR(director()->getDeltaTime(), 1.0 / 120, 1e-6);
    director()->setAnimationInterval(1.0 / 30);
    advance(1.0);
    EXPECT_EQ(director()->getTotalFrames() - before, 91u);
}

// Time passed while stopped is not made up for: the ten seconds reach no callback, and the first
// frame after the restart gets a delta of 0. The posted function is kept meanwhile and runs once
// in that frame.
TEST_F(DirectorTest, StoppedAnimationRunsNothingAndRestartsWithZeroDelta) {
    Scene* scene = runScene();
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "frame");
    int posted = 0;
    director()->stopAnimation();
    runOnMainLoop([&] { ++posted; });
    advance(10.0);
    EXPECT_TRUE(deltas.empty());
    EXPECT_EQ(posted, 0);
    director()->startAnimation();
    advance(1.0 / 60);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0], 0.0f);
    EXPECT_EQ(posted, 1);
}

// Stopping, restarting and stepping again, between frames and from inside one: which frames run,
// with which delta, and that the clocks move on every step.
TEST_F(DirectorTest, FramesHeldByStopsRestartsAndNestedSteps) {
    // The three Inside operations act from a scheduled callback, while a frame is under way. The
    // others act between frames.
    enum Op { Step, Stop, Start, StepInside, StopInside, RestartInside };
    const double sixtieth = 1.0 / 60;
    // Holds the deltas the callback should see and the number of frames counted. In "stopped
    // inside" the first step runs a frame of 1/60 that stops the director, the next step runs
    // nothing, and the step after Start runs with a delta of 0: two frames out of three steps.
    const struct {
        const char* name;
        std::vector<Op> ops;
        std::vector<float> deltas;
        uint64_t frames;
    } cases[] = {
        {"running", {Step, Step}, {float(sixtieth), float(sixtieth)}, 2},
        {"started while running", {Step, Start, Step}, {float(sixtieth), float(sixtieth)}, 2},
        {"stopped", {Stop, Step, Step}, {}, 0},
        {"restarted", {Stop, Step, Start, Step, Step}, {0, float(sixtieth)}, 2},
        {"restarted twice", {Stop, Start, Start, Step, Step}, {0, float(sixtieth)}, 2},
        {"stopped inside", {StopInside, Step, Step, Start, Step}, {float(sixtieth), 0}, 2},
        {"restarted inside", {RestartInside, Step, Step}, {float(sixtieth), 0, float(sixtieth)}, 3},
        {"a step inside runs no frame", {StepInside, Step}, {float(sixtieth), float(sixtieth)}, 2},
    };
    for (const auto& c : cases) {
        Scene* scene = runScene();
        frame();
        std::vector<float> deltas;
        std::function<void()> inside;
        scene->schedule(
            [&](float dt) {
                deltas.push_back(dt);
                // The function is taken out of inside before it is called, so it runs in one frame
                // only and stays alive while it runs.
                if (inside) std::exchange(inside, nullptr)();
            },
            "frame");
        // Counts start after the frame above, which therefore belongs to no case.
        const uint64_t start = director()->getTotalFrames();
        const int64_t clockStart = Clock::steadyMicros();
        int steps = 0;
        for (Op op : c.ops) {
            // Stop and Start use continue and so take no step of their own. The rest break out of
            // the switch and go on to the step below it, which is where the armed callback runs.
            switch (op) {
                case Step:
                    break;
                case Stop:
                    director()->stopAnimation();
                    continue;
                case Start:
                    director()->startAnimation();
                    continue;
                case StepInside:
                    // The nested step is counted because it moves the clock, although it runs no
                    // frame: this case makes three steps and two frames.
                    inside = [&] {
                        ++steps;
                        director()->step(sixtieth);
                    };
                    break;
                case StopInside:
                    inside = [&] { director()->stopAnimation(); };
                    break;
                case RestartInside:
                    inside = [&] {
                        director()->stopAnimation();
                        director()->startAnimation();
                    };
                    break;
            }
            ++steps;
            director()->step(sixtieth);
        }
        EXPECT_EQ(deltas, c.deltas) << c.name;
        EXPECT_EQ(director()->getTotalFrames() - start, c.frames) << c.name;
        // Whole microseconds of the steps' time.
        EXPECT_GE(Clock::steadyMicros() - clockStart, steps * 16666) << c.name;
        // A step is 16666.67 microseconds, so three steps make 50000, between the bounds 49998 and
        // 50001. Steps taken while stopped are held to the same bounds.
        EXPECT_LE(Clock::steadyMicros() - clockStart, steps * 16667) << c.name;
        // The scheduled callback refers to this case's local variables, so the director has to be
        // reset before they go out of scope.
        director()->reset();
    }
}

// Both axes are scaled on their own: a frame of 1663 x 768 gives 1663 / 1024, about 1.624, across
// and 1 up. The visible size therefore stays the design size whatever the frame's shape. The safe
// area is the whole design rectangle until one is set.
TEST_F(DirectorTest, ExactFitStretchesDesignOverFrame) {
    View* view = View::create("MyApp");
    director()->setOpenGLView(view);
    view->setFrameSize(2048, 1536);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(view->getScaleX(), 2.0f);
    view->setFrameSize(1663, 768);
    EXPECT_NEAR(view->getScaleX(), 1663.0 / 1024, 1e-6);
    EXPECT_EQ(view->getScaleY(), 1.0f);
    EXPECT_EQ(director()->getVisibleSize(), Size(1024, 768));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director()->getSafeAreaRect(), Rect(0, 0, 1024, 768));
    view->setSafeAreaRect(Rect(44, 0, 936, 768));
    EXPECT_EQ(director()->getSafeAreaRect().origin.x, 44);
}

TEST_F(DirectorTest, SettingsGoToTheWriterOnceASecondOfFramesAndToTheFileOnPause) {
    UserDefault* store = UserDefault::getInstance();
    // The count of writes belongs to the process, so the writes of this test are the difference
    // from here.
    const int before = UserDefault::writeCountForTest();
    auto written = [before] { return UserDefault::writeCountForTest() - before; };
    // The key's record in the file: its value as four little-endian bytes.
    auto onDisk = [store](char value) {
        // The length 17 is given because the text holds zero bytes, at the first of which a plain
        // literal would end: 13 letters of the key and the four bytes after it.
        const std::string record =
            std::string("jackpot_grand\4\0\0\0", 17) + value + std::string(3, '\0');
        return TempFolder::read(store->filePath()).find(record) != std::string::npos;
    };
    store->setIntegerForKey("jackpot_grand", 1);
    store->setIntegerForKey("jackpot_grand", 2);
    frame();
    // With the frame before it this comes to about 0.997 s, just short of the second at which
    // changes are handed over. The 0.03 s further on passes it.
    advance(0.98);
    // Writing goes on apart from the frames, so the count means nothing until the writer has
    // finished. Without the wait a write made too early could be missed.
    UserDefault::waitForWriterForTest();
    EXPECT_EQ(written(), 0);
    advance(0.03);
    UserDefault::waitForWriterForTest();
    EXPECT_EQ(written(), 1);  // many changes, one write
    EXPECT_TRUE(onDisk(2));

    store->setIntegerForKey("jackpot_grand", 3);
    advance(0.5);
    UserDefault::waitForWriterForTest();
    EXPECT_EQ(written(), 1);
    // Half a second is not enough for the regular write, so this one comes from the pause. No wait
    // for the writer follows, because stopAnimation itself must not return before the file is
    // written.
    director()->stopAnimation();
    // On disk as the pause returns.
    EXPECT_EQ(written(), 2);
    EXPECT_TRUE(onDisk(3));
}

// A hook that counts its passes is called on the frames it does not tell quiet, and every frame
// is counted: those of another length than it was told, and all while it is not armed.
std::vector<uint64_t> quietHookCalls;
// A plain function, so its record lives outside the test. It notes the director's running total,
// from which the test takes off the start later.
void noteQuietHookCall(float) {
    quietHookCalls.push_back(Director::getInstance()->getTotalFrames());
}

// The pass numbered until is the first one called again: with 4, passes 1 to 3 are quiet and the
// calls come on 4 and 5. Quiet passes are skipped only while armed and only for a frame length
// whose bits equal stepBits.
TEST_F(DirectorTest, HookTellingItsQuietFramesIsCalledOnTheOthers) {
    // Rounded to float first, so that going through a float delta and back leaves its bits as they
    // are.
    const double sixtieth = float(1.0 / 60);
    const struct {
        const char* name;
        bool armed;
        uint64_t until;
        double frameLength;
        std::vector<uint64_t> calls;
    } cases[] = {
        {"not armed", false, 4, sixtieth, {1, 2, 3, 4, 5}},
        {"quiet to the third", true, 4, sixtieth, {4, 5}},
        {"quiet for good", true, UINT64_MAX, sixtieth, {}},
        {"another length", true, UINT64_MAX, 1.0 / 30, {1, 2, 3, 4, 5}},
    };
    // Alone, it is called without the walk over the hooks; beside another, within it.
    for (const bool beside : {false, true}) {
        for (const auto& c : cases) {
            QuietPasses quiet;
            quiet.armed = c.armed;
            quiet.until = c.until;
            quiet.stepBits = exact_sums::bitsOf(sixtieth);
            quietHookCalls.clear();
            int besideCalls = 0;
            if (beside) director()->addFrameHook("beside", [&](float) { ++besideCalls; });
            director()->addFrameHook("quiet", &noteQuietHookCall, &quiet);
            const uint64_t start = director()->getTotalFrames();
            for (int i = 0; i < 5; ++i) director()->step(c.frameLength);
            // The director holds the address of quiet, which ends with this turn of the loop, so
            // the hook must go first. Removing "beside" is also done on the turns that never added
            // it.
            director()->removeFrameHook("quiet");
            director()->removeFrameHook("beside");
            // Made relative to the start, the first of the five frames is number 1, as in the
            // expected lists.
            for (uint64_t& call : quietHookCalls) call -= start;
            EXPECT_EQ(quietHookCalls, c.calls) << c.name << (beside ? " beside" : "");
            // Five in every case, since frames skipped as quiet are counted as well as those that
            // were called.
            EXPECT_EQ(quiet.passes, 5u) << c.name;
            EXPECT_EQ(besideCalls, beside ? 5 : 0) << c.name;
        }
    }
}

// Ends of frames that pass their steps by while none was given work do what the plain ends do,
// frame by frame: released objects (and those their destructors hand over), scene switches,
// posted functions, settings handed over, file answers forgotten.
TEST_F(DirectorTest, FrameEndsWatchedRunTheSameStepsAsPlainEnds) {
    enum Event { Release, Replace, Write, Post, AskFile, Pause, Long };
    // Several events may fall on one frame and are then carried out in the order listed, before
    // that frame's step.
    const struct {
        int frame;
        Event event;
    } script[] = {
        {2, Release},  {3, Write},    {3, AskFile}, {5, Post},      {5, Release},
        {8, Replace},  {9, Write},    {20, Post},   {40, Write},    {70, Write},
        {71, AskFile}, {72, AskFile}, {80, Pause},  {81, Write},    {83, Long},
        {84, Post},    {84, Replace}, {150, Write}, {151, Release},
    };
    // An object released with handsOver set leaves "released" in the journal twice, a frame apart.
    // The one it makes has the flag off, which ends the chain.
    struct Noted : Ref {
        std::vector<std::string>* journal;
        bool handsOver;
        Noted(std::vector<std::string>* j, bool h) : journal(j), handsOver(h) {}
        ~Noted() override {
            journal->push_back("released");
            // One made while the pool releases waits for the next frame's end.
            if (handsOver) (new Noted(journal, false))->autorelease();
        }
    };
    TempFolder folder;
    FileUtils::getInstance()->addSearchPath(folder.path() + "/");
    auto run = [&](bool watched) {
        director()->reset();
        director()->setEndsWatched(watched);
        // A fresh store, its second of frames counted from the first frame.
        UserDefault::destroyInstance();
        std::error_code ec;
        // The file left by the first run would change the second run's first answer. The error
        // code takes the case where there is nothing to remove, so no exception is thrown.
        std::filesystem::remove(folder / "late.txt", ec);
        std::vector<std::string> journal;
        UserDefault* store = UserDefault::getInstance();
        const int before = UserDefault::writeCountForTest();
        int value = 0;
        runScene();
        for (int frame = 0; frame < 300; ++frame) {
            double length = 1.0 / 60;
            for (const auto& e : script) {
                if (e.frame != frame) continue;
                switch (e.event) {
                    case Release:
                        (new Noted(&journal, true))->autorelease();
                        break;
                    case Replace:
                        director()->replaceScene(Scene::create());
                        break;
                    case Write:
                        // The value goes up on each write, so it differs from the one stored
                        // before.
                        store->setIntegerForKey("frame_end_key", ++value);
                        break;
                    case Post:
                        // As many as a bit of the end's work word.
                        for (int i = 0; i < FrameCount::kEndSettings; ++i)
                            runOnMainLoop([&journal] { journal.push_back("posted"); });
                        break;
                    case AskFile:
                        // The question comes before the file is made, so frame 3 finds it missing.
                        // Finding it at frame 71 then needs the earlier answer to have been
                        // forgotten in between.
                        journal.push_back(FileUtils::getInstance()->isFileExist("late.txt")
                                              ? "file there"
                                              : "file missing");
                        folder.put("late.txt", "x");
                        break;
                    case Pause:
                        // The pause hands pending settings over at once, here the change from
                        // frame 70. The frame after the restart runs with a delta of 0.
                        director()->stopAnimation();
                        director()->startAnimation();
                        break;
                    case Long:
                        length = 0.75;
                        break;
                }
            }
            // Taken before the step, because a scene replaced by the script is only switched in
            // while the step runs.
            const Scene* shown = director()->getRunningScene();
            director()->step(length);
            // Lets the writer finish before its count goes into the journal. Otherwise the two
            // runs could differ by timing alone.
            UserDefault::waitForWriterForTest();
            if (director()->getRunningScene() != shown) journal.push_back("switched");
            journal.push_back("frame " + std::to_string(frame) + " written " +
                              std::to_string(UserDefault::writeCountForTest() - before));
        }
        // Quiet frames at the end leave the ends nothing to look at.
        if (watched) {
            EXPECT_EQ(FrameCount::endWork, 0);
        }
        // Set back on after either run, so that the plain run's setting does not reach later
        // tests.
        director()->setEndsWatched(true);
        return journal;
    };
    const std::vector<std::string> plain = run(false);
    EXPECT_EQ(run(true), plain);
    // The script reaches every step.
    for (const char* seen : {"released", "switched", "posted", "file missing", "file there"})
        EXPECT_NE(std::find(plain.begin(), plain.end(), seen), plain.end()) << seen;
    // Six writes end up as four: frames 3, 9 and 40 share the first second, 70 goes out with the
    // pause at 80, 81 follows once the long frame at 83 completes a second, and 150 goes out
    // before the end.
    EXPECT_EQ(plain.back(), "frame 299 written 4");
}

}  // namespace
