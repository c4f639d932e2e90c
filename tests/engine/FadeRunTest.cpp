#include <gtest/gtest.h>

#include <functional>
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

constexpr int kSettleTag = 7;

// Fades run together with settling bounces on their nodes, as a reel's stop places its sprites,
// played with the quick paths and without them; the nodes show, count and end alike.
class FadeRunTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }
    void TearDown() override {
        ActionManager::setFadesBatched(true);
        ActionManager::setLoneBatchesQuick(true);
        ActionManager::setPlainFadesInline(true);
        ActionManager::setPlainBouncesInline(true);
        EngineTest::TearDown();
    }

  public:
    // One play of a case: its nodes, what they showed, and what its events keep.
    struct Play {
        FadeRunTest& test;
        Scene* scene;
        std::vector<Node*> nodes;
        std::string seen;
        Action* kept = nullptr;

        ActionManager& manager() const { return *test.director()->getActionManager(); }
        template <class Fade>
        void fades(std::initializer_list<int> which, float duration) {
            std::vector<Node*> some;
            for (int i : which) some.push_back(nodes[size_t(i)]);
            manager().runFades<Fade>(some, duration);
        }
        Action* bounce(int i, float duration = 0.3f) {
            Node* node = nodes[size_t(i)];
            Action* settle = node->runAction(
                EaseBackOut::create(MoveTo::create(duration, Vec2(0, node->getPositionY() - 40))));
            settle->setTag(kSettleTag);
            return settle;
        }
        void read(const char* when) {
            seen += when;
            for (const Node* node : nodes) {
                seen += ' ' + std::to_string(node->getOpacity()) + '/' +
                        std::to_string(node->getNumberOfRunningActions());
            }
            seen += ' ' + std::to_string(manager().totalActions()) + '\n';
        }
        // A call after a short wait, run by a node that runs nothing yet: it steps in that
        // node's place, before the fades made after it and after those made before it.
        void later(int i, std::function<void()> call) {
            nodes[size_t(i)]->runAction(
                Sequence::create(DelayTime::create(0.05f), CallFunc::create(std::move(call))));
        }
    };

    std::string play(const std::function<void(Play&, int)>& events, int readEvery) {
        Play p{*this, _scene, {}, {}};
        for (int i = 0; i < 8; ++i) {
            Node* node = Node::create();
            node->setPosition(0, float(30 * i));
            node->setOpacity(uint8_t(100 + 10 * i));
            node->retain();  // some leave the tree for a while
            _scene->addChild(node);
            p.nodes.push_back(node);
        }
        for (int f = 0; f < 32; ++f) {
            events(p, f);
            director()->step(1.0 / 60);
            if (f % readEvery != 0) continue;
            for (const Node* node : p.nodes) {
                p.seen += std::to_string(node->getOpacity()) + '/' +
                          std::to_string(node->getPositionY()) + '/' +
                          std::to_string(node->getNumberOfRunningActions()) +
                          (node->getActionByTag(kSettleTag) ? "b " : " ");
            }
            p.seen += std::to_string(p.manager().totalActions()) + '\n';
        }
        for (Node* node : p.nodes) {
            node->stopAllActions();
            node->removeFromParent();
            node->release();
        }
        return p.seen;
    }

    Scene* _scene = nullptr;
};

