/*
 * Scrolls a strip of symbol views while a reel spins and shows or fades its result views.
 * setBlurNode collects the strip, startRollingReel marks the reel as rolling, and startSpin sets
 * the wrap limits and schedules update, which moves the strip each frame. stopSpin and
 * stopAllWildSpin end the updates. The model supplies the held and straight flags; without one the
 * reel is neither.
 */
#include "machines/reel_view/QMReelView.h"

#include "engine/ActionInterval.h"
#include "engine/AssignRetained.h"
#include "engine/Layer.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"

namespace {

// The strip moves this far each frame, whatever the frame time or the speed set.
constexpr float kFrameStep = 50;

}  // namespace

QMReelView* QMReelView::create() {
    return engine::createAndInit<QMReelView>();
}

bool QMReelView::init() {
    if (!engine::ClippingNode::init()) return false;
    rolling = false;
    showResult = false;
    speed = 1950;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

QMReelView::~QMReelView() {
    engine::assignRetained<QMReel>(model, nullptr);
}

void QMReelView::setModel(QMReel* reel) {
    engine::assignRetained(model, reel);
}

void QMReelView::setBlurNode(engine::Node* node) {
    blurNode = node;
    // The strip is gathered once, so children added to the node later do not move until this is
    // called again.
    strip.clear();
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        if (auto* view = dynamic_cast<QMElementView*>(child)) strip.push_back(view);
    }
}

bool QMReelView::isHeld() const {
    return model && model->held;
}

void QMReelView::startRollingReel() {
    elapsed = 0;
    rolling = true;
}

void QMReelView::startSpin() {
    // The limits mirror each other around 0: a node 600 high wraps at -600 and re-enters at 600.
    wrapTop = blurNode ? blurNode->getBoundingBox().size.height : 0;
    wrapBottom = -wrapTop;
    // The blur node appears only if startRollingReel has already set rolling, but updates are
    // scheduled either way.
    if (rolling && !isHeld() && blurNode) blurNode->setVisible(true);
    scheduleUpdate();
}

void QMReelView::queueReels() {
    for (QMElementView* view : resultViews) view->setVisible(false);
    startSpin();
}

void QMReelView::update(float dt) {
    // A reel that becomes held while spinning ends its own updates on the next frame.
    if (isHeld()) {
        stopAllWildSpin();
        return;
    }
    elapsed += dt;
    const bool straight = model && model->megaBash;
    // The curved move overwrites any speed set. The straight move uses the set speed cut to a
    // whole number, so 12.7 moves 12.
    if (!straight) speed = kFrameStep;
    for (QMElementView* view : strip) {
        if (straight)
            view->moveElementMegaBash(static_cast<float>(static_cast<int>(speed)));
        else
            view->moveElement(kFrameStep, true);
        if (view->getPositionY() < wrapBottom) {
            // The view lands exactly on the top limit, and any overshoot below the bottom is
            // dropped.
            view->setPosition(view->getContentSize().width * xScale, wrapTop);
            elapsed = 0;
        }
    }
    if (isHeld()) stopAllWildSpin();
}

void QMReelView::fadeResults(float seconds, bool in) {
    for (QMElementView* view : resultViews) {
        // Fading changes opacity only; a view hidden by queueReels also needs setVisible to show
        // again.
        if (in)
            view->runAction(engine::FadeIn::create(seconds));
        else
            view->runAction(engine::FadeOut::create(seconds));
    }
}

void QMReelView::stopRollingReel(bool fast) {
    // The update stays scheduled here, so the strip moves on until stopSpin or stopAllWildSpin.
    rolling = false;
    fadeResults(fast ? 0.1f : 0.2f, false);
}

void QMReelView::stopSpin() {
    if (blurNode) blurNode->setVisible(false);
    rolling = false;
    fadeResults(0.2f, false);
    unscheduleUpdate();
    unscheduleAllCallbacks();
}

void QMReelView::stopAllWildSpin() {
    for (QMElementView* view : resultViews) view->setVisible(true);
    if (blurNode) blurNode->setVisible(false);
    rolling = false;
    fadeResults(0.2f, false);
    unscheduleUpdate();
    unscheduleAllCallbacks();
}

void QMReelView::setFadesIn() {
    fadeResults(0.2f, true);
}

void QMReelView::setFadesOut(bool fast) {
    fadeResults(fast ? 0.1f : 0.2f, false);
}

void QMReelView::createElementViewsLayer() {
    // An existing layer keeps its size; after a resize, remove it before calling this again.
    if (dimLayer) return;
    const engine::Size size = getContentSize();
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 166), size.width, size.height);
    // Layers ignore their anchor point by default, so this is needed for the centred anchor and
    // position to take effect.
    dimLayer->setIgnoreAnchorPointForPosition(false);
    dimLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dimLayer->setPosition(size.width / 2, size.height / 2);
    dimLayer->setVisible(false);
    addChild(dimLayer);
}

void QMReelView::removeElementViewsLayer() {
    if (!dimLayer) return;
    dimLayer->removeFromParent();
    // Clearing the pointer lets createElementViewsLayer build a new layer.
    dimLayer = nullptr;
}
