#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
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

constexpr int kSettleTag = 2414;

std::string bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

// How the bounces are stepped: their places kept until read and their targets parked out of
// the walk (the default), parked but walked again once due, kept but visited every frame,
// written every frame, or through the virtual chain.
enum class Way { parked, walked, kept, written, chained };

// Another owner of a node's place, as a rolling reel is: it takes the place without settling
// the bounce, and writes its own when read.
struct PlaceHolder final : DeferredPositions {
    Node* node = nullptr;
    void take(Node* held) {
        settlePositions();
        node = held;
        node->deferPosition(this);
    }
    void settlePositions() override {
        if (!node || !node->isPositionDeferredBy(this)) return;
        Node* held = node;
        node = nullptr;
        held->deferPosition(nullptr);
        held->setPositionY(-3.5f);
    }
    void deferredBoxChanging() override {}
};

// Settling bounces as a reel's stop runs them (a fade beside each, three started together, one
// quick), played with their places kept until read and written every frame; what is read of
// them agrees to the bit on every frame read, and their counts and tags on every frame.
class DeferredBounceTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }
    void TearDown() override {
        EaseBackOut::setMovesDeferred(true);
        ActionManager::setPlainBouncesInline(true);
        ActionManager::setBouncesParked(true);
        ActionManager::setWokenBouncesQuick(true);
        EngineTest::TearDown();
    }

  public:
    struct Play {
        DeferredBounceTest& test;
        std::vector<Node*> nodes;
        std::string seen;
        Action* kept = nullptr;  // the first bounce, read after it ends
        PlaceHolder holder;

        ActionManager& manager() const { return *test.director()->getActionManager(); }
        Action* bounce(int i, float duration = 0.3f, float by = -40) {
            Node* node = nodes[size_t(i)];
            Action* settle = node->runAction(EaseBackOut::create(
                MoveTo::create(duration, Vec2(1.5f * float(i), node->getPositionY() + by))));
            settle->setTag(kSettleTag);
            return settle;
        }
        void read(const char* when) {
            seen += when;
            for (const Node* node : nodes)
                seen += ' ' + bitsOf(node->getPositionX()) + ',' + bitsOf(node->getPositionY());
            const auto* bounce = static_cast<const ActionInterval*>(kept);
            seen += " elapsed " + bitsOf(bounce->getElapsed()) + (bounce->isDone() ? " done" : "");
            seen += '\n';
        }
    };

    // The frames' lengths in turn; positions read every readEvery-th frame (0: after the last).
    std::string play(Way way, const std::function<void(Play&, int)>& events,
                     const std::vector<double>& frames, int readEvery) {
        const bool parked = way == Way::parked || way == Way::walked;
        EaseBackOut::setMovesDeferred(way == Way::kept || parked);
        ActionManager::setPlainBouncesInline(way != Way::chained);
        ActionManager::setBouncesParked(parked);
        ActionManager::setWokenBouncesQuick(way != Way::walked);
        Play p{*this, {}, {}, nullptr, {}};
        for (int i = 0; i < 6; ++i) {
            Node* node = Node::create();
            node->setPosition(2.f * float(i), 125.f * float(i) - 37.3f);
            node->retain();  // some leave the tree for a while
            _scene->addChild(node);
            p.nodes.push_back(node);
        }
        const int count = 40;
        for (int f = 0; f < count; ++f) {
            if (f == 0) {
                // As a stop runs them: each sprite's fade, then its bounce.
                for (int k = 0; k < 3; ++k) {
                    Node* const faded[] = {p.nodes[size_t(k)]};
                    p.manager().runFades<FadeIn>(faded, 0.2f);
                    Action* settle = p.bounce(k, k == 2 ? 0.15f : 0.3f);
                    if (k == 0) p.kept = settle;
                }
                p.kept->retain();
            }
            if (f == 2) p.bounce(3, 0.3f, 25);
            events(p, f);
            director()->step(frames[size_t(f) % frames.size()]);
            for (const Node* node : p.nodes) {
                p.seen += std::to_string(node->getNumberOfRunningActions());
                p.seen += node->getActionByTag(kSettleTag) ? "b " : "- ";
            }
            p.seen += std::to_string(p.manager().totalActions()) + '\n';
            if (readEvery != 0 && f % readEvery == 0) p.read("frame");
        }
        p.read("end");
        p.holder.settlePositions();
        p.kept->release();
        for (Node* node : p.nodes) {
            node->stopAllActions();
            node->removeFromParent();
            node->release();
        }
        return p.seen;
    }

    Scene* _scene = nullptr;
};