struct RunCase {
    const char* name;
    std::function<void(FadeRunTest::Play&, int)> events;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

// A stop: the blur reel fades out, then each shown sprite fades in and settles.
void stop(FadeRunTest::Play& p) {
    p.fades<FadeOut>({4, 5, 6}, 0.2f);
    for (int k = 0; k < 3; ++k) {
        p.fades<FadeIn>({k}, 0.2f);
        p.bounce(k, k == 1 ? 0.15f : 0.3f);
    }
}

const RunCase kCases[] = {
    {"BouncesBesideTheFadesOfAStop",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) stop(p);
         if (f == 9) p.fades<FadeOut>({0, 1, 2, 3}, 0.1f);
     }},
    {"BouncesRunMidFadeAndStoppedByTag",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) p.fades<FadeOut>({0, 1, 2, 3, 4, 5}, 0.25f);
         if (f == 3) p.bounce(2);
         if (f == 5) p.bounce(0);
         if (f == 6) p.nodes[2]->stopActionByTag(kSettleTag);
         if (f == 8) p.bounce(5, 0.1f);
     }},
    {"FadesStoppedWhileTheirBouncesGoOn",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({3}, 0.2f);
             p.fades<FadeIn>({0}, 0.2f);
             p.bounce(0);
             p.kept = p.nodes[1]->runAction(FadeIn::create(0.2f));
             p.bounce(1);
             p.fades<FadeIn>({2}, 0.2f);
             p.bounce(2);
         }
         if (f == 4) p.nodes[1]->stopAction(p.kept);
         if (f == 5) {
             // Steps between the fades before it and those after it.
             p.nodes[1]->runAction(Sequence::create(DelayTime::create(0.02f),
                                                    CallFunc::create([&p] { p.read("between"); })));
         }
         if (f == 7) p.nodes[0]->stopAllActions();
         if (f == 8) p.nodes[2]->runAction(RotateBy::create(0.1f, 20));
     }},
    {"FadesStackedOrCalledBackBesideABounce",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             stop(p);
             p.nodes[1]->runAction(FadeTo::create(0.2f, 60));
             p.nodes[6]->runAction(FadeTo::create(0.2f, 30));
         }
         if (f == 2) {
             p.nodes[1]->runAction(Sequence::create(
                 DelayTime::create(0.05f), CallFunc::create([&p] { p.read("callback"); })));
         }
         if (f == 3) p.nodes[0]->runAction(FadeTo::create(0.1f, 200));
     }},
    {"AMemberWithABounceLeavesTheTree",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) stop(p);
         if (f == 3) p.nodes[1]->removeFromParentAndCleanup(false);
         if (f == 4) p.nodes[5]->removeFromParentAndCleanup(false);
         if (f == 8) p.scene->addChild(p.nodes[1]);
         if (f == 9) p.scene->addChild(p.nodes[5]);
     }},
    {"RunsOfTwoDurationsAndANodeFadedTwice",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 0, 2}, 0.2f);
             p.fades<FadeIn>({3, 4, 1}, 0.1f);
             p.bounce(3);
             p.fades<FadeIn>({5, 6}, 0.1f);
             p.bounce(6);
             p.fades<FadeOut>({7}, 0.2f);
         }
         if (f == 2) p.read("mid");
         if (f == 6) p.manager().removeAllActionsFromTargets(p.nodes);
         if (f == 7) stop(p);
     }},
    // One batch's members stopped, asked for, stopped by tag, in bulk and each, first, middle
    // and last.
    {"BatchMembersStoppedAndAsked",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) p.fades<FadeOut>({0, 1, 2, 3, 4, 5, 6, 7}, 0.25f);
         if (f == 2) p.nodes[0]->stopAllActions();
         if (f == 3) {
             p.nodes[4]->stopAllActions();
             p.nodes[3]->stopActionByTag(kSettleTag);
             p.manager().removeActionByTag(kSettleTag, p.nodes[5]);
         }
         if (f == 4) p.nodes[7]->stopAllActions();
         if (f == 5) p.read("asked");
         if (f == 6) {
             std::vector<Node*> some = {p.nodes[1], p.nodes[2]};
             p.manager().removeAllActionsFromTargets(some);
         }
         if (f == 9) p.manager().removeAllActionsFromTargets(p.nodes);
     }},
    // Members given a bounce in the batch's frame and later, and other actions beside it.
    {"BatchMembersGivenBouncesAndOtherActions",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeIn>({0, 1, 2, 3, 4, 5}, 0.2f);
             p.bounce(2);
             p.bounce(0, 0.15f);
         }
         if (f == 3) p.bounce(4);
         if (f == 4) p.nodes[1]->runAction(RotateBy::create(0.1f, 20));
         if (f == 5) {
             p.nodes[5]->runAction(Sequence::create(DelayTime::create(0.02f),
                                                    CallFunc::create([&p] { p.read("beside"); })));
         }
         if (f == 6) p.nodes[3]->runAction(FadeTo::create(0.1f, 40));
     }},
    // Members faded again in the batch's frame (stacked once, twice, with another duration)
    // and in a later one.
    {"BatchMembersFadedAgain",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 2, 3, 4}, 0.2f);
             p.fades<FadeIn>({1, 2, 3}, 0.2f);
             p.fades<FadeOut>({2, 3}, 0.2f);
             p.fades<FadeIn>({0, 5}, 0.1f);
         }
         if (f == 2) p.read("stacked");
         if (f == 4) p.fades<FadeIn>({1, 6, 4}, 0.2f);
         if (f == 5) p.nodes[3]->stopAllActions();
         if (f == 6) p.bounce(1);
     }},
    // A reel faded out and in within one frame: the second call's members cross two batches,
    // one runs a bounce beside its fade and one is listed twice.
    {"FadesStackedOverRunsOfMembers",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 2}, 0.2f);
             p.nodes[7]->runAction(RotateBy::create(0.1f, 20));
             p.fades<FadeOut>({3, 4, 5}, 0.2f);
             p.bounce(4);
             p.fades<FadeIn>({0, 1, 3, 2, 2, 4, 5, 6}, 0.2f);
         }
         if (f == 2) p.read("stacked");
         if (f == 3) p.nodes[1]->stopAllActions();
     }},
    // Members that leave the running tree and come back, a stacked one among them.
    {"BatchMembersLeaveTheTree",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 2, 3, 4, 5, 6, 7}, 0.25f);
             p.fades<FadeIn>({5, 6}, 0.25f);
         }
         if (f == 2) p.nodes[3]->removeFromParentAndCleanup(false);
         if (f == 3) {
             p.nodes[0]->removeFromParentAndCleanup(false);
             p.nodes[6]->removeFromParentAndCleanup(false);
         }
         if (f == 4) p.fades<FadeOut>({0, 1}, 0.1f);
         if (f == 7) {
             p.scene->addChild(p.nodes[3]);
             p.scene->addChild(p.nodes[0]);
         }
         if (f == 9) p.scene->addChild(p.nodes[6]);
     }},
    // Batches of two durations in one frame, one naming a node twice, and an empty one.
    {"BatchesOfTwoDurationsADuplicateAndNone",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 2, 1, 3}, 0.2f);
             p.fades<FadeIn>({}, 0.2f);
             p.fades<FadeIn>({4, 5}, 0.1f);
             p.fades<FadeOut>({6, 7, 6}, 0.3f);
         }
         if (f == 1) p.read("first");
         if (f == 8) p.fades<FadeIn>({0, 1, 2, 3, 4, 5, 6, 7}, 0.1f);
     }},
    // Bounces beside batch members, one fade at a time as a stop places its results: the
    // member then stopped, its bounce stopped by tag, given more, faded again, split off its
    // batch by a member before it, and leaving the tree.
    {"BouncesBesideBatchMembers",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             for (int k = 0; k < 7; ++k) {
                 p.fades<FadeIn>({k}, 0.2f);
                 p.bounce(k, k % 2 ? 0.15f : 0.3f);
             }
         }
         if (f == 2) p.nodes[0]->stopAllActions();
         if (f == 3) {
             p.nodes[2]->stopActionByTag(kSettleTag);
             p.bounce(3);
         }
         if (f == 4) {
             p.nodes[5]->runAction(RotateBy::create(0.1f, 20));
             p.fades<FadeOut>({4, 7}, 0.1f);
         }
         if (f == 5) p.nodes[6]->removeFromParentAndCleanup(false);
         if (f == 6) p.read("beside");
         if (f == 8) p.scene->addChild(p.nodes[6]);
         if (f == 12) {
             p.fades<FadeOut>({0, 1, 2}, 0.2f);
             p.bounce(2);
             p.bounce(0);
             p.nodes[1]->runAction(FadeTo::create(0.1f, 30));
             p.nodes[2]->stopAllActions();
         }
     }},
    // A member with a bounce taken out of its batch after the one before it: a call in its
    // place reads the member after it before that steps.
    {"ABouncedMemberTakenOutAfterTheOneBefore",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 2}, 0.2f);
             p.bounce(1);
         }
         if (f == 1) {
             p.nodes[0]->runAction(RotateBy::create(0.1f, 20));
             p.later(1, [&p] { p.read("between"); });
         }
     }},
    // A batch made in the room of one that ended, read at its first step: the next, of one
    // step, ends unread.
    {"ABatchInTheRoomOfOneEnded",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) p.fades<FadeOut>({0, 1, 2}, 0.05f);
         if (f == 3) p.fades<FadeIn>({0, 1, 2}, 1.0f / 60);
         if (f == 4) p.fades<FadeOut>({3, 4, 5}, 0.05f);
     }},
    // Fresh targets in one call between members faded again, one outside the tree and one that
    // runs something: each fresh one goes on in the batch where nothing took a place since.
    {"FreshTargetsBetweenOthersInOneCall",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.nodes[6]->removeFromParentAndCleanup(false);
             p.nodes[7]->runAction(RotateBy::create(0.1f, 20));
             p.fades<FadeOut>({0, 1}, 0.2f);
             p.fades<FadeOut>({2, 0, 6, 3, 7, 1, 4}, 0.2f);
             p.fades<FadeIn>({5, 2}, 0.2f);
         }
         if (f == 1) p.scene->addChild(p.nodes[6]);
         if (f == 3) p.fades<FadeIn>({6, 5, 3, 7}, 0.1f);
     }},
    // Fades out and in of one time in one batch, bounces beside them: a member of the first
    // given a call that reads the others in its place, and one of the second stopped.
    {"FadesOutAndInOfOneTimeInOneBatch",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.fades<FadeOut>({0, 1, 2}, 0.2f);
             p.bounce(2);
             p.fades<FadeIn>({3, 4}, 0.2f);
             p.bounce(4, 0.15f);
             p.fades<FadeOut>({5}, 0.2f);
         }
         if (f == 3) p.later(1, [&p] { p.read("between"); });
         if (f == 5) p.nodes[4]->stopAllActions();
     }},
    // Calls before and after a batch in the list read it, stop, bounce and fade its members
    // within the frame's walk.
    {"BatchMembersTouchedByCallsInTheWalk",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) {
             p.later(7, [&p] {
                 p.read("before");
                 p.nodes[2]->stopAllActions();
                 p.bounce(3);
                 p.fades<FadeIn>({4, 0}, 0.1f);
             });
             p.fades<FadeOut>({0, 1, 2, 3, 4, 5}, 0.2f);
             p.later(6, [&p] {
                 p.read("after");
                 p.nodes[1]->runAction(RotateBy::create(0.1f, 20));
                 p.nodes[5]->stopAllActions();
                 p.fades<FadeIn>({3, 4}, 0.2f);
             });
         }
     }},
    // A batch alone in the list, read, to its end and past it; the next one alone until a
    // member leaves the tree, another fades and one bounces, and the last alone once more.
    {"BatchesAloneInTheList",
     [](FadeRunTest::Play& p, int f) {
         if (f == 0) p.fades<FadeOut>({0, 1, 2, 3}, 0.1f);
         if (f == 3) p.read("alone");
         if (f == 6) p.fades<FadeIn>({0, 1, 2, 3, 4}, 0.2f);
         if (f == 9) p.nodes[4]->removeFromParentAndCleanup(false);
         if (f == 11) p.scene->addChild(p.nodes[4]);
         if (f == 12) p.nodes[2]->runAction(FadeTo::create(0.1f, 90));
         if (f == 13) p.bounce(1, 0.1f);
         if (f == 20) p.fades<FadeOut>({5, 6, 7}, 0.15f);
         if (f == 24) p.manager().removeAllActionsFromTargets(p.nodes);
         if (f == 25) p.fades<FadeIn>({6, 7}, 0.1f);
     }},
};

class FadeRuns : public FadeRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FadeRuns, ShowCountAndEndAsFadesAndBouncesSteppedOnTheirOwn) {
    for (int readEvery : {1, 5}) {
        SCOPED_TRACE(readEvery);
        ActionManager::setPlainFadesInline(false);
        const std::string plain = play(GetParam().events, readEvery);
        ActionManager::setPlainFadesInline(true);
        ActionManager::setPlainBouncesInline(false);
        const std::string separate = play(GetParam().events, readEvery);
        ActionManager::setPlainBouncesInline(true);
        ActionManager::setFadesBatched(false);
        const std::string unbatched = play(GetParam().events, readEvery);
        ActionManager::setFadesBatched(true);
        ActionManager::setLoneBatchesQuick(false);
        const std::string walked = play(GetParam().events, readEvery);
        ActionManager::setLoneBatchesQuick(true);
        const std::string quick = play(GetParam().events, readEvery);
        EXPECT_EQ(separate, plain);
        EXPECT_EQ(unbatched, plain);
        EXPECT_EQ(walked, plain);
        EXPECT_EQ(quick, plain);
        EXPECT_EQ(director()->getActionManager()->totalActions(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeRuns, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
