/*
 * Runs actions on nodes of a live scene, steps the director by hand and compares positions,
 * scales, angles, opacities and action counts with worked values. The earlier tests pin what an
 * action, a sequence, a repeat or an ease does, down to the frame in which it ends. Many of the
 * later ones play one script twice, with a shortcut of the action manager or of RepeatForever off
 * and then on, and compare the logged text as a whole. Those switches are static and outlive a
 * test, so the tests that touch them leave them switched on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A node in the running scene, in a known state, driven by frames of 1/60 s.
class ActionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        _node = addNode();
    }

    // The start values differ from a fresh node's so that relative and absolute actions end apart:
    // from a scale of 2, ScaleTo 4 ends at 4 but ScaleBy 3 at 6. The plain angle and the 3D
    // rotation are separate, for RotateBy 90 is expected at 120 although setRotation3D came later
    // with a z of 0. The scene holds the node, so a test that takes it out and reads it afterwards
    // has to retain it first.
    Node* addNode() {
        Node* node = Node::create();
        node->setPosition(10, 20);
        node->setScale(2);
        node->setRotation(30);
        node->setRotation3D(Vec3(0, 10, 0));
        node->setOpacity(200);
        _scene->addChild(node);
        return node;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->step(1.0 / 60);
    }

    // Opacity and colour are left out, so a test that cares about them compares them beside this.
    static std::vector<float> state(const Node* n) {
        const Vec3& r = n->getRotation3D();
        return {n->getPositionX(),
                n->getPositionY(),
                n->getScaleX(),
                n->getScaleY(),
                n->getRotation(),
                r.x,
                r.y,
                r.z};
    }

    // The text is captured by copy, because the step runs in a later frame than the call that made
    // it.
    CallFunc* note(const std::string& text) {
        return CallFunc::create([this, text] { _journal.push_back(text); });
    }

    Scene* _scene = nullptr;
    Node* _node = nullptr;
    std::vector<std::string> _journal;
};

using Strings = std::vector<std::string>;

// make is a function so that the action is created inside the running test, with the engine set
// up, and not while the parameter list is built. halfway and end are absolute readings that follow
// from the state addNode gives.
struct TimedCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;  // lasts 0.2 s, twelve frames
    std::function<float(const Node*)> read;
    float halfway;
    float end;
};

// GoogleTest finds this by its name and argument types and prints a case with it, in place of the
// bytes of the struct.
void PrintTo(const TimedCase& c, std::ostream* out) {
    *out << c.name;
}

float posX(const Node* n) {
    return n->getPositionX();
}
float opacity(const Node* n) {
    return n->getOpacity();
}

class ActionTiming : public ActionTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(ActionTiming, HalfwayAfterSixFramesAndExactEndInTheTwelfth) {
    const TimedCase& c = GetParam();
    _node->runAction(c.make());
    frames(6);
    // FadeIn from 200 stands at 227.5 halfway, which a byte can only show as 227 or 228, hence a
    // margin just over a half.
    EXPECT_NEAR(c.read(_node), c.halfway, 0.51);  // bytes round
    frames(5);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
    // Twelve steps of 1/60 s add up to the 0.2 s only within rounding. The action must still end
    // in this frame, leave its exact end value and be dropped from the node's count.
    frames(1);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(c.read(_node), c.end);
}

// The numbers start from x 10, y 20, scale 2, angle 30 and opacity 200. MoveTo 110 is at (10 +
// 110) / 2 = 60 halfway, EaseQuadIn at 10 + 0.25 * 100 = 35, and EaseBackOut at 10 + 1.0877 * 100
// = 118.77. Four repeats of 0.05 s have done two rounds by then, 10 + 2 * 10 = 30. A new case has
// to last 0.2 s as well, or the frame counts of the test no longer fit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionTiming,
    ::testing::Values(
        TimedCase{"MoveTo", [] { return MoveTo::create(0.2f, Vec2(110, 0)); }, posX, 60, 110},
        TimedCase{"MoveBy", [] { return MoveBy::create(0.2f, Vec2(0, 40)); },
                  [](const Node* n) { return n->getPositionY(); }, 40, 60},
        TimedCase{"ScaleTo", [] { return ScaleTo::create(0.2f, 4); },
                  [](const Node* n) { return n->getScaleX(); }, 3, 4},
        TimedCase{"ScaleToXY", [] { return ScaleTo::create(0.2f, 1, 0); },
                  [](const Node* n) { return n->getScaleY(); }, 1, 0},
        TimedCase{"ScaleBy", [] { return ScaleBy::create(0.2f, 3); },
                  [](const Node* n) { return n->getScaleY(); }, 4, 6},
        TimedCase{"RotateBy", [] { return RotateBy::create(0.2f, 90); },
                  [](const Node* n) { return n->getRotation(); }, 75, 120},
        TimedCase{"RotateBy3D", [] { return RotateBy3D::create(0.2f, Vec3(0, 90, 0)); },
                  [](const Node* n) { return n->getRotation3D().y; }, 55, 100},
        TimedCase{"RotateTo3D", [] { return RotateTo3D::create(0.2f, Vec3(0, 90, 0)); },
                  [](const Node* n) { return n->getRotation3D().y; }, 50, 90},
        TimedCase{"FadeTo", [] { return FadeTo::create(0.2f, 100); }, opacity, 150, 100},
        TimedCase{"FadeIn", [] { return FadeIn::create(0.2f); }, opacity, 227.5f, 255},
        TimedCase{"FadeOut", [] { return FadeOut::create(0.2f); }, opacity, 100, 0},
        TimedCase{"TintTo", [] { return TintTo::create(0.2f, 55, 0, 0); },
                  [](const Node* n) { return float(n->getColor().r); }, 155, 55},
        TimedCase{"BezierTo",
                  [] {
                      // With the start at 10, the four points are 40 apart, and so the curve runs
                      // evenly: (10 + 3 * 50 + 3 * 90 + 130) / 8 = 70 halfway.
                      return BezierTo::create(0.2f, {{50, 0}, {90, 0}, {130, 0}});
                  },
                  posX, 70, 130},
        TimedCase{"DelayTime", [] { return DelayTime::create(0.2f); }, posX, 10, 10},
        TimedCase{"Sequence",
                  [] {
                      // The halfway reading falls on the border of the two moves: the first has
                      // given its full 20 and the second nothing yet.
                      return Sequence::create(MoveBy::create(0.1f, Vec2(20, 0)),
                                              MoveBy::create(0.1f, Vec2(20, 0)));
                  },
                  posX, 30, 50},
        // The move ends halfway; the spawn lasts as long as the delay.
        TimedCase{"Spawn",
                  [] {
                      return Spawn::create(MoveBy::create(0.1f, Vec2(100, 0)),
                                           DelayTime::create(0.2f));
                  },
                  posX, 110, 110},
        TimedCase{"Repeat", [] { return Repeat::create(MoveBy::create(0.05f, Vec2(10, 0)), 4); },
                  posX, 30, 50},
        TimedCase{"EaseQuadIn",
                  [] { return EaseQuadIn::create(MoveBy::create(0.2f, Vec2(100, 0))); }, posX, 35,
                  110},
        // Overshoots past the end halfway.
        TimedCase{"EaseBackOut",
                  [] { return EaseBackOut::create(MoveBy::create(0.2f, Vec2(100, 0))); }, posX,
                  118.77f, 110}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, RunningWaitsForTheNextFrameWhichAdvancesByItsDelta) {
    _node->runAction(MoveBy::create(1, Vec2(60, 0)));
    EXPECT_EQ(_node->getPositionX(), 10);
    // The first frame already counts in full: a quarter of a second gives a quarter of 60, so x
    // goes from 10 to 25.
    director()->step(0.25);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 25);
}

TEST_F(ActionTest, ZeroDurationAppliesTheEndStateAtTheFirstFrame) {
    // A fresh node is white already, so without another colour first the tint would have nothing
    // to show.
    _node->setColor(Color3B(75, 75, 75));
    _node->runAction(TintTo::create(0, 255, 255, 255));
    _node->runAction(ScaleTo::create(0, 0.1f));
    frame();
    EXPECT_EQ(_node->getColor(), Color3B::WHITE);
    EXPECT_EQ(_node->getScale(), 0.1f);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// Being outside the running scene pauses an action without dropping it. The node's count still
// includes it, and once the node is back the action goes on from the time it had reached. Only a
// removal with cleanup discards it.
TEST_F(ActionTest, ActionsOutsideTheRunningTreeStandStillAndStillCount) {
    Node* loose = Node::create();
    loose->retain();
    // Sixty frames are longer than the whole move of 0.5 s, so an action that kept running would
    // be seen at its end.
    auto standsStillAt = [&](float x) {
        frames(60);
        EXPECT_FLOAT_EQ(loose->getPositionX(), x);
        EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);
    };
    loose->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    standsStillAt(0);
    _scene->addChild(loose);
    // Fifteen frames are half of the 0.5 s, so x reaches 15. The fifteen after the return cover
    // the other half and end at 30.
    frames(15);
    loose->removeFromParentAndCleanup(false);
    standsStillAt(15);
    _scene->addChild(loose);
    frames(15);
    EXPECT_EQ(loose->getPositionX(), 30);
    loose->runAction(MoveBy::create(1, Vec2(1, 0)));
    // Without an argument, removeFromParent cleans up too, unlike the call with false above.
    loose->removeFromParent();
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    loose->release();
}

// The manager knows the ease, not the move inside it. The lookup by tag therefore gives the
// wrapper, the inner move keeps no tag, and stopping the wrapper stops the move with it.
TEST_F(ActionTest, TagsFindAndStopTheOutermostAction) {
    auto* move = MoveBy::create(1, Vec2(60, 0));
    auto* bounce = EaseBackOut::create(move);
    bounce->setTag(2414);
    _node->runAction(bounce);
    _node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(_node->getActionByTag(2414), bounce);
    EXPECT_EQ(move->getTag(), Action::INVALID_TAG);
    frames(6);
    _node->stopActionByTag(2414);
    float x = _node->getPositionX();
    frames(6);
    EXPECT_EQ(_node->getPositionX(), x);
    // The rotation was not stopped: twelve frames are 0.2 s of its 60 degrees a second, 30 + 12 =
    // 42.
    EXPECT_FLOAT_EQ(_node->getRotation(), 42);
    EXPECT_EQ(_node->getActionByTag(2414), nullptr);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 1u);
}

// A target's many actions keep their order and tags as some end and others join.
TEST_F(ActionTest, ManyActionsOfOneTargetKeepTheirOrderAsSomeEnd) {
    // Odd tags wait 1 s and even ones 0.02 s, which takes two frames. With tag 1 stopped by hand
    // and 2, 4 and 6 run out, 3 and 5 are left.
    std::vector<Action*> runs;
    for (int tag = 1; tag <= 6; ++tag) {
        runs.push_back(_node->runAction(DelayTime::create(tag % 2 ? 1.f : 0.02f)));
        runs.back()->setTag(tag);
    }
    _node->stopAction(runs[0]);
    frames(2);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 2u);
    for (int tag = 7; tag <= 9; ++tag) _node->runAction(DelayTime::create(1))->setTag(tag);
    // Counted from inside its own step, the callback is still one of the actions: 3, 5, 7, 8, 9
    // and itself make 6. After the frame it is gone and 5 remain.
    _node->runAction(CallFunc::create([this] {
        _journal.push_back(std::to_string(_node->getNumberOfRunningActions()));
    }));
    frames(1);
    EXPECT_EQ(_journal, (Strings{"6"}));
    std::string left;
    for (int tag = 1; tag <= 9; ++tag) left += _node->getActionByTag(tag) ? '+' : '-';
    EXPECT_EQ(left, "--+-+-+++");
    EXPECT_EQ(_node->getNumberOfRunningActions(), 5u);
}

// Targets stopped between frames, alone or beside other stops, leave the others stepping in the
// order they started, and a target run again steps last; what is left runs and counts as before.
TEST_F(ActionTest, TargetsStoppedBetweenFramesLeaveTheOthersInTheirOrder) {
    // stop gets the nodes and their second actions and works between two frames. order is what one
    // frame notes after the stopped notes were started again.
    struct Case {
        const char* name;
        std::function<void(std::vector<Node*>&, std::vector<Action*>&)> stop;
        Strings order;
    };
    const Case cases[] = {
        {"one target", [](auto& n, auto&) { n[1]->stopAllActions(); }, {"a", "c", "d", "e", "b"}},
        // Its other action keeps its place.
        {"by tag", [](auto& n, auto&) { n[3]->stopActionByTag(5); }, {"a", "b", "c", "d", "e"}},
        {"one of two actions, then a target",
         [](auto& n, auto& extra) {
             n[2]->stopAction(extra[2]);
             n[0]->stopAllActions();
         },
         {"b", "c", "d", "e", "a"}},
        {"two targets",
         [](auto& n, auto&) {
             n[4]->stopAllActions();
             n[1]->stopAllActions();
         },
         {"a", "c", "d", "b", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> nodes;
        std::vector<Action*> extra;
        for (int i = 0; i < 5; ++i) {
            nodes.push_back(addNode());
            const std::string name(1, char('a' + i));
            // A round without length fires once a frame, so the journal shows the order in which
            // the targets are stepped. The long delay beside it gives each node a second action,
            // so that a target can lose one and still keep its place.
            nodes.back()->runAction(RepeatForever::create(Sequence::create(note(name))))->setTag(5);
            extra.push_back(nodes.back()->runAction(DelayTime::create(10)));
        }
        frames(1);
        c.stop(nodes, extra);
        _journal.clear();
        frames(1);
        // This frame runs before anything is started again, so it must note fewer names than there
        // are nodes.
        Strings left = _journal;
        // The stopped ones start again, behind the others.
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i]->getActionByTag(5)) continue;
            const std::string name(1, char('a' + i));
            // The restart goes by index and not by the order of the stops. In the last case e was
            // stopped before b, yet b starts first, and so b comes before e. In the case by tag, d
            // still has its delay and returns to its old place.
            nodes[i]->runAction(RepeatForever::create(Sequence::create(note(name))));
        }
        _journal.clear();
        frames(1);
        EXPECT_EQ(_journal, c.order);
        EXPECT_LT(left.size(), c.order.size());
        size_t actions = 0;
        for (Node* node : nodes) actions += node->getNumberOfRunningActions();
        // The manager keeps a total of its own, and it has to agree with the sum over the nodes
        // after the stops and restarts.
        EXPECT_EQ(director()->getActionManager()->totalActions(), actions);
        for (Node* node : nodes) node->removeFromParent();
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

// One frame lasts about 0.0167 s. It passes the wait to 0.005 s and the move to 0.01 s, with the
// three notes around them, and stops inside the wait of 1 s, so d is not reached. The move is
// passed within the frame and must still leave its full 5.
TEST_F(ActionTest, OneFrameRunsEveryStepItPassesInOrder) {
    _node->runAction(Sequence::create(note("a"), DelayTime::create(0.005f), note("b"),
                                      MoveBy::create(0.005f, Vec2(5, 0)), note("c"),
                                      DelayTime::create(1), note("d")));
    frames(1);
    EXPECT_EQ(_journal, (Strings{"a", "b", "c"}));
    EXPECT_EQ(_node->getPositionX(), 15);

    _journal.clear();
    // The empty entry in the middle is skipped and does not cut the list short, so f still runs.
    _node->runAction(Sequence::create({note("e"), nullptr, note("f")}));
    frame();
    EXPECT_EQ(_journal, (Strings{"e", "f"}));
}

TEST_F(ActionTest, ListsIgnoreEmptyEntries) {
    std::vector<FiniteTimeAction*> list{DelayTime::create(0.5f), nullptr, DelayTime::create(1)};
    // A sequence adds its parts, 0.5 + 1 = 1.5, and a spawn takes the longest, 1. The empty entry
    // adds nothing to either, and a single part left over must still give a valid action.
    EXPECT_FLOAT_EQ(Sequence::create(list)->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(Spawn::create(list)->getDuration(), 1);
    EXPECT_FLOAT_EQ(Sequence::create(DelayTime::create(0.5f), nullptr)->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(Spawn::create({DelayTime::create(0.5f), nullptr})->getDuration(), 0.5f);
}

// A sequence can lose its target in the middle of its own step. The steps after that one must not
// run, neither the instant one due in the same frame nor the one behind the wait. The cases reach
// this by stopping the actions and by removing the node.
TEST_F(ActionTest, StepThatStopsOrRemovesItsTargetEndsTheSequence) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> step;
    };
    const Case cases[] = {
        {"stop all", [] { return CallFuncN::create([](Node* n) { n->stopAllActions(); }); }},
        {"stop by tag", [] { return CallFuncN::create([](Node* n) { n->stopActionByTag(7); }); }},
        {"remove self", [] { return RemoveSelf::create(); }},
        {"remove from parent",
         [] { return CallFuncN::create([](Node* n) { n->removeFromParent(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _journal.clear();
        Node* node = addNode();
        Action* sequence = Sequence::create(note("before"), c.step(), note("after"),
                                            DelayTime::create(0.1f), note("late"));
        // The tag goes on the outermost action, since that is what stopActionByTag finds in the
        // second case.
        sequence->setTag(7);
        node->runAction(sequence);
        // Twenty frames outlast the 0.1 s wait, so a sequence that lived on would have noted
        // "late". The node is not read afterwards, as the test holds no reference to it and some
        // of the steps remove it.
        frames(20);
        EXPECT_EQ(_journal, (Strings{"before"}));
    }
}

// A step whose callback takes its node out of the running tree holds back the node's later
// actions in that frame, whatever kind they are, and they go on once the node is back.
TEST_F(ActionTest, StepThatTakesItsNodeOutOfTheTreeHoldsBackItsLaterActions) {
    // fadesInline chooses how a plain fade is stepped, so that the same fade is tried on both ways
    // through the manager.
    struct Case {
        const char* name;
        std::function<Action*()> later;
        bool fadesInline;
    };
    const Case cases[] = {
        {"plain fade", [] { return FadeTo::create(0.1f, 0); }, true},
        {"fade stepped virtually", [] { return FadeTo::create(0.1f, 0); }, false},
        {"bounce", [] { return EaseBackOut::create(MoveTo::create(0.1f, Vec2(0, 0))); }, true},
        {"move", [] { return MoveBy::create(0.1f, Vec2(5, 5)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionManager::setPlainFadesInline(c.fadesInline);
        Node* node = addNode();
        node->retain();
        // This runs first and takes the node out without cleanup, so the action after it stays on
        // the node but has to sit out the rest of the frame. The node is retained because the
        // scene lets go of it here.
        node->runAction(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(false); }));
        node->runAction(c.later());
        const std::vector<float> before = state(node);
        const uint8_t opacity = node->getOpacity();
        frames(1);
        EXPECT_FALSE(node->isRunning());
        EXPECT_EQ(state(node), before);
        EXPECT_EQ(node->getOpacity(), opacity);
        _scene->addChild(node);
        frames(10);
        // The later action lasts 0.1 s, six frames, so ten are enough for it to change the node
        // and end.
        EXPECT_FALSE(state(node) == before && node->getOpacity() == opacity);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
        node->release();
    }
    ActionManager::setPlainFadesInline(true);
}

// The moves overlap for 0.1 s; relative moves add up.
TEST_F(ActionTest, StepThatRunsNewActionsLeavesTheRunningOneAlone) {
    auto* rise =
        CallFuncN::create([](Node* n) { n->runAction(MoveBy::create(0.1f, Vec2(0, 10))); });
    // A step adds an action to the node while the node's actions are being stepped. The sequence
    // has to carry on undisturbed: x gets both moves, 10 + 20 = 30, and y the added one, 20 + 10 =
    // 30.
    _node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), rise,
                                      MoveBy::create(0.1f, Vec2(10, 0))));
    frames(30);
    EXPECT_EQ(_node->getPosition(), Vec2(30, 30));
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// The scene is not exchanged in the middle of the step: the next instant step of the sequence
// still runs in that frame. After it the old scene goes and takes the waiting part along, so
// "late" does not come.
TEST_F(ActionTest, StepThatReplacesTheSceneEndsWithTheOldScene) {
    Scene* next = Scene::create();
    _node->runAction(Sequence::create(CallFunc::create([=] { director()->replaceScene(next); }),
                                      note("same frame"), DelayTime::create(0.1f), note("late")));
    frames(20);
    EXPECT_EQ(_journal, (Strings{"same frame"}));
    EXPECT_EQ(director()->getRunningScene(), next);
}

// Time left over from one round counts for the next. A step of 0.125 s covers two rounds of 0.05 s
// and half of the third: x is 10 + 20 + 5 = 35, and the callback at the head of a round has run
// three times.
TEST_F(ActionTest, RepeatRestartsEachRoundAndCarriesTheOvershoot) {
    int rounds = 0;
    auto* round =
        Sequence::create(CallFunc::create([&] { ++rounds; }), MoveBy::create(0.05f, Vec2(10, 0)));
    _node->runAction(Repeat::create(round, 3));
    director()->step(0.125);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 35);
    // Far more than the 0.025 s still needed. The surplus must neither start a fourth round nor
    // move the node past 40.
    director()->step(0.1);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(_node->getPositionX(), 40);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootAndRunsEmptyRoundsOncePerFrame) {
    _node->runAction(RepeatForever::create(MoveBy::create(0.05f, Vec2(10, 0))));
    int calls = 0;
    // A round that takes no time would never use up a frame's time, so it is run once a frame. The
    // long step and the nine frames after it therefore make 10 calls, however long each one was.
    _node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    director()->step(0.125);
    EXPECT_FLOAT_EQ(_node->getPositionX(), 35);
    frames(9);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 2u);
    _node->stopAllActions();
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// The outer ease bends the time of the whole sequence, so an instant step inside it fires when the
// eased time gets to its place, not after that many seconds. The test works out that frame on its
// own and checks the ones on both sides of it.
TEST_F(ActionTest, EasedSequenceRunsItsInstantStepsAtTheEasedTime) {
    // Two rotations of 9 s and 1 s, an empty step, 0.1 s, the result step, 2 s: 12.1 s in all.
    auto* spin =
        EaseQuadOut::create(Sequence::create(RotateBy::create(9, 2160), RotateBy::create(1, 336)));
    uint64_t firedAt = 0;
    auto* result = CallFunc::create([&] { firedAt = director()->getTotalFrames(); });
    _node->runAction(EaseQuadOut::create(Sequence::create(
        spin, CallFunc::create(nullptr), DelayTime::create(0.1f), result, DelayTime::create(2))));
    auto quadOut = [](double t) { return t * (2 - t); };
    // The result step stands at 10.1 of 12.1 s, a share of 0.8347. The curve t * (2 - t) gets
    // there at t = 0.5934, which is 7.18 s or frame 431, where plain time would need 606 frames.
    int expected = 1;
    while (quadOut(expected / 60.0 / 12.1) < 10.1 / 12.1) ++expected;
    ASSERT_GT(expected, 400);  // far from the 10.1 s of plain time

    uint64_t start = director()->getTotalFrames();
    frames(expected - 1);
    EXPECT_EQ(firedAt, 0u);
    frames(1);
    // The callback reads the frame counter in the middle of a frame and finds that frame counted
    // already.
    EXPECT_EQ(firedAt, start + expected);
    // The spin ends before the result step, so both rotations must have given their full angle by
    // now, whatever the two eases did to the time.
    EXPECT_EQ(_node->getRotation(), 30 + 2160 + 336);
    // 726 frames are the full 12.1 s. The eases bend the progress but not the total length.
    frames(726 - expected);
    EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
}

// Each action lasts 0.1 s, so six frames bring it to its end and the next six take it back. For a
// sequence the reverse has to turn round both the order of the parts and each part. The clone is
// what runs, and it must do the same as the action it was made from.
TEST_F(ActionTest, CloneThenReverseComesBackToTheStart) {
    const std::function<FiniteTimeAction*()> cases[] = {
        [] { return MoveBy::create(0.1f, Vec2(7, -3)); },
        [] { return ScaleBy::create(0.1f, 1.25f, 0.5f); },
        [] { return RotateBy::create(0.1f, -45); },
        [] { return RotateBy3D::create(0.1f, Vec3(10, 20, 30)); },
        [] {
            return Sequence::create(MoveBy::create(0.05f, Vec2(4, 0)), DelayTime::create(0.02f),
                                    RotateBy::create(0.03f, 90));
        },
        [] { return Repeat::create(MoveBy::create(0.05f, Vec2(0, 5)), 2); },
        [] { return EaseBackOut::create(MoveBy::create(0.1f, Vec2(8, 8))); },
    };
    std::vector<float> initial = state(_node);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        FiniteTimeAction* action = cases[i]();
        _node->runAction(Sequence::create(action->clone(), action->reverse()));
        frames(6);
        EXPECT_NE(state(_node), initial);
        frames(6);
        EXPECT_EQ(_node->getNumberOfRunningActions(), 0u);
        std::vector<float> now = state(_node);
        // The way back adds up rounded floats, so it returns close to the start and not to the
        // same bits.
        for (size_t k = 0; k < now.size(); ++k) EXPECT_NEAR(now[k], initial[k], 1e-4);
    }
}

// visibleBefore is chosen so that the node is not yet in the wanted state. The checks before and
// after the frame then show that the change comes with the frame and not with runAction.
TEST_F(ActionTest, InstantStepsChangeTheNodeInTheirFirstFrame) {
    struct Case {
        const char* name;
        bool visibleBefore;
        std::function<FiniteTimeAction*()> make;
        std::function<bool(const Node*)> done;
    };
    const Case cases[] = {
        {"show", false, [] { return Show::create(); },
         [](const Node* n) { return n->isVisible(); }},
        {"hide", true, [] { return Hide::create(); },
         [](const Node* n) { return !n->isVisible(); }},
        {"toggle", false, [] { return ToggleVisibility::create(); },
         [](const Node* n) { return n->isVisible(); }},
        {"place", true, [] { return Place::create(Vec2(3, 4)); },
         [](const Node* n) { return n->getPosition() == Vec2(3, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setVisible(c.visibleBefore);
        node->runAction(c.make());
        EXPECT_FALSE(c.done(node));
        frame();
        EXPECT_TRUE(c.done(node));
    }
}

}  // namespace

// A target whose actions all ended comes back behind the targets still running, and counts
// only the actions it runs, also when one ends another in its step.
TEST_F(ActionTest, TargetsStepInTheOrderTheirActionsStartedAfterOthersEnded) {
    // The nodes are created in the same order as they first run, but creation does not count here:
    // a target's place comes from when it last began to run something.
    Node* first = addNode();
    Node* second = addNode();
    Node* third = addNode();
    first->runAction(note("first"));
    // The wait of 0.02 s needs two frames, so this target is still there when the first has run
    // out and lost its place.
    second->runAction(Sequence::create(DelayTime::create(0.02f), note("second")));
    frames(1);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(second->getNumberOfRunningActions(), 1u);

    third->runAction(note("third"));
    first->runAction(note("first again"));
    Action* late = first->runAction(DelayTime::create(1));
    // The callback stops an action that stands before it on the same node, while that node is
    // being stepped. Both have to be taken off the counts, which end at 0.
    first->runAction(CallFunc::create([=] { first->stopAction(late); }));
    _journal.clear();
    frames(1);
    EXPECT_EQ(_journal, (Strings{"second", "third", "first again"}));
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
}

// Bytes round half away from zero, and an eased overshoot stays within 0..255.
TEST_F(ActionTest, FadesRoundHalfBytesUpAndKeepOvershootsInRange) {
    struct Case {
        uint8_t from, to;
        float t;
        int opacity;
    };
    const Case cases[] = {
        {0, 255, 0.5f, 128},   {255, 0, 0.5f, 128}, {0, 1, 0.5f, 1},    {10, 20, 0.25f, 13},
        {10, 20, 0.24f, 12},   {20, 10, 0.25f, 18}, {0, 255, 1, 255},   {250, 255, 1.5f, 255},
        {5, 0, 1.5f, 0},       {1, 0, 1.5f, 0},     {0, 200, -0.1f, 0}, {100, 200, 0.999f, 200},
        {100, 200, 0.994f, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " to " << int(c.to) << " at " << c.t);
        _node->setOpacity(c.from);
        FadeTo* fade = FadeTo::create(1, c.to);
        // Driven by hand and not by the manager, because a plain fade run by frames has no times
        // below 0 or above 1. An ease around it can give them.
        fade->startWithTarget(_node);
        fade->update(c.t);
        EXPECT_EQ(int(_node->getOpacity()), c.opacity);
    }
}

// Fades run together and apart, between the same and other opacities, over nodes that leave
// the tree, that a callback sets or that stop, read by callbacks before and after them in a
// frame: stepped inline they show what their virtual steps show, read every frame or seldom.
TEST_F(ActionTest, PlainFadesSteppedInlineMatchTheirVirtualSteps) {
    // Plays one fixed script and returns what was read as text, so that a difference shows with
    // its frame and node. Whatever differs between two plays has to come from the switch, so
    // nothing in here may depend on inlined in any other way.
    auto play = [this](bool inlined, int readEvery) {
        ActionManager::setPlainFadesInline(inlined);
        std::vector<Node*> nodes;
        std::string seen;
        auto readAll = [&nodes, &seen](const char* when) {
            seen += when;
            for (const Node* node : nodes) seen += ' ' + std::to_string(node->getOpacity());
            seen += '\n';
        };
        Node* before = addNode();
        for (int i = 0; i < 8; ++i) {
            nodes.push_back(addNode());
            nodes.back()->retain();  // one leaves the tree for a while
        }
        // Started first, so its callback reads the nodes before their fades step in that frame.
        // The one on node 5 comes after the fades of nodes 0 to 4 and must see them stepped
        // already.
        before->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.03f), CallFunc::create([&] { readAll("before"); }))));
        nodes[0]->setOpacity(0);
        nodes[1]->setOpacity(0);
        // Nodes 0 and 1 fade from the same opacity and node 2 from another, over the same time. So
        // fades that start together do not all have the same value to share.
        nodes[2]->setOpacity(40);
        for (int i = 0; i < 3; ++i) nodes[size_t(i)]->runAction(FadeIn::create(0.2f));
        nodes[3]->runAction(FadeOut::create(0.35f));
        Action* stopped = nodes[4]->runAction(FadeTo::create(0.2f, 30));
        nodes[5]->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                                 readAll("after");
                                                 // This opacity is set by hand between two steps of a
                                                 // running fade, and the fade writes its own value
                                                 // over it in the next frame. Node 3 leaves the tree
                                                 // here and comes back before frame 9, and its fade
                                                 // stands still meanwhile.
                                                 nodes[1]->setOpacity(7);
                                                 nodes[3]->removeFromParentAndCleanup(false);
                                             })));
        nodes[5]->runAction(FadeTo::create(0.1f, 90));
        // Two fades of one node at once: the later one's value stays, until it stops.
        nodes[6]->runAction(FadeOut::create(0.2f));
        Action* over = nodes[6]->runAction(FadeIn::create(0.2f));
        // The other way round from node 6: here the earlier of two fades is stopped and the later
        // one goes on, so the shown value must not jump.
        Action* under = nodes[7]->runAction(FadeTo::create(0.2f, 50));
        nodes[7]->runAction(FadeTo::create(0.2f, 200));
        for (int f = 0; f < 30; ++f) {
            // The middle one of three fades run together takes a step of its own.
            if (f == 1) {
                nodes[1]->runAction(Sequence::create(DelayTime::create(0.02f),
                                                     CallFunc::create([&] { readAll("middle"); })));
            }
            if (f == 6) nodes[2]->runAction(RotateBy::create(0.1f, 10));
            if (f == 4) nodes[4]->stopAction(stopped);
            if (f == 5) nodes[6]->stopAction(over);
            if (f == 3) nodes[7]->stopAction(under);
            if (f == 9) _scene->addChild(nodes[3]);
            if (f == 10) nodes[0]->runAction(FadeOut::create(0.1f));
            if (f == 12) {
                // Four nodes with different pasts get the same fade in one frame, each from the
                // opacity it has by then.
                for (int i = 1; i < 5; ++i) nodes[size_t(i)]->runAction(FadeTo::create(0.1f, 60));
            }
            frames(1);
            if (f % readEvery == 0) readAll("frame");
        }
        // Its callback refers to variables of this lambda, so it has to be stopped before they go
        // out of scope.
        before->stopAllActions();
        for (Node* node : nodes) {
            node->removeFromParent();
            node->release();
        }
        return seen;
    };
    for (int readEvery : {1, 7}) {
        SCOPED_TRACE(readEvery);
        const std::string virtualSteps = play(false, readEvery);
        const std::string inlined = play(true, readEvery);
        EXPECT_EQ(inlined, virtualSteps);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

// Fades run on many nodes at once show, count and end as the same fades run one at a time:
// on fresh nodes, on nodes that run something or fade already, on a node outside the tree.
TEST_F(ActionTest, FadesRunOnManyNodesAtOnceMatchThemRunOneAtATime) {
    // With atOnce the manager gets the whole list in one call, and without it each node runs a
    // fade of its own. The log holds the opacity and action count of each node and the manager's
    // total after each frame.
    auto play = [this](bool atOnce) {
        std::vector<Node*> nodes;
        for (int i = 0; i < 8; ++i) nodes.push_back(addNode());
        Node* outside = Node::create();
        // No scene holds this node, so the test does. Its fades are counted but stand still.
        outside->retain();
        nodes.push_back(outside);
        nodes[5]->runAction(RotateBy::create(0.1f, 10));
        nodes[6]->runAction(FadeTo::create(0.2f, 90));
        ActionManager* manager = director()->getActionManager();
        auto fadeOut = [&](const std::vector<Node*>& some, float duration) {
            if (atOnce) return manager->runFades<FadeOut>(some, duration);
            for (Node* node : some) node->runAction(FadeOut::create(duration));
        };
        auto fadeIn = [&](const std::vector<Node*>& some, float duration) {
            if (atOnce) return manager->runFades<FadeIn>(some, duration);
            for (Node* node : some) node->runAction(FadeIn::create(duration));
        };
        std::string seen;
        for (int f = 0; f < 24; ++f) {
            if (f == 0) fadeOut(nodes, 0.2f);
            // Node 2 has just been given a fade by the call for all nodes and gets an equal one by
            // itself, so the two are stacked on it in the same frame.
            if (f == 0) nodes[2]->runAction(FadeOut::create(0.2f));
            // These nodes are still fading out, so the new fades lie on top of running ones and
            // start from the opacity reached by then.
            if (f == 3) fadeIn({nodes[0], nodes[1], nodes[7]}, 0.1f);
            if (f == 4) fadeOut({nodes[3], nodes[4]}, 0.1f);
            if (f == 16) fadeIn(nodes, 0.1f);
            frames(1);
            for (const Node* node : nodes) {
                seen += std::to_string(node->getOpacity()) + '/' +
                        std::to_string(node->getNumberOfRunningActions()) + ' ';
            }
            seen += std::to_string(manager->totalActions()) + '\n';
        }
        // Removal from the parent cannot clean this node up, as it has none, so its actions are
        // stopped by hand.
        outside->stopAllActions();
        for (Node* node : nodes) node->removeFromParent();
        outside->release();
        return seen;
    };
    for (bool inlined : {true, false}) {
        SCOPED_TRACE(inlined);
        ActionManager::setPlainFadesInline(inlined);
        const std::string oneAtATime = play(false);
        EXPECT_EQ(play(true), oneAtATime);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
    ActionManager::setPlainFadesInline(true);
}

// Fades on more targets than a batch has room for, over calls that go on one batch, show, count
// and end as the same fades run one at a time, batched or not.
TEST_F(ActionTest, FadesBeyondABatchsRoomMatchThemRunOneAtATime) {
    // Uses 400 nodes, with one that already rotates, so that the fades go past the end of one
    // batch. Calls with the same duration follow each other, one with another duration stands
    // between them, and one overlaps two earlier ranges.
    auto play = [this](bool atOnce) {
        std::vector<Node*> nodes;
        for (int i = 0; i < 400; ++i) nodes.push_back(addNode());
        nodes[150]->runAction(RotateBy::create(0.1f, 10));
        ActionManager* manager = director()->getActionManager();
        auto fadeOut = [&](size_t from, size_t to, float duration) {
            const std::vector<Node*> some(nodes.begin() + std::ptrdiff_t(from),
                                          nodes.begin() + std::ptrdiff_t(to));
            if (atOnce) return manager->runFades<FadeOut>(some, duration);
            for (Node* node : some) node->runAction(FadeOut::create(duration));
        };
        std::string seen;
        for (int f = 0; f < 16; ++f) {
            if (f == 0) {
                fadeOut(0, 150, 0.2f);
                fadeOut(150, 300, 0.2f);
                fadeOut(140, 160, 0.2f);  // faded again: stacked
                fadeOut(300, 330, 0.1f);
                fadeOut(330, 400, 0.2f);
            }
            // One fade is taken out of the middle of a running batch, and its neighbours must not
            // notice.
            if (f == 4) nodes[257]->stopAllActions();
            frames(1);
            // A sample keeps the log short: 140, 147 and 154 lie in the range faded twice, and 301
            // to 329 in the one of 0.1 s. Node 257 is not among them, so its stop shows in the
            // total.
            for (size_t i = 0; i < nodes.size(); i += 7) {
                seen += std::to_string(nodes[i]->getOpacity()) + '/' +
                        std::to_string(nodes[i]->getNumberOfRunningActions()) + ' ';
            }
            seen += std::to_string(manager->totalActions()) + '\n';
        }
        for (Node* node : nodes) node->removeFromParent();
        return seen;
    };
    const std::string oneAtATime = play(false);
    EXPECT_EQ(play(true), oneAtATime);
    // Without batches the same call for many nodes must still give the same log.
    ActionManager::setFadesBatched(false);
    EXPECT_EQ(play(true), oneAtATime);
    ActionManager::setFadesBatched(true);
    EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
}

// Stopping several targets in one call leaves every node as stopping them one after the other
// does: fading together, pulsing parked, running other actions beside fades, or nothing.
TEST_F(ActionTest, StoppingManyTargetsAtOnceMatchesStoppingThemOneAtATime) {
    // Both ways stop the same five nodes between two frames, start new fades on them at once and
    // log opacity, scale and counts. Stale entries left behind by the stop would show in the
    // counts or in the values that follow.
    auto play = [this](bool atOnce) {
        std::vector<Node*> nodes;
        for (int i = 0; i < 9; ++i) nodes.push_back(addNode());
        ActionManager* manager = director()->getActionManager();
        // The pulse runs alone, so that it is parked by the time it stops.
        std::vector<Node*> fading(nodes.begin(), nodes.begin() + 7);
        fading.push_back(nodes[8]);
        manager->runFades<FadeOut>(fading, 0.3f);
        nodes[2]->runAction(RotateBy::create(0.4f, 90));
        nodes[7]->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.05f, 0.5f), ScaleTo::create(0.05f, 1.5f))));
        // A mixed list: 1 and 4 only fade, 2 also rotates, 7 only pulses, and 8 was stopped two
        // frames earlier and runs nothing.
        const std::vector<Node*> stopped = {nodes[1], nodes[2], nodes[4], nodes[7], nodes[8]};
        std::string seen;
        for (int f = 0; f < 30; ++f) {
            if (f == 4) nodes[8]->stopAllActions();  // one that runs nothing by then
            if (f == 6) {
                if (atOnce) {
                    manager->removeAllActionsFromTargets(stopped);
                } else {
                    for (Node* node : stopped) node->stopAllActions();
                }
                // Runs right after the stop and in the same gap between frames, so the new fades
                // start from the opacity at which the old ones were halted.
                manager->runFades<FadeIn>(stopped, 0.2f);
                nodes[5]->runAction(FadeOut::create(0.2f));
            }
            frames(1);
            for (const Node* node : nodes) {
                seen += std::to_string(node->getOpacity()) + '/' +
                        std::to_string(node->getScaleY()) + '/' +
                        std::to_string(node->getNumberOfRunningActions()) + ' ';
            }
            seen += std::to_string(manager->totalActions()) + '\n';
        }
        for (Node* node : nodes) {
            node->stopAllActions();
            node->removeFromParent();
        }
        return seen;
    };
    const std::string oneAtATime = play(false);
    EXPECT_EQ(play(true), oneAtATime);
    EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
}

// A fade that shares its run's time, held by someone who asks, tells its time and its end on
// every frame as a fade stepped alone does, before it leaves the run and after.
TEST_F(ActionTest, FadesOnARunsClockTellTheirTimeAsFadesSteppedAlone) {
    // The fades last fifteen frames and are read for twenty, so the log covers their time while
    // they run together, the frame in which they end and what they tell afterwards.
    auto play = [this](bool inlined) {
        ActionManager::setPlainFadesInline(inlined);
        std::vector<Node*> nodes;
        std::vector<Action*> fades;
        for (int i = 0; i < 4; ++i) {
            nodes.push_back(addNode());
            fades.push_back(nodes.back()->runAction(FadeOut::create(0.25f)));
            // The manager drops a fade when it ends, and this hold keeps it readable for the
            // frames after that.
            fades.back()->retain();
        }
        std::string seen;
        for (int f = 0; f < 20; ++f) {
            frames(1);
            for (Action* action : fades) {
                const auto* fade = static_cast<const ActionInterval*>(action);
                seen += std::to_string(fade->getElapsed()) + (fade->isDone() ? "+ " : " ");
            }
            seen += '\n';
        }
        for (Action* action : fades) action->release();
        for (Node* node : nodes) node->removeFromParent();
        return seen;
    };
    const std::string alone = play(false);
    EXPECT_EQ(play(true), alone);
    ActionManager::setPlainFadesInline(true);
}

// A run of fades that all end in one frame ends them in one pass: with some of its fades stopped
// early, one held by someone else and read after its end, a node running two and one whose
// opacity is read on the way, it shows and counts what the fades stepped one by one show.
TEST_F(ActionTest, FadeRunsEndingTogetherMatchFadesSteppedOneByOne) {
    // Fifteen frames bring the fades to their end together. The log goes on to frame 24 to show
    // that nothing of the run is stepped or counted after that.
    auto play = [this](bool inlined) {
        ActionManager::setPlainFadesInline(inlined);
        ActionManager* manager = director()->getActionManager();
        std::vector<Node*> nodes;
        for (int i = 0; i < 10; ++i) {
            nodes.push_back(addNode());
        }
        // A start of its own sets this node apart from the rest of the run, although it ends at 0
        // with them.
        nodes[3]->setOpacity(17);
        manager->runFades<FadeOut>(std::vector<Node*>(nodes.begin(), nodes.begin() + 7), 0.25f);
        nodes[4]->runAction(FadeTo::create(0.25f, 80));  // a second fade of its own
        // These join the run as the others, and some outlive it: the first of two fades, the
        // second of two, and a node's only one.
        std::vector<Action*> kept;
        kept.push_back(nodes[7]->runAction(FadeOut::create(0.25f)));
        nodes[7]->runAction(FadeTo::create(0.25f, 80));
        nodes[8]->runAction(FadeOut::create(0.25f));
        kept.push_back(nodes[8]->runAction(FadeTo::create(0.25f, 120)));
        kept.push_back(nodes[9]->runAction(FadeOut::create(0.25f)));
        for (Action* action : kept) action->retain();
        std::string seen;
        for (int f = 0; f < 24; ++f) {
            if (f == 2) nodes[1]->stopAllActions();
            // An extra read between two frames, on a node whose fade is in the middle of its run.
            if (f == 6) seen += "read " + std::to_string(nodes[5]->getOpacity()) + '\n';
            if (f == 8) nodes[2]->stopAllActions();
            frames(1);
            for (const Node* node : nodes) {
                seen += std::to_string(node->getOpacity()) + '/' +
                        std::to_string(node->getNumberOfRunningActions()) + ' ';
            }
            seen += std::to_string(manager->totalActions()) + '\n';
        }
        for (Action* action : kept) {
            auto* fade = static_cast<ActionInterval*>(action);
            // Read after the end: the time, whether it is done and whether its target was cleared.
            // Ending in one pass has to leave these as ending one by one does.
            seen += std::to_string(fade->getElapsed()) + ' ' + std::to_string(fade->isDone()) +
                    ' ' + std::to_string(fade->getTarget() == nullptr) + '\n';
            action->release();
        }
        for (Node* node : nodes) node->removeFromParent();
        return seen;
    };
    const std::string oneByOne = play(false);
    EXPECT_EQ(play(true), oneByOne);
    EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    ActionManager::setPlainFadesInline(true);
}

// Endless pulses of scales hold their node's scale until it is read: read every frame, now and
// then or at the end, with other writers of the scale, stops and frames of two lengths, they show
// what their frame-by-frame steps show.
TEST_F(ActionTest, ScalePulsesHeldUntilReadMatchTheirFrameByFrameSteps) {
    // The first half takes both axes to low, and the second takes x to 0.6 and y to 2. The axes
    // differ on the way back, so a mix-up between them would show. The first round starts from the
    // node's own scale, later ones from 0.6 and 2.
    auto pulse = [](float half, float low) {
        return RepeatForever::create(
            Sequence::create(ScaleTo::create(half, low), ScaleTo::create(half, 0.6f, 2.0f)));
    };
    // deferred chooses whether a pulse may hold its scale back until someone reads it. readEvery
    // sets how long it goes unread, and the rest of the script is the same for both.
    auto play = [&](bool deferred, int readEvery, int frameCount) {
        RepeatForever::setScaleDeferred(deferred);
        std::vector<Node*> nodes;
        for (int i = 0; i < 7; ++i) nodes.push_back(addNode());
        nodes[6]->retain();  // leaves the tree for a while
        Node* child = Node::create();
        child->setPosition(3, 4);
        nodes[1]->addChild(child);
        std::string seen;
        auto readAll = [&](const char* when) {
            seen += when;
            for (const Node* node : nodes)
                seen += ' ' + std::to_string(node->getScaleX()) + ',' +
                        std::to_string(node->getScaleY());
            // This reads node 1's scale in another way, through the transform its child is placed
            // by. A held scale has to be settled for this as for a direct read.
            seen += ' ' + std::to_string(child->convertToWorldSpace(Vec2(1, 1)).x) + '\n';
        };
        nodes[0]->runAction(pulse(0.1f, 0.f));
        nodes[1]->runAction(pulse(0.07f, 0.5f));
        // ScaleBy works from whatever scale it finds, so a round of this depends on the one before
        // it and on the writes of others further down.
        nodes[2]->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.05f), ScaleBy::create(0.06f, 1.5f), ScaleTo::create(0.04f, 1))));
        // Two pulses of one node: the second writes every frame over the first.
        nodes[3]->runAction(pulse(0.09f, 0.2f));
        nodes[3]->runAction(pulse(0.11f, 3.f));
        Action* stopped = nodes[4]->runAction(pulse(0.08f, 0.3f));
        nodes[5]->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.05f), ScaleTo::create(0.05f, 1.5f), ScaleTo::create(0.05f, 1))));
        nodes[6]->runAction(pulse(0.12f, 0.1f));
        for (int f = 0; f < frameCount; ++f) {
            // Written through a whole round: some of it while a wait lets it stand.
            if (f >= 5 && f < 15) nodes[5]->setScale(4 + 0.1f * float(f));
            if (f >= 30 && f < 40) nodes[2]->setScaleX(0.5f + 0.1f * float(f));
            if (f == 9) nodes[5]->runAction(ScaleTo::create(0.1f, 0.25f));
            if (f == 13) nodes[4]->stopAction(stopped);
            // Out of the tree from here until it is put back, so its pulse must stand still for
            // those frames even though nobody reads it meanwhile.
            if (f == 8) nodes[6]->removeFromParentAndCleanup(false);
            if (f == 20) _scene->addChild(nodes[6]);
            // Only y is written, so x has to keep the value the pulse had reached by this frame.
            if (f == 26) nodes[2]->setScaleY(0.5f);
            // Frames of another length start another row of held frames.
            director()->step(f % 10 < 3 ? 1.0 / 30 : 1.0 / 60);
            if (f % readEvery == 0) readAll("frame");
        }
        // Shows that the pulse really was held in the one play and not in the other. Without this,
        // both plays could take the same way and still agree.
        EXPECT_EQ(nodes[0]->isScaleDeferred(), deferred);
        // Stopping a held pulse has to leave the node at the scale it had reached, which the read
        // after it shows.
        nodes[0]->stopAllActions();
        readAll("stopped");
        for (Node* node : nodes) {
            node->stopAllActions();
            node->removeFromParent();
        }
        nodes[6]->release();
        RepeatForever::setScaleDeferred(true);
        return seen;
    };
    // The last: more frames unread than a pulse holds at once.
    for (auto [readEvery, frameCount] : {std::pair{1, 48}, {7, 48}, {1000, 48}, {5000, 3700}}) {
        SCOPED_TRACE(readEvery);
        // With 1000 and 5000 the log has two entries: one after the first frame and one after the
        // stop. The frames in between have to be caught up in one go.
        const std::string everyFrame = play(false, readEvery, frameCount);
        EXPECT_EQ(play(true, readEvery, frameCount), everyFrame);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

// Pulses held through long unread stretches, of round lengths that fall between frames and of
// scales that drift round by round, settle to the very bits written every frame.
TEST_F(ActionTest, HeldPulsesSettleLongStretchesToTheBitsWrittenEveryFrame) {
    using Make = std::function<Action*()>;
    // The rounds meet the frames in different ways. The first lasts 0.7 s, or 42 frames, and the
    // second 0.73 s, or 43.8 frames, so its borders fall inside frames. The third multiplies and
    // divides again, where rounding can build up, and the last has steps of one and two frames.
    const Make shapes[] = {
        [] {
            return RepeatForever::create(Sequence::create(ScaleTo::create(0.35f, 1.25f),
                                                          ScaleTo::create(0.35f, 1.f)));
        },
        [] {
            return RepeatForever::create(Sequence::create(
                DelayTime::create(0.4f), ScaleTo::create(0.13f, 0.9f, 1.1f), ScaleTo::create(0.2f, 1)));
        },
        [] {
            ScaleBy* grow = ScaleBy::create(0.3f, 1.1f);
            return RepeatForever::create(Sequence::create(grow, grow->reverse()));
        },
        [] {
            return RepeatForever::create(Sequence::create(ScaleTo::create(1.0f / 60, 1.5f),
                                                          ScaleTo::create(1.0f / 30, 1.f)));
        },
    };
    // Frames of a sixtieth, with a stretch of another length in the middle.
    auto frameLength = [](int f) { return f >= 4000 && f < 4100 ? 0.021f : 1.0f / 60; };
    // In rising order, since the loop below waits for one entry before it looks at the next. They
    // include single frames, neighbours around 3600, one inside the stretch of other frames and
    // the last frame of the play.
    const int reads[] = {1, 2, 3, 777, 3599, 3600, 3601, 3999, 4050, 4200, 7300, 9000};
    auto play = [&](bool deferred) {
        RepeatForever::setScaleDeferred(deferred);
        std::vector<Node*> nodes;
        for (const Make& make : shapes) {
            nodes.push_back(addNode());
            nodes.back()->runAction(make());
        }
        std::string seen;
        char bits[64];
        size_t next = 0;
        for (int f = 1; f <= 9000; ++f) {
            director()->step(frameLength(f));
            if (next == std::size(reads) || reads[next] != f) continue;
            ++next;
            for (const Node* node : nodes) {
                // %a writes the exact value in hexadecimal, so a difference in the last bit shows
                // where a rounded decimal would hide it.
                std::snprintf(bits, sizeof bits, " %a,%a", node->getScaleX(), node->getScaleY());
                seen += bits;
            }
            seen += '\n';
        }
        for (Node* node : nodes) node->removeFromParent();
        RepeatForever::setScaleDeferred(true);
        return seen;
    };
    const std::string everyFrame = play(false);
    EXPECT_EQ(play(true), everyFrame);
    EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
}

// Targets that run only a held pulse are left out of the frame's walk: what the actions stepped
// before and after them read, run, stop and take out of the tree in the middle of a frame sees
// what it sees when every target is visited.
TEST_F(ActionTest, ParkedPulsesMatchPulsesVisitedEveryFrame) {
    auto pulse = [](float half, float low) {
        return RepeatForever::create(
            Sequence::create(ScaleTo::create(half, low), ScaleTo::create(half, 0.6f, 2.0f)));
    };
    // parked leaves a target out of the walk and deferred holds its scale. They are two switches,
    // so the loop at the end tries neither, deferred alone and both, and expects one log.
    auto play = [&](bool parked, bool deferred, int frameCount, int readEvery) {
        ActionManager::setHeldPulsesParked(parked);
        RepeatForever::setScaleDeferred(deferred);
        std::string seen;
        int f = 0;
        int rounds = 0;  // a target stepped twice in a frame shows here
        // The order of the walk follows the order in which targets begin to run: early first, then
        // the pulses, then late. The callbacks of early thus find the pulses not yet stepped in
        // this frame, and those of late find them stepped.
        Node* early = addNode();
        std::vector<Node*> pulsing;
        for (int i = 0; i < 6; ++i) {
            pulsing.push_back(addNode());
            pulsing.back()->retain();  // some leave the tree for a while
        }
        Node* late = addNode();
        auto readAll = [&](const char* who) {
            seen += who;
            for (const Node* node : pulsing) seen += ' ' + std::to_string(node->getScaleY());
            seen += ' ' + std::to_string(rounds) + '\n';
        };
        // Steps that come before the pulses' targets in the walk, and after them: once a frame,
        // though their rounds run more often.
        auto everyFrame = [&](const std::function<void()>& work) {
            // Holds the last frame in which work ran. It is shared because std::function copies
            // its callable, and it starts at -1 so that frame 0 counts as new. rounds is raised
            // before the test, so extra rounds are still seen.
            auto last = std::make_shared<int>(-1);
            return RepeatForever::create(Sequence::create(CallFunc::create([&, last, work] {
                                                              ++rounds;
                                                              if (*last == f) return;
                                                              *last = f;
                                                              work();
                                                          }),
                                                          DelayTime::create(0.01f)));
        };
        early->runAction(everyFrame([&] {
            if (f % readEvery == 0) readAll("early");
            // Gives a second action to a target that may be parked, which has to join the walk
            // again before its turn in this same frame. At frame 12 late does the same to node 2
            // when its turn is already over.
            if (f == 10) pulsing[1]->runAction(ScaleTo::create(0.1f, 0.25f));
            if (f == 15) pulsing[3]->removeFromParentAndCleanup(false);
            if (f == 22) _scene->addChild(pulsing[0]);
            if (f == 30) pulsing[4]->stopAllActions();
        }));
        for (size_t i = 0; i < pulsing.size(); ++i)
            pulsing[i]->runAction(pulse(0.05f + 0.02f * float(i), 0.1f * float(i)));
        late->runAction(everyFrame([&] {
            if (f % readEvery == 0) readAll("late");
            if (f == 12) pulsing[2]->runAction(ScaleTo::create(0.1f, 3.f));
            // Taken out by the step that comes after it and put back at frame 22 by the one before
            // it. Node 3 goes the other way: early takes it out and late puts it back.
            if (f == 18) pulsing[0]->removeFromParentAndCleanup(false);
            if (f == 25) _scene->addChild(pulsing[3]);
            if (f == 32) {
                // Stopped and started again in one step, which puts this node behind late in the
                // walk.
                pulsing[5]->stopAllActions();
                pulsing[5]->runAction(pulse(0.03f, 1.5f));
            }
        }));
        // f is the variable declared above and not a new one, because the callbacks read it by
        // reference to know the frame.
        for (f = 0; f < frameCount; ++f) {
            director()->step(f % 10 < 3 ? 1.0 / 30 : 1.0 / 60);
            if (f % readEvery == 0) readAll("frame");
        }
        readAll("end");
        for (Node* node : pulsing) {
            node->stopAllActions();
            node->removeFromParent();
            node->release();
        }
        // These nodes stay in the scene, and their callbacks refer to variables of this lambda, so
        // they must be stopped here.
        early->stopAllActions();
        late->stopAllActions();
        ActionManager::setHeldPulsesParked(true);
        RepeatForever::setScaleDeferred(true);
        return seen;
    };
    // The last: more frames unread than the log keeps at once.
    for (auto [frameCount, readEvery] : {std::pair{48, 1}, {48, 5}, {3700, 5000}}) {
        SCOPED_TRACE(frameCount);
        // The plain way, with each pulse visited and written in each frame, is the measure for the
        // other two.
        const std::string written = play(false, false, frameCount, readEvery);
        EXPECT_EQ(play(false, true, frameCount, readEvery), written);
        EXPECT_EQ(play(true, true, frameCount, readEvery), written);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

// Endless delayed calls, as the tickers run them, pass the frames they only wait in quickly: at
// frames of every length, with waits shorter and longer than a frame, calls that stop or replace
// their own ticker or another's and targets that leave the tree for a while, they call back on
// the frames, with the time in their rounds, that the general steps give.
TEST_F(ActionTest, QuickDelayedCallsCallBackAsTheGeneralSteps) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // lengths taken in turn
    };
    // The lengths are taken in turn and start over. The odd row has a frame of 0.25 s, which
    // covers several rounds of the short waits, and one of 0, in which no time passes.
    const Case cases[] = {
        {"1/60", {1.0 / 60}},
        {"1/30", {1.0 / 30}},
        {"0.1", {0.1}},
        {"odd", {0.0173, 1.0 / 60, 0.041, 0.0005, 0.25, 0.0}},
    };
    const float waits[] = {0.f, 0.004f, 1.f / 60, 0.05f, 0.1f, 0.3f};
    const size_t kPlain = sizeof waits / sizeof waits[0];
    auto play = [&](bool quick, const Case& c) {
        RepeatForever::setDelayedCallsQuick(quick);
        std::string seen;
        int f = 0;
        std::vector<Node*> nodes;
        // The entries are plain pointers without a hold, so one has to be set to nullptr when its
        // ticker is stopped, or the notes would read an action that is gone.
        std::vector<RepeatForever*> tickers;  // what each node runs now, nullptr once stopped
        std::vector<int> calls;
        auto note = [&](const char* what, size_t i) {
            // The time inside the present round is logged too, exactly, so that a ticker that
            // calls in the right frame but carries over the wrong rest is still caught.
            const auto* round = static_cast<const ActionInterval*>(tickers[i]->getInnerAction());
            char text[64];
            std::snprintf(text, sizeof text, "%s f%d n%zu %a\n", what, f, i,
                          double(round->getElapsed()));
            seen += text;
        };
        // Declared before onCall because the two need each other: a call may start a ticker, and a
        // ticker makes calls.
        std::function<void(size_t, float)> tick;
        auto onCall = [&](size_t i) {
            note("call", i);
            // The count decides what the call does. The second special ticker changes its pace at
            // each even count: call 2 takes waits[1], 0.004 s, and call 4 takes waits[2], 1/60 s.
            const int n = ++calls[i];
            if (i == kPlain && n == 3) {
                // Stops itself, as a ticker that is done does.
                tickers[i] = nullptr;
                nodes[i]->stopAllActions();
            } else if (i == kPlain + 1 && n % 2 == 0) {
                // Starts itself again at another pace, as the bet-dependent ticker does.
                tick(i, waits[size_t(n / 2) % kPlain]);
            } else if (i == kPlain + 2 && n == 4 && tickers[3]) {
                // Stops a ticker that stands earlier in the walk and was already stepped in this
                // frame. The entry is cleared first, so the loop after the step passes over it.
                tickers[3] = nullptr;
                nodes[3]->stopAllActions();
            }
        };
        tick = [&](size_t i, float wait) {
            // When called from onCall, this stops the very ticker whose callback is running, so
            // the old one has to survive until its step is over.
            nodes[i]->stopAllActions();
            tickers[i] = RepeatForever::create(Sequence::create(
                DelayTime::create(wait), CallFunc::create([&onCall, i] { onCall(i); })));
            nodes[i]->runAction(tickers[i]);
        };
        for (size_t i = 0; i < kPlain + 4; ++i) {
            nodes.push_back(addNode());
            nodes.back()->retain();  // the last leaves the tree for a while
            tickers.push_back(nullptr);
            calls.push_back(0);
        }
        // One ordinary ticker for each wait, followed by the four that stop, change pace, stop
        // another and leave the tree. They start once all nodes exist, as a call may reach for
        // another one's entry.
        for (size_t i = 0; i < kPlain; ++i) tick(i, waits[i]);
        tick(kPlain, 0.02f);
        tick(kPlain + 1, 0.07f);
        tick(kPlain + 2, 0.03f);
        tick(kPlain + 3, 0.045f);
        for (f = 0; f < 90; ++f) {
            if (f == 7) nodes[kPlain + 3]->removeFromParentAndCleanup(false);
            if (f == 19) _scene->addChild(nodes[kPlain + 3]);
            director()->step(c.frames[size_t(f) % c.frames.size()]);
            for (size_t i = 0; i < tickers.size(); ++i)
                if (tickers[i]) note("frame", i);
        }
        for (Node* node : nodes) {
            node->stopAllActions();
            node->removeFromParent();
            node->release();
        }
        RepeatForever::setDelayedCallsQuick(true);
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string general = play(false, c);
        // Node 0 waits 0 s and must call in the very first frame. This also shows that the log has
        // calls in it, as two logs without any would match too.
        EXPECT_NE(general.find("call f0 n0"), std::string::npos);
        EXPECT_EQ(play(true, c), general);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}
