/*
 * Records shapes rather than painting them: a draw call turns its arguments into one primitive,
 * and add appends it to the node's list in call order. A colour goes to fill or border according
 * to the shape, with the other left fully transparent; drawPolygon sets both. describeContent
 * condenses the list into one line of text.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

using Kind = DrawPrimitive::Kind;

constexpr Color4F kNone{0, 0, 0, 0};

// Goes round the rectangle, not across it: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2). Any
// two opposite corners will do, since bounds looks for the minimum and maximum itself.
std::vector<Vec2> corners(const Vec2& from, const Vec2& to) {
    return {from, Vec2(to.x, from.y), to, Vec2(from.x, to.y)};
}

}  // namespace

Rect DrawPrimitive::bounds() const {
    if (points.empty()) return Rect::ZERO;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A segment from (0,0) to (10,0) with radius 2 gives origin (-2,-2) and size 14 by 4.
    return {minX - radius, minY - radius, maxX - minX + 2 * radius, maxY - minY + 2 * radius};
}

DrawNode* DrawNode::create(float lineWidth) {
    return createAndInit<DrawNode>(lineWidth);
}

bool DrawNode::init(float lineWidth) {
    if (!Node::init()) return false;
    _lineWidth = lineWidth;
    return true;
}

void DrawNode::add(Kind kind, std::vector<Vec2> points, float radius, const Color4F& fill,
                   const Color4F& border) {
    DrawPrimitive primitive;
    primitive.kind = kind;
    primitive.points = std::move(points);
    primitive.radius = radius;
    primitive.fill = fill;
    primitive.border = border;
    _primitives.push_back(std::move(primitive));
}

void DrawNode::drawSolidRect(const Vec2& from, const Vec2& to, const Color4F& color) {
    add(Kind::SolidRect, corners(from, to), 0, color, kNone);
}

void DrawNode::drawRect(const Vec2& from, const Vec2& to, const Color4F& color) {
    add(Kind::Rect, corners(from, to), 0, kNone, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    add(Kind::Segment, {from, to}, radius, color, kNone);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    // The width is read now, so a later setLineWidth leaves lines already recorded as they are.
    add(Kind::Line, {from, to}, _lineWidth / 2, color, kNone);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // The count is signed here, so a negative one must be turned away before it reaches the
    // pointer arithmetic.
    if (!vertices || count <= 0) return;
    add(Kind::Polygon, std::vector<Vec2>(vertices, vertices + count), borderWidth, fill, border);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color) {
    if (!vertices || count == 0) return;
    add(Kind::SolidPolygon, std::vector<Vec2>(vertices, vertices + count), 0, color, kNone);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    add(Kind::Dot, {position}, radius, color, kNone);
}

std::string DrawNode::describeContent() const {
    char text[160];
    int length = std::snprintf(text, sizeof text, "primitives=%zu", _primitives.size());
    // Only the first rectangle in the list is described, whether filled or outlined.
    auto rect = std::find_if(_primitives.begin(), _primitives.end(), [](const DrawPrimitive& p) {
        return p.kind == Kind::SolidRect || p.kind == Kind::Rect;
    });
    if (rect != _primitives.end()) {
        Rect r = rect->bounds();
        const Color4F& c = rect->kind == Kind::SolidRect ? rect->fill : rect->border;
        // Continues where the first call stopped; that text is at most 31 characters, so the
        // remaining size stays positive and longer output is cut at the buffer's end.
        std::snprintf(text + length, sizeof text - size_t(length),
                      " rect=(%g,%g,%g,%g) color=(%g,%g,%g,%g)", r.origin.x, r.origin.y,
                      r.size.width, r.size.height, c.r, c.g, c.b, c.a);
    }
    return text;
}

}  // namespace engine
