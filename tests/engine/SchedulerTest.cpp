#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameLengths.h"

using namespace engine;

namespace {

class SchedulerTest : public testing_support::EngineTest {
  protected:
    Scheduler* scheduler() { return director()->getScheduler(); }
    // The frame numbers in which a job ran, counted from the frame after scheduling.
    std::vector<uint64_t> runs;
    uint64_t base = 0;
    Scheduler::Callback recorder() {
        base = director()->getTotalFrames();
        return [this](float) { runs.push_back(director()->getTotalFrames() - base); };
    }
    int target = 0;  // any object can be a target
};

struct TimingCase {
    const char* name;
    double interval;
    unsigned repeat;
    double delay;
    double runFor;
    std::vector<uint64_t> frames;
};

class SchedulerTiming : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTiming, RunsOnTheFramesItIsDue) {
    const TimingCase& c = GetParam();
    scheduler()->schedule(recorder(), &target, c.interval, c.repeat, c.delay, false, "job");
    advance(c.runFor);
    EXPECT_EQ(runs, c.frames) << c.name;
}

const unsigned kForever = Scheduler::REPEAT_FOREVER;

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTiming,
    ::testing::Values(TimingCase{"every second, no drift", 1.0, kForever, 0, 3.0, {60, 120, 180}},
                      TimingCase{"not yet due", 1.0, kForever, 0, 0.99, {}},
                      TimingCase{"every frame", 0, kForever, 0, 5.0 / 60, {1, 2, 3, 4, 5}},
                      TimingCase{"once after a delay", 0, 0, 0.25, 2.0, {15}},
                      TimingCase{"repeat 2 runs three times", 0.5, 2, 0, 5.0, {30, 60, 90}},
                      TimingCase{"delay then interval", 0.5, 1, 1.0, 5.0, {60, 90}},
                      TimingCase{"0.05 s count-up", 0.05, kForever, 0, 0.2, {3, 6, 9, 12}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SchedulerTest, ArgumentIsTimeSincePreviousRun) {
    std::vector<float> args;
    scheduler()->schedule([&](float dt) { args.push_back(dt); }, &target, 0.5, false, "job");
    advance(1.0);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_NEAR(args[0], 0.5, 1e-4);
    EXPECT_NEAR(args[1], 0.5, 1e-4);
}

TEST_F(SchedulerTest, ReschedulingReplacesIntervalAndRestartsCounting) {
    scheduler()->schedule(recorder(), &target, 1.0, false, "stopper");
    advance(0.5);  // 30 frames
    scheduler()->schedule([this](float) { runs.push_back(director()->getTotalFrames() - base); },
                          &target, 0.3, false, "stopper");
    advance(1.0);
    // One timer only: 0.3 s after the call, then every 0.3 s; the old 1.0 s timer is gone.
    EXPECT_EQ(runs, (std::vector<uint64_t>{48, 66, 84}));
    EXPECT_EQ(scheduler()->jobCount(), 1u);
}

TEST_F(SchedulerTest, JobCancellingItselfKeepsItsClosureAliveAndMayParkItselfAgain) {
    auto captured = std::make_shared<std::vector<int>>();
    int polls = 0;
    std::function<void(float)> poll;
    poll = [this, captured, &polls, &poll](float) {
        scheduler()->unschedule("checkInternetAvail", &target);
        captured->push_back(++polls);  // the closure's captures are still alive here
        if (polls < 3) scheduler()->schedule(poll, &target, 1.0, false, "checkInternetAvail");
    };
    scheduler()->schedule(poll, &target, 1.0, false, "checkInternetAvail");
    advance(10.0);
    EXPECT_EQ(*captured, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(scheduler()->isScheduled("checkInternetAvail", &target));
}

// Everything dropped from inside a job: its closure stays alive to its end, nothing else
// runs, and a job scheduled afterwards runs from the next frame.
TEST_F(SchedulerTest, JobDroppingEveryJobKeepsItsClosureAlive) {
    auto captured = std::make_shared<std::vector<int>>();
    int laterRuns = 0;
    scheduler()->schedule(
        [this, captured, &laterRuns](float) {
            scheduler()->unscheduleAll();
            captured->push_back(1);
            scheduler()->schedule([&laterRuns](float) { ++laterRuns; }, &target, 0, false, "after");
        },
        &target, 1.0, false, "dropper");
    scheduler()->schedule([&laterRuns](float) { laterRuns += 100; }, &target, 1.0, false, "late");
    advance(1.0 + 2.0 / 60);
    EXPECT_EQ(*captured, std::vector<int>{1});
    EXPECT_EQ(laterRuns, 2);
    EXPECT_EQ(scheduler()->jobCount(), 1u);

    // The same from an update hook, with a hook after it that no longer runs.
    int other = 0;
    scheduler()->scheduleUpdate(
        [this, captured](float) {
            scheduler()->unscheduleAll();
            captured->push_back(2);
        },
        &target, 0, false);
    scheduler()->scheduleUpdate([captured](float) { captured->push_back(3); }, &other, 1, false);
    advance(2.0 / 60);
    EXPECT_EQ(*captured, (std::vector<int>{1, 2}));
    EXPECT_FALSE(scheduler()->isUpdateScheduled(&target));
}

TEST_F(SchedulerTest, UnscheduledDuringFrameDoesNotRunLaterInThatFrame) {
    int other = 0;
    int secondRuns = 0;
    scheduler()->schedule([&](float) { scheduler()->unschedule("second", &other); }, &target, 1.0,
                          false, "first");
    scheduler()->schedule([&](float) { ++secondRuns; }, &other, 1.0, false, "second");
    advance(2.0);
    EXPECT_EQ(secondRuns, 0);
}

TEST_F(SchedulerTest, JobCreatedDuringFrameWaitsForNextFrame) {
    std::vector<uint64_t> frames;
    scheduler()->schedule(
        [&](float) {
            frames.push_back(director()->getTotalFrames());
            scheduler()->schedule([&](float) { frames.push_back(director()->getTotalFrames()); },
                                  &target, 0, 0, 0, false, "child");
        },
        &target, 0, 0, 0, false, "parent");
    advance(3.0 / 60);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SchedulerTest, RunsInSchedulingOrderAndReplacedJobMovesToTheEnd) {
    std::vector<char> order;
    for (char key : {'a', 'b', 'c'})
        scheduler()->schedule([&order, key](float) { order.push_back(key); }, &target, 0, false,
                              std::string(1, key));
    scheduler()->schedule([&order](float) { order.push_back('a'); }, &target, 0, false, "a");
    frame();
    EXPECT_EQ(order, (std::vector<char>{'b', 'c', 'a'}));
}

TEST_F(SchedulerTest, IsScheduledUntilLastRun) {
    scheduler()->schedule([](float) {}, &target, 0, 0, 0.5, false, "once");
    EXPECT_TRUE(scheduler()->isScheduled("once", &target));
    advance(0.4);
    EXPECT_TRUE(scheduler()->isScheduled("once", &target));
    advance(0.2);
    EXPECT_FALSE(scheduler()->isScheduled("once", &target));
    scheduler()->unschedule("never scheduled", &target);  // harmless
}

TEST_F(SchedulerTest, NodeJobsStandStillOffSceneButTargetJobsRun) {
    Scene* scene = runScene();
    Node* onScene = Node::create();
    scene->addChild(onScene);
    Node* offScene = Node::create();
    offScene->retain();
    int onRuns = 0, offRuns = 0, targetRuns = 0;
    onScene->schedule([&](float) { ++onRuns; }, 1.0f, "tick");
    offScene->schedule([&](float) { ++offRuns; }, 1.0f, "tick");
    // A node used as a plain target (never added to a scene) still runs.
    scheduler()->schedule([&](float) { ++targetRuns; }, offScene, 1.0, false,
                          "manageTimePerSecond");
    advance(3.0);
    EXPECT_EQ(onRuns, 3);
    EXPECT_EQ(offRuns, 0);
    EXPECT_EQ(targetRuns, 3);

    // Taken off without clean-up it pauses, and resumes where it stood when added back.
    onScene->retain();
    onScene->removeFromParentAndCleanup(false);
    advance(5.0);
    EXPECT_EQ(onRuns, 3);
    scene->addChild(onScene);
    onScene->release();
    advance(1.0);
    EXPECT_EQ(onRuns, 4);

    // Removal with clean-up ends its jobs for good.
    onScene->retain();
    onScene->removeFromParent();
    scene->addChild(onScene);
    onScene->release();
    advance(3.0);
    EXPECT_EQ(onRuns, 4);
    offScene->release();
}

TEST_F(SchedulerTest, MemberCallbacksAreKnownByNodeAndCallback) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    Scene* scene = runScene();
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->schedule(schedule_selector(Ticker::tick), 0.5f);
    ticker->schedule(schedule_selector(Ticker::tick), 1.0f);  // replaces, never two timers
    EXPECT_TRUE(ticker->isScheduled(schedule_selector(Ticker::tick)));
    advance(2.0);
    EXPECT_EQ(ticker->ticks, 2);
    ticker->unschedule(schedule_selector(Ticker::tick));
    advance(2.0);
    EXPECT_EQ(ticker->ticks, 2);
}

TEST_F(SchedulerTest, EachNodesMemberCallbacksAndTextJobsAreKnownApart) {
    struct Ticker : Node {
        int a = 0, b = 0, text = 0;
        void tickA(float) { ++a; }
        void tickB(float) { ++b; }
    };
    Scene* scene = runScene();
    Ticker* tickers[2];
    for (Ticker*& ticker : tickers) {
        ticker = new Ticker();
        ticker->autorelease();
        scene->addChild(ticker);
        ticker->schedule(schedule_selector(Ticker::tickA), 0.5f);
        ticker->schedule(schedule_selector(Ticker::tickB), 0.5f);
        ticker->schedule([ticker](float) { ++ticker->text; }, 0.5f, "");
    }
    tickers[0]->unschedule(schedule_selector(Ticker::tickA));
    tickers[1]->unschedule("");
    tickers[1]->scheduleOnce(schedule_selector(Ticker::tickB), 0.25f);  // replaces its timer
    EXPECT_EQ(scheduler()->jobCount(), 4u);
    EXPECT_FALSE(tickers[0]->isScheduled(schedule_selector(Ticker::tickA)));
    EXPECT_TRUE(tickers[0]->isScheduled(schedule_selector(Ticker::tickB)));
    EXPECT_TRUE(tickers[0]->isScheduled(""));
    EXPECT_TRUE(tickers[1]->isScheduled(schedule_selector(Ticker::tickA)));
    EXPECT_FALSE(tickers[1]->isScheduled(""));
    advance(1.0);
    EXPECT_EQ(std::vector<int>({tickers[0]->a, tickers[0]->b, tickers[0]->text}),
              std::vector<int>({0, 2, 2}));
    EXPECT_EQ(std::vector<int>({tickers[1]->a, tickers[1]->b, tickers[1]->text}),
              std::vector<int>({2, 1, 0}));
    EXPECT_FALSE(tickers[1]->isScheduled(schedule_selector(Ticker::tickB)));
    EXPECT_EQ(scheduler()->jobCount(), 3u);
}

TEST_F(SchedulerTest, DestroyedNodeLosesItsJobs) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "frame");
    node->removeFromParentAndCleanup(false);  // destroyed: nobody else holds it
    advance(1.0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(scheduler()->jobCount(), 0u);
}

