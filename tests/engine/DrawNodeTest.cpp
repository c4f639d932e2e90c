#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using DrawNodeTest = testing_support::EngineTest;
using Kind = DrawPrimitive::Kind;

const Color4F kGrey{0.65f, 0.65f, 0.65f, 0.4f};
const Color4F kMagenta{1, 0, 1, 0.5f};
const Color4F kClear{0, 0, 0, 0};

struct DrawCase {
    const char* name;
    std::function<void(DrawNode*)> draw;
    Kind kind;
    Rect bounds;
    float radius;
    Color4F fill;
    Color4F border;
};

TEST_F(DrawNodeTest, RecordsEachShapeWithItsColours) {
    const Vec2 triangle[] = {{0, 0}, {10, 0}, {0, 20}};
    const DrawCase cases[] = {
        {"solid rect, corners in any order",
         [](DrawNode* d) {
             d->drawSolidRect({50, 40}, {10, 20}, kMagenta);
         },
         Kind::SolidRect, Rect(10, 20, 40, 20), 0, kMagenta, kClear},
        {"rect outline",
         [](DrawNode* d) {
             d->drawRect({0, 0}, {5, 5}, kGrey);
         },
         Kind::Rect, Rect(0, 0, 5, 5), 0, kClear, kGrey},
        {"segment widened by its radius",
         [](DrawNode* d) {
             d->drawSegment({0, 0}, {100, 0}, 2.5f, kGrey);
         },
         Kind::Segment, Rect(-2.5f, -2.5f, 105, 5), 2.5f, kGrey, kClear},
        {"line takes half the line width",
         [](DrawNode* d) {
             d->drawLine({0, 0}, {0, 10}, kGrey);
         },
         Kind::Line, Rect(-1, -1, 2, 12), 1, kGrey, kClear},
        {"polygon with border",
         [&](DrawNode* d) { d->drawPolygon(triangle, 3, kMagenta, 1, kGrey); }, Kind::Polygon,
         Rect(-1, -1, 12, 22), 1, kMagenta, kGrey},
        {"solid polygon", [&](DrawNode* d) { d->drawSolidPoly(triangle, 3, kGrey); },
         Kind::SolidPolygon, Rect(0, 0, 10, 20), 0, kGrey, kClear},
        {"dot",
         [](DrawNode* d) {
             d->drawDot({5, 5}, 3, kMagenta);
         },
         Kind::Dot, Rect(2, 2, 6, 6), 3, kMagenta, kClear},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        c.draw(node);
        ASSERT_EQ(node->primitives().size(), 1u);
        const DrawPrimitive& p = node->primitives()[0];
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.bounds(), c.bounds);
        EXPECT_FLOAT_EQ(p.radius, c.radius);
        EXPECT_EQ(p.fill, c.fill);
        EXPECT_EQ(p.border, c.border);
    }
}

TEST_F(DrawNodeTest, DrawingAndClearingLeaveTheContentSizeAsSet) {
    DrawNode* node = DrawNode::create();
    node->setContentSize(Size(1280, 720));
    node->drawSolidRect({0, 0}, {2000, 2000}, Color4F(0, 0, 0, 0.7f));
    node->drawSegment({0, 0}, {10, 10}, 1, kGrey);
    EXPECT_EQ(node->getContentSize(), Size(1280, 720));
    node->clear();
    EXPECT_TRUE(node->primitives().empty());
    EXPECT_EQ(node->getContentSize(), Size(1280, 720));
    node->drawDot({0, 0}, 1, kGrey);
    EXPECT_EQ(node->primitives().size(), 1u);
}

TEST_F(DrawNodeTest, DescriptionGivesTheCountAndTheFirstRectangle) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->describeContent(), "primitives=0");
    node->drawSegment({0, 0}, {10, 10}, 1, kGrey);
    node->drawSolidRect({0, 0}, {100, 50}, Color4F(0, 0, 0, 0.8f));
    node->drawSolidRect({0, 0}, {1, 1}, kMagenta);
    EXPECT_EQ(node->describeContent(), "primitives=3 rect=(0,0,100,50) color=(0,0,0,0.8)");
}

}  // namespace
