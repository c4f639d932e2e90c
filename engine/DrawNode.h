#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// One shape a draw node was asked to draw, in the node's own space.
struct DrawPrimitive {
    enum class Kind { SolidRect, Rect, Segment, Line, Polygon, SolidPolygon, Dot };

    // The smallest rectangle holding the points, widened by the radius.
    Rect bounds() const;
    // Shapes that cover an area, as opposed to outlines, strokes and dots.
    bool isFilledArea() const {
        return kind == Kind::SolidRect || kind == Kind::Polygon || kind == Kind::SolidPolygon;
    }

    Kind kind = Kind::SolidRect;
    std::vector<Vec2> points;  // rectangles keep their four corners
    float radius = 0;          // half the stroke width; a dot's radius
    Color4F fill{0, 0, 0, 0};
    Color4F border{0, 0, 0, 0};
};

// A node drawing rectangles, strokes, polygons and dots: overlays, dimmers, pay lines and
// stencils. Nothing is rasterised; the shapes stay in a list the screen reader and tests read.
// Drawing never changes the content size, so an empty draw node also serves as a holder.
class DrawNode : public Node {
  public:
    static DrawNode* create(float lineWidth = 2.0f);
    using Node::init;
    virtual bool init(float lineWidth);

    void drawSolidRect(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A stroke of the node's line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void clear() { _primitives.clear(); }

    const std::vector<DrawPrimitive>& primitives() const { return _primitives; }
    float getLineWidth() const { return _lineWidth; }
    void setLineWidth(float width) { _lineWidth = width; }
    void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    const char* getKind() const override { return "DrawNode"; }
    std::string describeContent() const override;

    DrawNode() = default;

  private:
    void add(DrawPrimitive::Kind kind, std::vector<Vec2> points, float radius, const Color4F& fill,
             const Color4F& border);

    std::vector<DrawPrimitive> _primitives;
    float _lineWidth = 2.0f;
    bool _opacityModifyRGB = false;
};

}  // namespace engine