TEST_F(SchedulerTest, UpdateHooksRunByPriorityThenOrder) {
    Scene* scene = runScene();
    std::vector<int> order;
    struct Hooked : Node {
        std::vector<int>* order = nullptr;
        int id = 0;
        void update(float) override { order->push_back(id); }
    };
    for (auto [id, priority] : std::vector<std::pair<int, int>>{{1, 5}, {2, -1}, {3, 5}, {4, 0}}) {
        auto* node = new Hooked();
        node->autorelease();
        node->order = &order;
        node->id = id;
        scene->addChild(node);
        node->scheduleUpdateWithPriority(priority);
    }
    advance(1.0 / 60);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

struct DuesForeseen {
    explicit DuesForeseen(bool on) { Scheduler::setDuesForeseen(on); }
    ~DuesForeseen() { Scheduler::setDuesForeseen(true); }
};

// One call of a session: its frame, name and argument bits.
std::string callLine(int frameNo, const char* name, float dt) {
    uint32_t bits = 0;
    std::memcpy(&bits, &dt, sizeof bits);
    std::ostringstream line;
    line << frameNo << " " << name << " " << std::hex << bits;
    return line.str();
}

// Frames 1 to `last` (counted in frameNo), the way of counting switched every so many, each
// followed by its change.
void playFrames(int last, int& frameNo, double (*frameLength)(int), int switchEvery,
                const std::map<int, std::function<void()>>& changes) {
    for (frameNo = 1; frameNo <= last; ++frameNo) {
        if (switchEvery && frameNo % switchEvery == 0)
            Scheduler::setDuesForeseen(!Scheduler::areDuesForeseen());
        Director::getInstance()->step(frameLength(frameNo));
        auto change = changes.find(frameNo);
        if (change != changes.end()) change->second();
    }
}

// A session of jobs of several intervals, repeats and delays on nodes and plain targets, with
// changes between frames and from inside callbacks: each call's frame, name and argument bits.
std::vector<std::string> playTimers(Scene* scene, double (*frameLength)(int), int switchEvery) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<std::string> journal;
    int frameNo = 0;
    auto note = [&](const char* name, float dt) { journal.push_back(callLine(frameNo, name, dt)); };
    auto job = [&](const char* name) { return [&note, name](float dt) { note(name, dt); }; };
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    b->retain();
    int target = 0;
    bool nested = false;
    a->schedule(job("half"), 0.5f, "half");
    scheduler->schedule(job("poll"), &target, 1.0, false, "poll");
    // Every frame, and what it changes from inside the pass.
    a->schedule(
        [&](float dt) {
            note("tick", dt);
            if (frameNo == 37) b->removeFromParentAndCleanup(false);
            if (frameNo == 44) scene->addChild(b);
            if (frameNo == 52) a->unschedule("half");
            if (frameNo == 58) a->schedule(job("half again"), 0.25f, "half");
            if (frameNo == 63) scheduler->pauseTarget(&target);
            if (frameNo == 85) scheduler->resumeTarget(&target);
            if (frameNo == 101 && !nested) {
                nested = true;
                scheduler->runTimers(dt);
            }
            if (frameNo == 140) a->schedule(job("once in tick"), 0, 0, 0.2f, "once");
            if (frameNo == 230) {
                scheduler->unscheduleAll();
                scheduler->schedule(job("after all"), &target, 0.1, false, "after");
                scheduler->schedule(job("every after all"), &target, 0, false, "every");
            }
        },
        "tick");
    b->schedule(job("repeat"), 0.3f, 5, 0.25f, "repeat");
    b->schedule(job("b every"), "b every");
    scheduler->schedule(job("once"), &target, 0, 0, 0.7, false, "once");
    a->schedule(job("count"), 0.05f, "count");
    scheduler->schedule(job("forty"), &target, 0, 40, 0, false, "forty");
    // One that kills another and itself.
    scheduler->schedule(
        [&](float dt) {
            note("killer", dt);
            a->unschedule("count");
            scheduler->unschedule("killer", &target);
        },
        &target, 1.5, false, "killer");
    const std::map<int, std::function<void()>> changes = {
        {20, [&] { scheduler->pauseTarget(&target); }},
        {26, [&] { scheduler->resumeTarget(&target); }},
        {70, [&] { b->removeFromParentAndCleanup(false); }},
        {76, [&] { scene->addChild(b); }},
        {90, [&] { a->schedule(job("count"), 0.05f, "count"); }},
        {120, [&] { scheduler->schedule(job("late"), &target, 0.4, 3, 0.1, false, "late"); }},
        {170, [&] { b->unschedule("b every"); }},
    };
    playFrames(260, frameNo, frameLength, switchEvery, changes);
    // The journal and the target go with this call.
    scheduler->unscheduleAll();
    b->release();
    return journal;
}