struct BounceCase {
    const char* name;
    std::function<void(DeferredBounceTest::Play&, int)> events;
};

void PrintTo(const BounceCase& c, std::ostream* out) {
    *out << c.name;
}

const BounceCase kCases[] = {
    {"AStopSettles", [](DeferredBounceTest::Play&, int) {}},
    {"MovedBySomeoneElse",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 4) p.nodes[1]->setPositionY(7.25f);
         if (f == 6) p.nodes[0]->setPosition(-4, 8);
         if (f == 7) p.nodes[3]->setPositionX(p.nodes[3]->getPositionX() + 1);
     }},
    {"StoppedByTagAndAll",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 3) p.nodes[0]->stopActionByTag(kSettleTag);
         if (f == 5) p.nodes[1]->stopAllActions();
         if (f == 6) p.nodes[3]->stopAction(p.nodes[3]->getActionByTag(kSettleTag));
         if (f == 8) p.manager().removeAllActionsFromTargets(p.nodes);
     }},
    {"GivenAnotherAction",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 3) p.nodes[0]->runAction(MoveBy::create(0.1f, Vec2(5, 5)));
         if (f == 4) {
             p.nodes[1]->runAction(Sequence::create(
                 DelayTime::create(0.05f), CallFunc::create([&p] { p.read("callback"); })));
         }
         if (f == 5) p.nodes[3]->runAction(RotateBy::create(0.1f, 20));
         if (f == 6) p.nodes[2]->runAction(FadeOut::create(0.1f));
     }},
    {"LeavesAndReentersTheTree",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 3) p.nodes[1]->removeFromParentAndCleanup(false);
         if (f == 4) p.nodes[3]->removeFromParentAndCleanup(false);
         if (f == 8) p.test._scene->addChild(p.nodes[1]);
         if (f == 11) p.test._scene->addChild(p.nodes[3]);
     }},
    {"ASecondBounceOverTheFirst",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 4) p.bounce(0, 0.3f, 30);
         if (f == 6) p.bounce(1, 0.2f);
         if (f == 7) p.bounce(3, 0.15f);
         if (f == 9) p.nodes[1]->stopActionByTag(kSettleTag);
     }},
    {"ReadByCallbacksBeforeAndAfter",
     [](DeferredBounceTest::Play& p, int f) {
         // One reader stands before the fourth bounce in the walk, one after them all.
         if (f != 1 && f != 3) return;
         DeferredBounceTest::Play* play = &p;
         p.nodes[f == 1 ? 4 : 5]->runAction(RepeatForever::create(Sequence::create(
             DelayTime::create(1.0f / 60), CallFunc::create([play] { play->read("called"); }))));
     }},
    {"PlaceTakenByAnotherOwner",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 5) p.holder.take(p.nodes[1]);
         if (f == 9) p.read("taken");
         if (f == 10) p.holder.take(p.nodes[0]);
         if (f == 13) p.holder.take(p.nodes[3]);
     }},
    // Bounces begun on other frames, first and last in the list, end in one frame with the
    // stop's while others go on waiting.
    {"BouncesBegunApartEndInOneFrame",
     [](DeferredBounceTest::Play& p, int f) {
         if (f == 0) p.bounce(4);
         if (f == 3) p.bounce(5, 0.25f);
         if (f == 6) p.bounce(3, 0.3f, 10);
     }},
};

class DeferredBounces : public DeferredBounceTest,
                        public ::testing::WithParamInterface<BounceCase> {};

