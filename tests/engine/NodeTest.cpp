/*
 * Builds small node trees on the fixture's director and checks reference counts, parent links,
 * enter and exit order, scene switches, geometry and child removal. Probe nodes write their life
 * cycle into a journal owned by the test, so the order of its lines is what many checks compare.
 * Scene switches and the release pool take effect at a frame, which is why tests call frame or
 * advance between an action and its check. The removal scripts are played twice, once in each
 * removal mode, and their written states must match.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ActionInterval.h"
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
    // Borrowed from the test. The destructor writes to it too, so it has to outlive the probe.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // The new probe's one reference is handed to the release pool, so the probe dies at the next
    // frame unless a parent or a retain holds it by then.
    static Probe* make(std::vector<std::string>* journal, const std::string& name) {
        auto* p = new Probe();
        p->journal = journal;
        p->name = name;
        p->autorelease();
        return p;
    }
    // The base hook runs before the line is written, yet a parent's line still comes before its
    // children's, so Node::onEnter itself does not call the children's hooks.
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
    // One reference waits in the release pool and one comes from the retain; the frame gives up
    // the first.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy dropped"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // Gives up the last reference, so the destructor runs inside this call and not at a later
    // frame.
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
    // Without this the parent would go in the coming frame and take its child along.
    parent->retain();
    parent->addChild(Probe::make(&journal, "a"), 0, 7);
    // Once the pool has let go, the parent's reference is the child's only one, so the removal
    // below destroys the child at once.
    frame();
    EXPECT_TRUE(journal.empty());
    parent->removeChildByTag(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy a"}));
    parent->release();
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
    // With assertions off, a refused add is logged and leaves both trees as they were, so the test
    // can look at the outcome.
    Node::setAssertOnMisuse(false);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // Node a has no parent of its own, so this refusal comes from the cycle and not from the rule
    // above.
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
    // Lookup goes by arrival and ignores z: first is found although it has the highest z of the
    // three.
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
    // All exits come before any destruction. A probe's destructor body runs before the Node
    // destructor that lets its children go, so outer writes its line before inner and late.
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
    // The old scene exits and is destroyed before the new one enters, although the new one was
    // built while the old was still running.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit lobby", "destroy lobby", "enter machine"}));
    EXPECT_NE(director()->getRunningScene()->getChildByTag(1102), nullptr);
    director()->reset();  // the probes write into this test's journal
}

TEST_F(NodeTest, NotificationNodeRunsAcrossScenesAndStaysOutOfThem) {
    Node* notification = Node::create();
    notification->setTag(20000182);
    // The director runs this node itself, so it is running before there is any scene.
    director()->setNotificationNode(notification);
    EXPECT_TRUE(notification->isRunning());
    int ticks = 0;
    notification->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    // One second under each of two scenes adds up to two ticks: the timer is not stopped by the
    // switch.
    runScene();
    advance(1.0);
    runScene();
    advance(1.0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(20000182), nullptr);
}

// One placement of a 100 by 50 node at (200, 100), with the box it should fill in its parent's
// space as left, bottom, width and height. Rotation is in degrees, clockwise.
struct BoxCase {
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class NodeBoundingBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

// The anchor is the point that stays at the node's position. With a centre anchor and scales 2 and
// 0.5 the node measures 200 by 25, so its box starts at 200 - 100 = 100 and 100 - 12.5 = 87.5.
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
    // Rotation goes through floating-point sines and cosines, so the edges are compared with a
    // tolerance.
    EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3);
    EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

// In the last case the right end (100, 0) turns to (0, -100) and the top end (0, 50) to (50, 0),
// so the box spans x 200 to 250 and y 0 to 100.
INSTANTIATE_TEST_SUITE_P(Cases, NodeBoundingBox,
                         ::testing::Values(BoxCase{{0, 0}, 1, 1, 0, {200, 100, 100, 50}},
                                           BoxCase{{0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
                                           BoxCase{{0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
                                           // A quarter turn clockwise about the centre.
                                           BoxCase{{0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
                                           // Clockwise about the lower-left corner: it swings down.
                                           BoxCase{{0, 0}, 1, 1, 90, {200, 0, 50, 100}}));

// One step of a children script: 'a' adds node n with tag t, 'r' removes node n, 't' removes
// the first child tagged t, 'x' removes node n without its cleanup.
struct ChildStep {
    char op;
    // Index into the six nodes of playChildren, 0 to 5. It is looked up before the operation is
    // chosen, so it must be in range for 't' too.
    int n;
    // Read by 'a' and 't' only; the other steps carry a 0 here.
    int tag;
};

// Whose exit hook removes another child of the same parent first.
struct Remover : Node {
    Node* other = nullptr;
    void onExit() override {
        Node::onExit();
        // In the fourth script the children are 0, 1, 5, 3 when node 5 is removed. Taking out node
        // 1 here moves node 5 from index 2 to index 1 in the middle of its own removal. The parent
        // check covers the times when node 1 is already out.
        if (other && other->getParent()) other->removeFromParent();
    }
};

// Plays a script on a running parent, the odd nodes each with an action, and writes down the
// children, each node's parent, run state, references and actions after every step.
std::string playChildren(engine::Director* director, const std::vector<ChildStep>& script,
                         bool quick) {
    // The mode is shared by all nodes, so it is chosen before the tree is built and put back to
    // quick at the end.
    Node::setRemovesQuick(quick);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // The scene becomes the running one only at a switch, so the director is advanced by no time
    // before the parent goes in.
    director->advance(0);
    Node* parent = Node::create();
    scene->addChild(parent);
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        // Not handed to the release pool: the creating reference is kept in the list, so a removed
        // node stays alive to be inspected and added again.
        Node* node = i == 5 ? new Remover() : new Node();
        nodes.push_back(node);
    }
    static_cast<Remover*>(nodes[5])->other = nodes[1];
    // Node 2 gets no action of its own, being even; the action on its child shows whether a
    // removal's cleanup reaches further down.
    nodes[2]->addChild(Node::create());
    nodes[2]->getChildren()[0]->runAction(DelayTime::create(5));
    std::ostringstream out;
    for (const ChildStep& step : script) {
        Node* node = nodes[size_t(step.n)];
        if (step.op == 'a') {
            parent->addChild(node, 0, step.tag);
            // Each add brings one more action. No time passes while the script runs, so none of
            // them ends by itself.
            if (step.n % 2) node->runAction(DelayTime::create(5));
        } else if (step.op == 'r') {
            parent->removeChild(node, true);
        } else if (step.op == 't') {
            parent->removeChildByTag(step.tag, true);
        } else {
            parent->removeChild(node, false);
        }
        for (Node* child : parent->getChildren())
            for (size_t i = 0; i < nodes.size(); ++i)
                if (nodes[i] == child) out << i << ' ';
        out << '|';
        // Four figures per node: whether the parent is this one, whether it runs, its references
        // and its actions. A node not yet added reads 0010.
        for (Node* each : nodes)
            out << (each->getParent() == parent) << each->isRunning() << each->getReferenceCount()
                << each->getNumberOfRunningActions() << ' ';
        out << nodes[2]->getChildren()[0]->getNumberOfRunningActions() << '\n';
    }
    // The parent leaves while all six nodes are still held, because the Remover's exit hook looks
    // at node 1. Only then are the references given back.
    parent->removeFromParent();
    for (Node* node : nodes) node->release();
    Node::setRemovesQuick(true);
    return out.str();
}

TEST_F(NodeTest, QuickRemovesLeaveEveryChildAsThePlainOnes) {
    const std::vector<std::vector<ChildStep>> scripts = {
        // removes from the back, the front and the middle
        {{'a', 0, 1},
         {'a', 1, 1},
         {'a', 2, 2},
         {'a', 3, 1},
         {'r', 3, 0},
         {'r', 0, 0},
         {'r', 2, 0},
         {'r', 1, 0}},
        // re-adds after a remove, and a remove of one that is not a child
        {{'a', 0, 1},
         {'a', 1, 2},
         {'r', 0, 0},
         {'a', 0, 3},
         {'r', 0, 0},
         {'r', 4, 0},
         {'a', 4, 1},
         {'a', 0, 1},
         {'r', 1, 0}},
        // one tagged child removed while another with the same tag stays
        {{'a', 0, 7},
         {'a', 1, 7},
         {'a', 2, 7},
         {'t', 0, 7},
         {'a', 0, 7},
         {'r', 1, 0},
         {'t', 0, 7},
         {'t', 0, 7},
         {'t', 0, 7}},
        // a hook that removes an earlier sibling moves the child's index
        {{'a', 0, 1},
         {'a', 1, 1},
         {'a', 5, 1},
         {'a', 3, 1},
         {'r', 5, 0},
         {'a', 1, 1},
         {'a', 5, 1},
         {'x', 5, 0},
         {'r', 3, 0}},
        // without a cleanup the actions stay
        {{'a', 1, 1},
         {'a', 3, 1},
         {'a', 2, 1},
         {'x', 3, 0},
         {'x', 2, 0},
         {'a', 3, 1},
         {'r', 3, 0},
         {'r', 1, 0}},
    };
    for (size_t s = 0; s < scripts.size(); ++s) {
        // The plain mode's text is the expected value. It has one line for each step, so a
        // mismatch points at the step where the modes part.
        const std::string plain = playChildren(director(), scripts[s], false);
        EXPECT_EQ(playChildren(director(), scripts[s], true), plain) << "script " << s;
    }
    EXPECT_TRUE(Node::areRemovesQuick());
}

TEST_F(NodeTest, WorldSpaceAndDisplayedOpacityComposeThroughParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    // The child's position gives (11, 6) in the parent, whose scale and position make it 2 * 11 +
    // 100 = 122 and 2 * 6 + 100 = 112.
    Vec2 world = child->convertToWorldSpace(Vec2(1, 1));
    EXPECT_FLOAT_EQ(world.x, 122);
    EXPECT_FLOAT_EQ(world.y, 112);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-4);

    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade by default
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is a little over 64, and the fraction is dropped.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setVisible(false);
    EXPECT_FALSE(child->isEffectivelyVisible());
}

TEST_F(NodeTest, LayersCoverTheVisibleSizeFromTheirLowerLeftCorner) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 160));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getOpacity(), 160);
    // A node of this size anchored at its centre and placed at the origin would start at (-512,
    // -384) instead.
    Rect box = layer->getBoundingBox();
    EXPECT_EQ(box, Rect(0, 0, 1024, 768));
}

}  // namespace