using testing_support::sixtieths;
using testing_support::tenths;
using testing_support::thirtieths;

// As a host gives them: a paused start's zero, longer and uneven ones among sixtieths.
double irregular(int n) {
    if (n == 50) return 0;
    if (n >= 60 && n < 70) return 1.0 / 30;
    if (n == 95) return 0.4;
    if (n >= 150 && n < 160) return 0.013 + n % 3 * 0.004;
    return 1.0 / 60;
}

using Session = std::vector<std::string> (*)(Scene*, double (*)(int), int);

// A session played counting every pass and with dues worked out ahead (switched every so many
// frames): the same calls. The calls there were.
size_t expectWaysAlike(const std::function<Scene*()>& scene, Session play,
                       double (*frameLength)(int), int switchEvery, const char* name) {
    std::vector<std::string> plain, foreseen;
    {
        DuesForeseen mode(false);
        plain = play(scene(), frameLength, 0);
    }
    {
        DuesForeseen mode(true);
        foreseen = play(scene(), frameLength, switchEvery);
    }
    EXPECT_EQ(plain, foreseen) << name;
    return plain.size();
}

// Dues worked out ahead run the jobs that counting every pass runs, on the same frames with the
// same arguments, also when the way of counting changes midway.
TEST_F(SchedulerTest, ForeseenDuesMatchTimesCountedEveryPass) {
    const struct {
        const char* name;
        double (*frameLength)(int);
        int switchEvery;
    } cases[] = {{"1/60", sixtieths, 0},
                 {"1/30", thirtieths, 0},
                 {"0.1", tenths, 0},
                 {"irregular", irregular, 0},
                 {"1/60 switched", sixtieths, 23},
                 {"irregular switched", irregular, 7}};
    const auto scene = [this] { return runScene(); };
    for (const auto& c : cases) {
        EXPECT_GT(expectWaysAlike(scene, playTimers, c.frameLength, c.switchEvery, c.name), 300u);
    }
}

