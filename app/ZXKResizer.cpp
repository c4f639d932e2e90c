/*
 * Adjusts a node's scale to the screen from scalings that callers store here beforehand. The
 * stored pairs are only compared and combined when a node is passed in, so the setters taking a
 * Vec2 must run before the ones taking a node. Most results build on the node's current scale, so
 * a repeated call adjusts it again.
 */
#include "app/ZXKResizer.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/View.h"

namespace {

ZXKResizer* gInstance = nullptr;

// Narrower than 4:3: the difference is added and taken away rather than multiplied, which
// is how every screen of the game was laid out against it.
void shiftByDifference(engine::Node* node, float x, float y) {
    // For a pair of 0.9 and 1.0, a node at scale 1, 1 ends at 1.1, 0.9.
    float d = std::fabs(x - y);
    node->setScale(node->getScaleX() + d, node->getScaleY() - d);
}

}  // namespace

ZXKResizer* ZXKResizer::getInstance() {
    if (!gInstance) gInstance = new ZXKResizer();
    return gInstance;
}

void ZXKResizer::destroyInstance() {
    // The stored scalings go with the instance and must be set again on the next one.
    delete gInstance;
    gInstance = nullptr;
}

engine::Vec2 ZXKResizer::getFinalScaling() const {
    return _finalScaling;
}

void ZXKResizer::setFinalScaling(const engine::Vec2& scaling) {
    _finalScaling = scaling;
}

engine::Vec2 ZXKResizer::getIphoneScaling() const {
    return _iphoneScaling;
}

void ZXKResizer::setIphoneScaling(const engine::Vec2& scaling) {
    _iphoneScaling = scaling;
}

engine::Vec2 ZXKResizer::getShowAllScaling() const {
    return _showAllScaling;
}

void ZXKResizer::setShowAllScaling(const engine::Vec2& scaling) {
    _showAllScaling = scaling;
}

void ZXKResizer::setFinalScaling(engine::Node* node) {
    if (!node) return;
    float x = _finalScaling.x;
    float y = _finalScaling.y;
    // A pair of 1.25 and 1.0 multiplies the width by 0.8. Equal parts leave the node alone.
    if (x > y)
        node->setScaleX(node->getScaleX() * (y / x));
    else if (x < y)
        shiftByDifference(node, x, y);
}

void ZXKResizer::setFinalScalingAccToheight(engine::Node* node) {
    if (!node) return;
    float x = _finalScaling.x;
    float y = _finalScaling.y;
    if (x > y) {
        // The same narrowing as setFinalScaling, then 0.12 more on both axes: at 1.25 and 1.0 a
        // node at 1, 1 ends at 0.92, 1.12.
        node->setScaleX(float(double(node->getScaleX() * (y / x)) + 0.12));
        node->setScaleY(float(double(node->getScaleY()) + 0.12));
    } else if (x < y) {
        shiftByDifference(node, x, y);
    }
}

void ZXKResizer::setFinalScalingAccToIphone(engine::Node* node) {
    if (!node) return;
    // The iPhone pair chooses the branch; the final scaling serves only as the divisor when px is
    // smaller, where the node's own x scale is replaced, not adjusted.
    float px = _iphoneScaling.x;
    float py = _iphoneScaling.y;
    if (px > py)
        node->setScaleX(node->getScaleX() * (py / px));
    else if (px < py)
        node->setScale(px / _finalScaling.x, node->getScaleY() - std::fabs(px - py));
}

void ZXKResizer::setFinalScaling_Iphone(engine::Node* node) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!node || !view) return;
    const engine::Size& frame = view->getFrameSize();
    // The x scale is replaced while the y scale is multiplied. With a final scaling of 1, 1, a
    // frame of 1663 by 768 gives x = 1 and leaves y unchanged. Both parts of the final scaling are
    // divisors and must not be 0.
    node->setScale(frame.width / (_finalScaling.x * 1663),
                   node->getScaleY() * frame.height / (_finalScaling.y * 768));
}