TEST_P(DeferredBounces, ShowWhatBouncesWrittenEveryFrameShow) {
    // Steady frames of three lengths, and an uneven run with a frame of no time.
    const std::vector<std::vector<double>> lengths = {
        {1.0 / 60}, {1.0 / 30}, {0.1}, {1.0 / 60, 1.0 / 60, 1.0 / 30, 0, 1.0 / 60, 0.021}};
    for (const std::vector<double>& frames : lengths) {
        for (int readEvery : {1, 7, 0}) {
            SCOPED_TRACE(::testing::Message() << frames[0] << " read every " << readEvery);
            const std::string written = play(Way::written, GetParam().events, frames, readEvery);
            EXPECT_EQ(play(Way::parked, GetParam().events, frames, readEvery), written);
            EXPECT_EQ(play(Way::walked, GetParam().events, frames, readEvery), written);
            EXPECT_EQ(play(Way::kept, GetParam().events, frames, readEvery), written);
            EXPECT_EQ(play(Way::chained, GetParam().events, frames, readEvery), written);
            EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeferredBounces, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BounceCase>& info) {
                             return std::string(info.param.name);
                         });

// A callback that runs a frame of actions itself while bounces wait, from before the fourth
// bounce in the walk and from after them all: both walks step every entry they hold. Batched
// fades step once a main-loop frame, so only the ways that batch alike are compared.
TEST_F(DeferredBounceTest, AFrameRunFromACallbackLeavesTheWalkUnderWayWhole) {
    const auto events = [](Play& p, int f) {
        if (f != 1 && f != 5) return;
        Play* play = &p;
        p.nodes[f == 1 ? 4 : 5]->runAction(Sequence::create(
            DelayTime::create(1.0f / 60), CallFunc::create([play] {
                play->manager().update(1.0f / 60);
                play->read("nested");
            })));
    };
    for (int readEvery : {1, 0}) {
        SCOPED_TRACE(::testing::Message() << "read every " << readEvery);
        const std::string written = play(Way::written, events, {1.0 / 60}, readEvery);
        EXPECT_EQ(play(Way::parked, events, {1.0 / 60}, readEvery), written);
        EXPECT_EQ(play(Way::walked, events, {1.0 / 60}, readEvery), written);
        EXPECT_EQ(play(Way::kept, events, {1.0 / 60}, readEvery), written);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

// A bounce kept unread ends on its point in the frame worked out ahead, and lets go of its
// target's place: nothing reads it in between.
TEST_F(DeferredBounceTest, AnUnreadBounceEndsOnItsPointInItsFrame) {
    Node* node = Node::create();
    _scene->addChild(node);
    node->setPosition(0, 100);
    auto* bounce = EaseBackOut::create(MoveTo::create(0.3f, Vec2(0, 60)));
    node->runAction(bounce);
    bounce->retain();
    int frames = 0;
    while (!bounce->isDone() && frames < 100) {
        director()->step(1.0 / 60);
        ++frames;
        if (!bounce->isDone()) {
            EXPECT_TRUE(node->isPositionDeferredBy(bounce)) << frames;
        }
    }
    // 18 frames of 1/60 s reach 0.3 s within the tolerance.
    EXPECT_EQ(frames, 18);
    EXPECT_FALSE(node->isPositionDeferred());
    EXPECT_EQ(node->getPositionY(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    bounce->release();
}

// A bounce made for its caller is the plain bounce create makes, held by the caller alone.
TEST_F(DeferredBounceTest, AMadeBounceIsTheOneCreated) {
    EaseBackOut* made = EaseBackOut::makeMove(0.15f, Vec2(3, -8));
    auto* created = EaseBackOut::create(MoveTo::create(0.15f, Vec2(3, -8)));
    created->retain();  // the frames of the first play drain the release pool
    EXPECT_EQ(made->getReferenceCount(), 1u);
    EXPECT_EQ(made->getInnerAction()->getReferenceCount(), 1u);
    EXPECT_TRUE(made->isPlainBounce());
    EXPECT_EQ(made->isPlainBounce(), created->isPlainBounce());
    EXPECT_EQ(made->getDuration(), created->getDuration());
    std::vector<float> seen[2];
    EaseBackOut* both[] = {made, created};
    for (int k = 0; k < 2; ++k) {
        Node* node = Node::create();
        _scene->addChild(node);
        node->setPosition(1, 20);
        node->runAction(both[k]);
        for (int f = 0; f < 12; ++f) {
            director()->step(1.0 / 60);
            seen[k].push_back(node->getPositionX());
            seen[k].push_back(node->getPositionY());
        }
        node->removeFromParent();
    }
    EXPECT_EQ(seen[0], seen[1]);
    made->release();
    created->release();
}

}  // namespace