// A session whose every-frame work is one member callback, as a machine's rolling job is, with
// a counted job beside it: the one job changes the plan from inside at times (a second job due
// every pass, its node leaving and coming back, a repeat that runs out, dropping everything).
struct LoneTicker : Node {
    std::function<void(float)> onTick;
    void tick(float dt) { onTick(dt); }
};

// Where the lone job's counted neighbours and the second job due every pass are scheduled: on
// another node, on a plain target or on the ticker itself (then one node is watched, or none).
enum class Beside { OtherNode, PlainTarget, Ticker };

template <Beside beside>
std::vector<std::string> playLoneTimer(Scene* scene, double (*frameLength)(int), int switchEvery) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::vector<std::string> journal;
    int frameNo = 0;
    auto note = [&](const char* name, float dt) { journal.push_back(callLine(frameNo, name, dt)); };
    auto job = [&](const char* name) { return [&note, name](float dt) { note(name, dt); }; };
    auto* ticker = new LoneTicker();
    ticker->autorelease();
    ticker->retain();
    scene->addChild(ticker);
    Node* other = Node::create();
    other->retain();
    scene->addChild(other);
    int target = 0;
    auto besideJob = [&](const char* name, float interval) {
        if (beside == Beside::OtherNode) other->schedule(job(name), interval, name);
        if (beside == Beside::Ticker) ticker->schedule(job(name), interval, name);
        if (beside == Beside::PlainTarget)
            scheduler->schedule(job(name), &target, interval, false, name);
    };
    auto unscheduleBeside = [&](const char* name) {
        other->unschedule(name);
        ticker->unschedule(name);
        scheduler->unschedule(name, &target);
    };
    ticker->onTick = [&](float dt) {
        note("tick", dt);
        if (frameNo == 30) besideJob("second", 0);
        if (frameNo == 41) unscheduleBeside("second");
        if (frameNo == 55) ticker->removeFromParentAndCleanup(false);
        if (frameNo == 90) {
            // Run out from inside: three more runs, then the repeat ends it.
            ticker->schedule(schedule_selector(LoneTicker::tick), 0, 3, 0);
        }
        if (frameNo == 150) scheduler->unscheduleAll();
    };
    ticker->schedule(schedule_selector(LoneTicker::tick));
    besideJob("quarter", 0.25f);
    scheduler->schedule(job("poll"), &target, 0.7, 20, 0.1, false, "poll");
    const std::map<int, std::function<void()>> changes = {
        {60, [&] { scene->addChild(ticker); }},
        {70, [&] { ticker->schedule(schedule_selector(LoneTicker::tick)); }},
        {75, [&] { ticker->removeFromParentAndCleanup(false); }},
        {78, [&] { scene->addChild(ticker); }},
        {110, [&] { ticker->schedule(schedule_selector(LoneTicker::tick)); }},
        {120, [&] { other->removeFromParentAndCleanup(false); }},
        {130, [&] { scene->addChild(other); }},
        {160, [&] { ticker->schedule(schedule_selector(LoneTicker::tick)); }},
    };
    playFrames(200, frameNo, frameLength, switchEvery, changes);
    scheduler->unscheduleAll();
    ticker->release();
    other->release();
    return journal;
}

TEST_F(SchedulerTest, LoneEveryFrameJobRunsAsWhenCountedEveryPass) {
    const struct {
        const char* name;
        double (*frameLength)(int);
        int switchEvery;
    } cases[] = {{"1/60", sixtieths, 0},
                 {"0.1", tenths, 0},
                 {"irregular", irregular, 0},
                 {"1/60 switched", sixtieths, 17}};
    const auto scene = [this] { return runScene(); };
    const Session layouts[] = {playLoneTimer<Beside::OtherNode>, playLoneTimer<Beside::PlainTarget>,
                               playLoneTimer<Beside::Ticker>};
    for (const Session play : layouts) {
        for (const auto& c : cases)
            EXPECT_GT(expectWaysAlike(scene, play, c.frameLength, c.switchEvery, c.name), 150u);
    }
}

}  // namespace
