/*
 * Checks which frame animation objects show and when they call back, on a scene stepped by the
 * main loop and off it. The fixture registers one file and its timeline; tests create objects from
 * it or from files they add themselves. A table of cases drives one parameterised test, where an
 * object is started, time passes, and its frame, callback counts and running state are compared.
 * Other tests start, stop, remove or replace things from inside a callback, while the frame is
 * still being handed out. The last test plays one long session with frames stepped and again with
 * frames foreseen, and expects equal journals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFAssetTable.h"
#include "engine/gaf/GAFObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

const char* const kFile = "anim/reel.gaf";

// 48 frames at 24 fps: the timeline lasts 2 s, "blast" 0.5 s, "loop" 0.5 s.
class GAFObjectTest : public testing_support::EngineTest {
  protected:
    // The file has to be registered before an asset can be created from it. Sequence ranges
    // include both ends: {10, 21} is 12 frames, and 12 / 24 fps gives the 0.5 s the tests wait
    // for.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addVirtualFile(kFile);
        GAFAssetTable::describe(kFile,
                                {48, 24, Size(200, 50), {{"blast", {10, 21}}, {"loop", {30, 41}}}});
    }

    // Null when the asset cannot be created. The caller gets no reference of its own, so a test
    // that keeps an object off the scene while frames pass must retain it and release it later.
    GAFObject* makeObject() {
        GAFAsset* asset = GAFAsset::create(kFile);
        return asset ? asset->createObject() : nullptr;
    }
};

// One row of the playback test. `begin` is a plain function pointer, so its lambdas cannot
// capture; it may itself let time pass, and `seconds` is what follows it. `finished` and `loops`
// are totals that include calls made during `begin`.
struct PlayCase {
    const char* name;
    void (*begin)(GAFObject*);
    bool onScene;
    double seconds;
    int frame;
    int finished;
    int loops;
    bool running;
};

void wait(double seconds) {
    Director::getInstance()->advance(seconds);
}

void playBlastOnce(GAFObject* o) {
    o->playSequence("blast", false);
}

// Leaves the object frozen on frame 36: 0.25 s at 24 fps is 6 frames on from 30.
void playLoopAndPause(GAFObject* o) {
    o->playSequence("loop", true);
    wait(0.25);
    o->pauseAnimation();
}

// The expected frame is the starting frame plus seconds times fps, wrapped or stopped at the end
// of the range. At 0.5 - 1/60 s "blast" is 11.6 frames in, so it shows 21 and still runs; at 0.5 s
// it shows 21 as well but has finished. Looped "loop" moves 30 frames in 1.25 s, two wraps of 12
// and 6 more, which gives 36. From frame 40 only 8 frames are left, so 0.5 s is enough to end on
// 47.
const PlayCase kPlayCases[] = {
    {"OnceSequenceMidway", playBlastOnce, true, 0.25, 16, 0, 0, true},
    {"OnceSequenceJustBeforeItsEnd", playBlastOnce, true, 0.5 - 1.0 / 60, 21, 0, 0, true},
    {"OnceSequenceAtItsEnd", playBlastOnce, true, 0.5, 21, 1, 0, false},
    {"OnceSequenceLongAfterItsEnd", playBlastOnce, true, 3.0, 21, 1, 0, false},
    {"LoopedSequenceWrapsWithoutFinishing", [](GAFObject* o) { o->playSequence("loop", true); },
     true, 1.25, 36, 0, 2, true},
    {"NonLoopingObjectStopsOnItsLastFrame", [](GAFObject* o) { o->start(); }, true, 2.5, 47, 1, 0,
     false},
    {"LoopedObjectNeverFinishes",
     [](GAFObject* o) {
         // 4.5 s is 108 frames: twice the 48 of the timeline and 12 more, hence frame 12 after two
         // wraps.
         o->setLooped(true);
         o->start();
     },
     true, 4.5, 12, 0, 2, true},
    {"GotoAndStopStays", [](GAFObject* o) { o->gotoAndStop(1); }, true, 2.0, 1, 0, 0, false},
    {"GotoAndPlayGoesOnFromTheFrame", [](GAFObject* o) { o->gotoAndPlay(40); }, true, 0.5, 47, 1, 0,
     false},
    {"PauseFreezesTheFrame", playLoopAndPause, true, 2.0, 36, 0, 0, false},
    {"ResumeGoesOnFromTheFrozenFrame",
     [](GAFObject* o) {
         // The second spent paused adds nothing: from 36, the 0.125 s after resuming is 3 frames,
         // giving 39.
         playLoopAndPause(o);
         wait(1.0);
         o->resumeAnimation();
     },
     true, 0.125, 39, 0, 0, true},
    {"StartAfterTheEndStartsOver",
     [](GAFObject* o) {
         // The first run has ended by now and accounts for the one finish expected. start() then
         // replays the current sequence from its first frame, not the whole timeline: 10 + 6 = 16.
         playBlastOnce(o);
         wait(1.0);
         o->start();
     },
     true, 0.25, 16, 1, 0, true},
    {"HigherFrameRateShortensTheSequence",
     [](GAFObject* o) {
         // At 48 fps the 12 frames of "blast" take 0.25 s, so the run is over exactly when the
         // wait is.
         o->setFps(48);
         playBlastOnce(o);
     },
     true, 0.25, 21, 1, 0, false},
    {"OffSceneObjectDoesNotAdvance", playBlastOnce, false, 2.0, 10, 0, 0, true},
};

// gtest finds this through the argument's namespace, so it must stay beside PlayCase; without it a
// failing case would be printed as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.name;
}

class GAFPlayback : public GAFObjectTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(GAFPlayback, FrameAndFinishFollowTheMainLoop) {
    const PlayCase& c = GetParam();
    Scene* scene = runScene();
    GAFObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    // Keeps the object for the checks below even when the case leaves it off the scene, where no
    // parent holds it while frames pass.
    object->retain();
    if (c.onScene) scene->addChild(object);
    int finished = 0, loops = 0;
    // Both callbacks are set before `begin` runs, so an end or a wrap that happens inside `begin`
    // is counted too.
    object->setAnimationFinishedPlayCallback([&](GAFObject* o) {
        EXPECT_EQ(o, object);
        ++finished;
    });
    object->setAnimationStartedNextLoopDelegate([&](GAFObject*) { ++loops; });
    c.begin(object);
    wait(c.seconds);
    EXPECT_EQ(object->getCurrentFrameIndex(), c.frame);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(loops, c.loops);
    EXPECT_EQ(object->isAnimationRunning(), c.running);
    object->release();
}

// gtest builds test names from these strings, so each row's name must be unique and hold only
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, GAFPlayback, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GAFObjectTest, MissingFileLoadsNoAsset) {
    EXPECT_EQ(GAFAsset::create("anim/missing.gaf"), nullptr);
}

TEST_F(GAFObjectTest, UndescribedAssetHasDefaultsAndEverySequence) {
    Scene* scene = runScene();
    FileUtils::getInstance()->addVirtualFile("anim/plain.gaf");
    GAFAsset* asset = GAFAsset::create("anim/plain.gaf");
    ASSERT_NE(asset, nullptr);
    GAFObject* object = asset->createObjectAndRun(false);
    EXPECT_EQ(object->getTotalFrameCount(), 24);
    EXPECT_EQ(object->getFps(), 24);
    EXPECT_EQ(object->getContentSize(), Size(100, 100));
    // An asset nobody described accepts a sequence name it has never heard of and plays all 24
    // frames for it, which takes 1 s.
    EXPECT_TRUE(object->playSequence("piggy_entry", false));
    scene->addChild(object);
    int finished = 0;
    object->setAnimationFinishedPlayCallback([&](GAFObject*) { ++finished; });
    // Stops one sixtieth short of the end, so that the next wait shows the finish arriving on
    // time, neither early nor late.
    wait(1.0 - 1.0 / 60);
    EXPECT_EQ(finished, 0);
    wait(1.0 / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object->getCurrentFrameIndex(), 23);
}

TEST_F(GAFObjectTest, DescribedAssetRefusesUnknownSequences) {
    GAFObject* object = makeObject();
    object->playSequence("blast", false);
    // A refused name must leave the sequence already playing untouched. Frame 48 is refused as
    // well, since 48 frames are numbered 0 to 47.
    EXPECT_FALSE(object->playSequence("fast", true));
    EXPECT_EQ(object->getCurrentSequenceName(), "blast");
    EXPECT_FALSE(object->gotoAndStop(48));
}

TEST_F(GAFObjectTest, SequenceDurationKeepsOtherNamesOfAnUndescribedAsset) {
    Scene* scene = runScene();
    const char* file = "anim/jackpot.gaf";
    FileUtils::getInstance()->addVirtualFile(file);
    // The duration turns into frames at the default 24 fps: 2.5 * 24 = 60, the last one being 59.
    // Giving "grand" a length does not make the asset a described one, so "major" is still
    // accepted.
    GAFAssetTable::setSequenceDuration(file, "grand", 2.5f);
    GAFObject* object = GAFAsset::create(file)->createObject();
    EXPECT_EQ(object->getTotalFrameCount(), 60);
    EXPECT_TRUE(object->playSequence("major", false));
    EXPECT_TRUE(object->playSequence("grand", false));
    scene->addChild(object);
    wait(2.0);
    EXPECT_TRUE(object->isAnimationRunning());
    wait(0.5);
    EXPECT_FALSE(object->isAnimationRunning());
    EXPECT_EQ(object->getCurrentFrameIndex(), 59);
}

TEST_F(GAFObjectTest, CallbackMayChainReplaceAndClearItself) {
    Scene* scene = runScene();
    GAFObject* object = makeObject();
    scene->addChild(object);
    std::vector<std::string> journal;
    std::string label = "appear done";
    // `label` is captured by copy and lives inside the closure. Reading it after the callback has
    // been replaced works only if the object keeps the running closure until it returns.
    object->setAnimationFinishedPlayCallback([&journal, label](GAFObject* o) {
        o->setAnimationFinishedPlayCallback([&journal](GAFObject* again) {
            journal.push_back("second");
            again->setAnimationFinishedPlayCallback(nullptr);
        });
        journal.push_back(label);  // the replaced closure still runs to its end
        o->playSequence("loop", true);
    });
    object->playSequence("blast", false);
    wait(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"appear done"}));
    EXPECT_EQ(object->getCurrentSequenceName(), "loop");
    EXPECT_TRUE(object->isAnimationRunning());
    // Four rounds of the looped sequence: wraps do not count as finishing, so the new callback
    // stays unused.
    wait(2.0);
    EXPECT_EQ(journal.size(), 1u);
    // The first run calls the second callback, which clears itself; the second run ends with no
    // callback set and must add nothing to the journal.
    for (int run = 0; run < 2; ++run) {
        object->playSequence("blast", false);
        wait(0.5);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"appear done", "second"}));
}

TEST_F(GAFObjectTest, CallbackMayRemoveObjectsThatFinishInTheSameFrame) {
    Scene* scene = runScene();
    GAFObject* first = makeObject();
    GAFObject* second = makeObject();
    scene->addChild(first);
    scene->addChild(second);
    frame();  // only the scene holds them now
    int secondFinished = 0;
    first->setAnimationFinishedPlayCallback([&](GAFObject* self) {
        // `second` ends in this same frame but its turn comes after `first`. Removing it drops the
        // last reference, so the pass must neither call it nor touch it again, and the test reads
        // neither pointer after the wait.
        scene->removeChild(second);
        self->removeFromParent();
        EXPECT_FALSE(self->isRunning());  // still alive until its callback returns
    });
    second->setAnimationFinishedPlayCallback([&](GAFObject*) { ++secondFinished; });
    first->playSequence("blast", false);
    second->playSequence("blast", false);
    wait(0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(secondFinished, 0);
}

// A callback in the middle of a pass: an object it starts after itself steps in the same
// frame, one before itself or one made then waits for the next, one it stops stands at once.
TEST_F(GAFObjectTest, CallbackStartsAndStopsOthersWithinThePass) {
    Scene* scene = runScene();
    frame();
    GAFObject* before = makeObject();
    GAFObject* self = makeObject();
    GAFObject* later = makeObject();
    GAFObject* stopped = makeObject();
    for (GAFObject* o : {before, self, later, stopped}) scene->addChild(o);
    GAFObject* made = nullptr;
    self->setAnimationFinishedPlayCallback([&](GAFObject*) {
        before->playSequence("blast", false);
        later->playSequence("blast", false);
        stopped->stop();
        made = makeObject();
        scene->addChild(made);
        made->playSequence("blast", false);
    });
    self->playSequence("blast", false);
    stopped->playSequence("loop", true);
    director()->step(0.5);  // the whole of "blast" in one frame
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(later->isAnimationRunning());
    EXPECT_EQ(later->getCurrentFrameIndex(), 21);
    EXPECT_FALSE(stopped->isAnimationRunning());
    const int standing = stopped->getCurrentFrameIndex();
    // A quarter second is 6 frames, so 10 + 6 = 16 shows that `before` and `made` took nothing of
    // the 0.5 s frame; had they done so, they would stand on 21.
    director()->step(0.25);
    EXPECT_EQ(before->getCurrentFrameIndex(), 16);
    EXPECT_EQ(made->getCurrentFrameIndex(), 16);
    EXPECT_EQ(stopped->getCurrentFrameIndex(), standing);
}

TEST_F(GAFObjectTest, PositionIsTheTopLeftCornerOfTheContent) {
    Node* button = Node::create();
    button->setContentSize(Size(200, 50));
    GAFObject* object = makeObject();
    // The parent's y axis points up, so the top edge is at y = 50. A box 50 high hanging from
    // there has its origin at 0; at half scale it is 25 high and its origin rises to 50 - 25 = 25.
    object->setPosition(0, button->getContentSize().height);
    button->addChild(object);
    Rect box = object->getBoundingBox();
    EXPECT_EQ(box.origin, Vec2(0, 0));
    EXPECT_EQ(box.size, Size(200, 50));
    object->setScale(0.5f);
    EXPECT_EQ(object->getBoundingBox().origin, Vec2(0, 25));
}

TEST_F(GAFObjectTest, ScreenDumpShowsAssetSequenceFrameAndState) {
    GAFObject* object = makeObject();
    EXPECT_STREQ(object->getKind(), "GAFObject");
    EXPECT_EQ(object->describeContent(), "asset=\"anim/reel.gaf\" sequence=\"\" frame=0 running=0");
    object->playSequence("loop", true);
    // Frame 35 lies within "loop", and the jump keeps the sequence name.
    object->gotoAndPlay(35);
    EXPECT_EQ(object->describeContent(),
              "asset=\"anim/reel.gaf\" sequence=\"loop\" frame=35 running=1");
}


// A session of objects played through frames, with changes in the middle: what it shows (frames
// and states read every `readEvery` frames, and within the callbacks) and when it calls back.
// With `switchEvery`, the way of counting changes between frames that often.
std::vector<std::string> playSession(Scene* scene, int readEvery, int switchEvery) {
    std::vector<std::string> journal;
    std::vector<GAFObject*> objects;
    for (int i = 0; i < 6; ++i) {
        GAFObject* o = GAFAsset::create(kFile)->createObject();
        // The extra reference keeps `leaves` alive between its removal in frame 31 and its return
        // in frame 40, and lets the states be read at the end.
        o->retain();
        scene->addChild(o);
        objects.push_back(o);
    }
    GAFObject* const wraps = objects[0];
    GAFObject* const paused = objects[1];
    GAFObject* const replaced = objects[2];
    GAFObject* const leaves = objects[3];
    GAFObject* const retimed = objects[4];
    GAFObject* const dies = objects[5];
    // `replaced` restarts itself at every end, so its callback also runs after frame 130, when
    // `dies` has been released; this flag keeps it from using that pointer.
    bool diesAlive = true;
    int frameNo = 0;
    auto note = [&](const char* what, GAFObject* o) {
        std::ostringstream line;
        line << frameNo << " " << what << " " << o->getCurrentFrameIndex();
        journal.push_back(line.str());
    };
    wraps->playSequence("loop", true);
    // Read within the pass: one after it has not yet taken this frame, one before has.
    wraps->setAnimationStartedNextLoopDelegate([&](GAFObject* o) {
        note("wrap", o);
        note("later", retimed);
        note("earlier", o);
    });
    paused->setLooped(true);
    paused->start();
    paused->setAnimationStartedNextLoopDelegate([&](GAFObject* o) { note("paused wrap", o); });
    replaced->playSequence("blast", false);
    replaced->setAnimationFinishedPlayCallback([&](GAFObject* o) {
        note("replaced end", o);
        // Started again behind the pass's place and ahead of it.
        o->playSequence("loop", false);
        if (diesAlive) dies->gotoAndPlay(44);
    });
    leaves->playSequence("loop", true);
    leaves->setAnimationStartedNextLoopDelegate([&](GAFObject* o) { note("leaves wrap", o); });
    retimed->gotoAndPlay(3);
    retimed->setAnimationFinishedPlayCallback([&](GAFObject* o) {
        note("retimed end", o);
        o->setLooped(true);
        o->start();
    });
    retimed->setAnimationStartedNextLoopDelegate([&](GAFObject* o) { note("retimed wrap", o); });
    dies->playSequence("blast", true);
    dies->setAnimationFinishedPlayCallback([&](GAFObject* o) { note("dies end", o); });
    // Frame lengths as the host gives them: mostly a sixtieth, a paused start's zero, longer ones.
    auto frameLength = [](int n) {
        if (n == 50) return 0.0;
        if (n >= 70 && n < 75) return 0.05;
        // At 24 fps a sixtieth is 0.4 of an animation frame, 0.05 s is 1.2, and this one is 9.6,
        // most of a 12-frame sequence in one step.
        if (n == 120) return 0.4;
        return 1.0 / 60;
    };
    // Keyed by frame number and applied after that frame's step: a change shows in the same
    // frame's reading, but time acts on it only from the next step.
    const std::map<int, std::function<void()>> changes = {
        {7, [&] { paused->pauseAnimation(); }},
        {19, [&] { paused->resumeAnimation(); }},
        {23, [&] { replaced->playSequence("blast", false); }},
        {31, [&] { leaves->removeFromParent(); }},
        {40, [&] { scene->addChild(leaves); }},
        {45, [&] { retimed->setFps(30); }},
        {61, [&] { paused->stop(); }},
        {66, [&] { paused->start(); }},
        {90, [&] { wraps->gotoAndStop(33); }},
        {97, [&] { wraps->gotoAndPlay(35); }},
        {130, [&] {
             dies->removeFromParent();
             dies->release();
             diesAlive = false;
         }},
    };
    // Counts in the outer variable, because `note` captured it by reference and stamps journal
    // lines with it.
    for (frameNo = 1; frameNo <= 200; ++frameNo) {
        // The check for zero comes first, so a session without switching never divides by it. The
        // switch falls before the step, in the midst of running sequences.
        if (switchEvery && frameNo % switchEvery == 0)
            GAFObject::setFramesForeseen(!GAFObject::areFramesForeseen());
        Director::getInstance()->step(frameLength(frameNo));
        auto change = changes.find(frameNo);
        if (change != changes.end()) change->second();
        if (frameNo % readEvery != 0) continue;
        std::ostringstream line;
        line << frameNo << ":";
        // The last object is `dies`. The change of frame 130 has released it before this reading,
        // so from 130 on the loop stops one short.
        for (size_t i = 0; i + 1 < objects.size() || (frameNo < 130 && i < objects.size()); ++i)
            line << " " << objects[i]->getCurrentFrameIndex()
                 << (objects[i]->isAnimationRunning() ? "+" : "-");
        journal.push_back(line.str());
    }
    // `dies` gave up its reference in frame 130, so only the others are described and released.
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        journal.push_back(objects[i]->describeContent());
        objects[i]->release();
    }
    return journal;
}

// Sets the counting mode for a scope. The end of the scope turns foreseeing on whatever the mode
// was, which also undoes the switches made inside a session; scopes of this kind therefore do not
// nest.
struct FramesForeseen {
    explicit FramesForeseen(bool on) { GAFObject::setFramesForeseen(on); }
    ~FramesForeseen() { GAFObject::setFramesForeseen(true); }
};

// Frames worked out ahead show what stepping every frame shows, whenever read, also when the
// way of counting changes midway.
TEST_F(GAFObjectTest, ForeseenFramesMatchFramesSteppedOneByOne) {
    // Reading every 1000 frames means no reading at all in a session of 200, so nothing but
    // callbacks and the final states is compared and no query can disturb the foreseen frames.
    // Switching every 29 frames changes the mode 6 times, at 29, 58 and so on to 174.
    const struct {
        int readEvery, switchEvery;
    } cases[] = {{1, 0}, {7, 0}, {13, 0}, {1000, 0}, {5, 17}, {1000, 29}};
    for (const auto& c : cases) {
        std::vector<std::string> plain, foreseen;
        {
            FramesForeseen mode(false);
            plain = playSession(runScene(), c.readEvery, 0);
        }
        {
            FramesForeseen mode(true);
            foreseen = playSession(runScene(), c.readEvery, c.switchEvery);
        }
        EXPECT_EQ(plain, foreseen) << "read every " << c.readEvery << ", switched every "
                                   << c.switchEvery;
        // The session reaches its wraps and ends.
        EXPECT_GT(plain.size(), 20u);
    }
}

}  // namespace
