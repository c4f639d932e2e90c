#pragma once

#include "engine/Node.h"

namespace engine {

// A node whose children show only through (or, inverted, only outside) its stencil: reel
// windows, result bars, page views. Headless nothing is cut; the screen reader gives each
// descendant the stencil's rectangle in world space as its clipping rectangle.
//
// The stencil is retained but is neither a child nor running; it is placed in the clipping
// node's space, so its world transform goes through the clipping node.
class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    AffineTransform getStencilToWorldTransform() const;
    // The stencil's drawn area in its own space: a draw node's filled shapes, otherwise its
    // content rectangle.
    Rect getStencilRect() const;
    Rect getClippingRectInWorld() const;

    const char* getKind() const override { return "ClippingNode"; }
    std::string describeContent() const override;

    ~ClippingNode() override;
    ClippingNode() = default;

  private:
    Node* _stencil = nullptr;  // retained
    bool _inverted = false;
    float _alphaThreshold = 1;
};

}  // namespace engine
