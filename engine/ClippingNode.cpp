/*
 * Holds a reference to a stencil node and works out, on request, the world-space rectangle that
 * its area covers. The rectangle starts in the stencil's own space and is carried through the
 * stencil's transform and this node's. Nothing is cached, so a moved or redrawn stencil shows in
 * the next call.
 */
#include "engine/ClippingNode.h"

#include <algorithm>
#include <cstdio>

#include "engine/DrawNode.h"

namespace engine {
namespace {

// Works on edges, so a gap between the two is covered: x 0 to 10 and 20 to 30 give x 0, width 30.
Rect unite(const Rect& a, const Rect& b) {
    float minX = std::min(a.getMinX(), b.getMinX()), minY = std::min(a.getMinY(), b.getMinY());
    float maxX = std::max(a.getMaxX(), b.getMaxX()), maxY = std::max(a.getMaxY(), b.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

ClippingNode* ClippingNode::create() {
    return createAndInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAndInit<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // Retain before release: the old stencil may hold the last other reference to the new one.
    if (stencil) stencil->retain();
    if (_stencil) _stencil->release();
    _stencil = stencil;
}

AffineTransform ClippingNode::getStencilToWorldTransform() const {
    AffineTransform own = getNodeToWorldTransform();
    return _stencil ? own.concat(_stencil->getNodeToParentTransform()) : own;
}

Rect ClippingNode::getStencilRect() const {
    if (!_stencil) return Rect::ZERO;
    bool found = false;
    Rect area;
    if (auto* drawing = dynamic_cast<const DrawNode*>(_stencil)) {
        for (const DrawPrimitive& primitive : drawing->primitives()) {
            if (!primitive.isFilledArea()) continue;
            // The first filled shape replaces the initial rectangle, which would otherwise count
            // as part of the union.
            area = found ? unite(area, primitive.bounds()) : primitive.bounds();
            found = true;
        }
    }
    // A draw node with no filled shape falls through to its content size.
    if (found) return area;
    const Size& size = _stencil->getContentSize();
    return {0, 0, size.width, size.height};
}

Rect ClippingNode::getClippingRectInWorld() const {
    return getStencilToWorldTransform().applyToRect(getStencilRect());
}

std::string ClippingNode::describeContent() const {
    Rect r = getClippingRectInWorld();
    char text[96];
    std::snprintf(text, sizeof text, "clip=(%g,%g,%g,%g)%s", r.origin.x, r.origin.y, r.size.width,
                  r.size.height, _inverted ? " inverted" : "");
    return text;
}

}  // namespace engine
