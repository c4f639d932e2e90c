/*
 * Checks that a clipping node holds its stencil outside the scene tree, and that the area it lets
 * through is worked out in world space. Stencils are drawn rectangles or a plain node. The
 * rectangle is read straight from the clipping node, from its description text, and from the
 * screen dump, where it reaches the nodes below it. No pixels are compared, so the tests rest on
 * reference counts, rectangles and text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ClippingNodeTest = testing_support::EngineTest;

const Color4F kMagenta{1, 0, 1, 0.5f};

DrawNode* rectStencil(const Rect& r) {
    DrawNode* stencil = DrawNode::create();
    // The draw call takes two opposite corners, not an origin and a size, hence getMaxX and
    // getMaxY.
    stencil->drawSolidRect(r.origin, Vec2(r.getMaxX(), r.getMaxY()), kMagenta);
    return stencil;
}

// The stencil is kept alive by a reference from the clipping node alone. The test's own retains
// keep both stencils readable after the clipping node has let go of them.
TEST_F(ClippingNodeTest, StencilIsRetainedButNeitherChildNorRunning) {
    Scene* scene = runScene();
    DrawNode* first = rectStencil(Rect(0, 0, 10, 10));
    DrawNode* second = rectStencil(Rect(0, 0, 20, 20));
    first->retain();
    second->retain();
    ClippingNode* clip = ClippingNode::create(first);
    scene->addChild(clip);
    // The frame drains the release pool. Before it the pool's references still count, and the
    // numbers below would be one higher.
    frame();
    EXPECT_EQ(clip->getStencil(), first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(clip->getChildrenCount(), 0u);

    // Swapping must release the old stencil and retain the new one: first falls from 2 to the
    // test's own 1, second stands at 2.
    clip->setStencil(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    // The scene held the last reference to the clipping node, so removing it destroys the node,
    // which must give its stencil back.
    scene->removeChild(clip);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

struct WorldCase {
    const char* name;
    Vec2 parentPosition;
    float parentScale;
    Vec2 clipPosition;
    Vec2 stencilPosition;
    std::vector<Rect> drawn;  // empty: a plain node stencil of 30 x 40
    Rect expected;
};

// The stencil's position counts in the clipping node's space, then that node's, then the parent's
// scale and position. In the third case x is 100 + 2 * (5 + 10) = 130, y is 200 + 2 * (6 + 20) =
// 252, and the size doubles to 200 x 100.
TEST_F(ClippingNodeTest, ClippingRectIsTheStencilAreaInWorldSpace) {
    const WorldCase cases[] = {
        {"at the origin",
         {0, 0},
         1,
         {0, 0},
         {0, 0},
         {Rect(10, 20, 100, 50)},
         Rect(10, 20, 100, 50)},
        {"moved clipping node",
         {0, 0},
         1,
         {5, 6},
         {0, 0},
         {Rect(10, 20, 100, 50)},
         Rect(15, 26, 100, 50)},
        {"under a moved and scaled parent",
         {100, 200},
         2,
         {5, 6},
         {0, 0},
         {Rect(10, 20, 100, 50)},
         Rect(130, 252, 200, 100)},
        {"stencil placed in the clipping node's space",
         {100, 200},
         2,
         {0, 0},
         {1, 2},
         {Rect(0, 0, 10, 10)},
         Rect(102, 204, 20, 20)},
        {"union of several rectangles",
         {0, 0},
         1,
         {0, 0},
         {0, 0},
         {Rect(0, 0, 10, 10), Rect(50, -5, 10, 10)},
         Rect(0, -5, 60, 15)},
        {"plain node stencil uses its content",
         {10, 10},
         1,
         {0, 0},
         {0, 0},
         {},
         Rect(10, 10, 30, 40)},
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(c.parentPosition);
        parent->setScale(c.parentScale);
        Node* stencil = Node::create();
        stencil->setContentSize(Size(30, 40));
        if (!c.drawn.empty()) {
            auto* drawing = DrawNode::create();
            for (const Rect& r : c.drawn)
                drawing->drawSolidRect(r.origin, Vec2(r.getMaxX(), r.getMaxY()), kMagenta);
            // Were the line counted, the union would stretch from about -500 to 500 on both axes
            // and no drawn case would match.
            drawing->drawSegment({-500, -500}, {500, 500}, 3, kMagenta);  // not an area
            stencil = drawing;
        }
        stencil->setPosition(c.stencilPosition);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(c.clipPosition);
        parent->addChild(clip);
        EXPECT_EQ(clip->getClippingRectInWorld(), c.expected);
    }
}

// The node has no parent here, so its own position is the whole way to world space. A clipping
// node without a stencil answers with an empty rectangle at the origin.
TEST_F(ClippingNodeTest, DescriptionGivesTheWorldRectangleAndInversion) {
    ClippingNode* clip = ClippingNode::create(rectStencil(Rect(0, 0, 100, 50)));
    clip->setPosition(10, 0);
    clip->setInverted(true);
    EXPECT_EQ(clip->describeContent(), "clip=(10,0,100,50) inverted");
    EXPECT_EQ(ClippingNode::create()->getClippingRectInWorld(), Rect(0, 0, 0, 0));
}

TEST_F(ClippingNodeTest, ScreenDumpGivesDescendantsTheWindowTheyShowThrough) {
    Scene* scene = runScene();
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(100, 300), Color4F(1, 0, 1, 0.5f));
    ClippingNode* reel = ClippingNode::create(stencil);
    reel->setPosition(200, 100);
    scene->addChild(reel);
    Node* symbol = Node::create();
    symbol->setTag(2101);
    reel->addChild(symbol);
    // The dump is a snapshot, so it has to be taken after the symbol is in the tree.
    std::vector<ScreenEntry> entries = Screen::dump();
    auto of = [&](Node* n) {
        for (const ScreenEntry& e : entries)
            if (e.node == n) return e;
        return ScreenEntry();
    };
    // The window applies to what lies below the clipping node, not to the node itself, which is
    // why reel is not marked as clipped while symbol is.
    EXPECT_FALSE(of(reel).clipped);
    ASSERT_TRUE(of(symbol).clipped);
    EXPECT_EQ(of(symbol).clip, Rect(200, 100, 100, 300));
    EXPECT_NE(Screen::describe(of(symbol)).find("clip=(200,100 100x300)"), std::string::npos);
}

}  // namespace
