#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using NodeTest = testing_support::EngineTest;

// Records its life cycle into a shared journal.
struct Probe : Node {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    static Probe* make(std::vector<std::string>* journal, const std::string& name) {
        auto* p = new Probe();
        p->journal = journal;
        p->name = name;
        p->autorelease();
        return p;
    }
    void onEnter() override {
        Node::onEnter();
        journal->push_back("enter " + name);
    }
    void onExit() override {
        Node::onExit();
        journal->push_back("exit " + name);
    }
    ~Probe() override { journal->push_back("destroy " + name); }
};

TEST_F(NodeTest, ReleasePoolDestroysWhatNobodyRetainedAtFrameEnd) {
    std::vector<std::string> journal;
    Probe* kept = Probe::make(&journal, "kept");
    kept->retain();
    Probe::make(&journal, "dropped");
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy dropped"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    kept->release();
    EXPECT_EQ(journal.back(), "destroy kept");
}

TEST_F(NodeTest, CreateAnswersNoneWhenInitFails) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    EXPECT_EQ(createAndInit<Failing>(), nullptr);
    EXPECT_NE(Node::create(), nullptr);
}

TEST_F(NodeTest, ParentHoldsChildrenAndRemovalDestroysThem) {
    std::vector<std::string> journal;
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(Probe::make(&journal, "a"), 0, 7);
    frame();
    EXPECT_TRUE(journal.empty());
    parent->removeChildByTag(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy a"}));
    parent->release();
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
    Node::setAssertOnMisuse(false);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    child->addChild(a);  // a cycle is refused too
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_TRUE(Log::contains("refused"));
}

TEST_F(NodeTest, TagLookupFindsFirstInArrivalOrderAndDrawingOrderSortsByZ) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* back = Node::create();
    parent->addChild(first, 5, 2313);
    parent->addChild(second, 0, 2313);
    parent->addChild(back, -1, 1);
    EXPECT_EQ(parent->getChildByTag(2313), first);
    EXPECT_EQ(parent->getSortedChildren(), (std::vector<Node*>{back, second, first}));
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{first, second, back}));
    parent->reorderChild(second, 5);  // equal z: the later arrival draws above
    EXPECT_EQ(parent->getSortedChildren(), (std::vector<Node*>{back, first, second}));
    // "Remove every child tagged X" is a loop of single removals.
    while (parent->getChildByTag(2313)) parent->removeChildByTag(2313);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterAndExitRunOutermostFirstAndAtOnceForRunningParents) {
    std::vector<std::string> journal;
    Scene* scene = Scene::create();
    Probe* outer = Probe::make(&journal, "outer");
    outer->addChild(Probe::make(&journal, "inner"));
    scene->addChild(outer);
    director()->runWithScene(scene);
    EXPECT_TRUE(journal.empty());  // takes effect at the next frame's switch
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter outer", "enter inner"}));
    journal.clear();
    outer->addChild(Probe::make(&journal, "late"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late"}));
    frame();  // "late" was handed to the release pool; let it give that up
    journal.clear();
    outer->removeFromParent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"exit outer", "exit inner", "exit late", "destroy outer",
                                        "destroy inner", "destroy late"}));
}

TEST_F(NodeTest, SceneReplacementBuildsNewBeforeOldIsDestroyed) {
    std::vector<std::string> journal;
    Scene* first = Scene::create();
    first->addChild(Probe::make(&journal, "lobby"), 0, 1101);
    director()->runWithScene(first);
    frame();
    journal.clear();

    Scene* second = Scene::create();
    second->addChild(Probe::make(&journal, "machine"), 0, 1102);
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);  // until the switch
    frame();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit lobby", "destroy lobby", "enter machine"}));
    EXPECT_NE(director()->getRunningScene()->getChildByTag(1102), nullptr);
    director()->reset();  // the probes write into this test's journal
}

TEST_F(NodeTest, NotificationNodeRunsAcrossScenesAndStaysOutOfThem) {
    Node* notification = Node::create();
    notification->setTag(20000182);
    director()->setNotificationNode(notification);
    EXPECT_TRUE(notification->isRunning());
    int ticks = 0;
    notification->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    runScene();
    advance(1.0);
    runScene();
    advance(1.0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(20000182), nullptr);
}

struct BoxCase {
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class NodeBoundingBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NodeBoundingBox, FollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setPosition(200, 100);
    node->setAnchorPoint(c.anchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3);
    EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeBoundingBox,
                         ::testing::Values(BoxCase{{0, 0}, 1, 1, 0, {200, 100, 100, 50}},
                                           BoxCase{{0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
                                           BoxCase{{0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
                                           // A quarter turn clockwise about the centre.
                                           BoxCase{{0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
                                           // Clockwise about the lower-left corner: it swings down.
                                           BoxCase{{0, 0}, 1, 1, 90, {200, 0, 50, 100}}));

TEST_F(NodeTest, WorldSpaceAndDisplayedOpacityComposeThroughParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    Vec2 world = child->convertToWorldSpace(Vec2(1, 1));
    EXPECT_FLOAT_EQ(world.x, 122);
    EXPECT_FLOAT_EQ(world.y, 112);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-4);

    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade by default
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setVisible(false);
    EXPECT_FALSE(child->isEffectivelyVisible());
}

TEST_F(NodeTest, LayersCoverTheVisibleSizeFromTheirLowerLeftCorner) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 160));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getOpacity(), 160);
    Rect box = layer->getBoundingBox();
    EXPECT_EQ(box, Rect(0, 0, 1024, 768));
}

}  // namespace
