/*
 * Lays out the frames, shadows and win line of a three-reel machine and sets its reel views
 * rolling. setReelImages works from machineCode and the content size, so the owner sets both
 * first, and the owner also fills reelViews. A spin enters through startRoll, which clears what
 * the last result left behind before the reels move.
 */
#include "machines/reel_view/QMReelsContainer.h"

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReelView.h"

namespace {

// An unknown frame name gives an empty sprite, so callers can read its size and add it without a
// null check.
engine::Sprite* frameSprite(const char* name) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    return engine::Sprite::create();
}

}  // namespace

QMReelsContainer* QMReelsContainer::create() {
    return engine::createAndInit<QMReelsContainer>();
}

bool QMReelsContainer::init() {
    if (!engine::Node::init()) return false;
    totalReels = 3;
    dimLayer = nullptr;
    return true;
}

void QMReelsContainer::startRoll(bool) {
    isForceStop = false;
    while (engine::Node* line = getChildByTag(kWinLineTag)) removeChild(line, true);
    for (QMReelView* reel : reelViews) {
        // Cancels stop actions still waiting on the reel view, so a stop timed for the last spin
        // cannot land in this one.
        reel->stopAllActions();
        if (reel->resultViews.size() > 1) {
            QMElementView* second = reel->resultViews[1];
            const QMCElement* element = second->getElement();
            // These two kinds can carry extra nodes, tags 100 to 102, on their sprite. They are
            // taken off here, or they would still hang on it when the next result is shown.
            if (element && (element->kindCode == 2139 || element->kindCode == 2140) &&
                second->getSprite()) {
                for (int tag = 100; tag <= 102; ++tag) {
                    engine::Node* wheel = second->getSprite()->getChildByTag(tag);
                    if (!wheel) continue;
                    wheel->stopAllActions();
                    if (auto* gaf = dynamic_cast<engine::GAFObject*>(
                            wheel->getChildByTag(QMElementView::kAnimationTag))) {
                        gaf->setVisible(false);
                        gaf->pauseAnimation();
                        gaf->removeFromParent();
                    }
                    wheel->removeFromParent();
                }
            }
        }
        reel->setFadesIn();
        reel->startRollingReel();
    }
}

void QMReelsContainer::setReelImages(const std::string&, int, int) {
    if (machineCode < 2026 || machineCode > 2028) return;
    const float w1 = frameSprite("reel_1.png")->getContentSize().width;
    const float w0 = frameSprite("reel_0.png")->getContentSize().width;
    const engine::Size size = getContentSize();
    // Centre of the left frame. With outer frames 200 wide, a middle one of 220 and a container of
    // 620 it is 310 - 110 - 100 = 100, so the left edge falls at 0.
    float x = size.width / 2 - w1 / 2 - w0 / 2;
    if (machineCode != 2028 && !winLineNode) {
        winLineNode = engine::DrawNode::create(2.5f);
        addChild(winLineNode, 3);
    }
    for (int i = 0; i < totalReels; ++i) {
        engine::Sprite* frame = frameSprite(i == 1 ? "reel_1.png" : "reel_0.png");
        frame->setPosition(x, size.height / 2);
        addChild(frame);
        frames.push_back(frame);
        reelDimentions = engine::Vec2(frame->getContentSize().width * frame->getScaleX(),
                                      frame->getContentSize().height * frame->getScaleY());
        engine::Sprite* shadow = frameSprite(i == 1 ? "center_shadow.png" : "left_shadow.png");
        shadow->setPosition(frame->getPosition());
        addChild(shadow, 2);
        shadows.push_back(shadow);
        if (i == 2) {
            frame->setFlippedX(true);
            shadow->setFlippedX(true);
        }
        if (machineCode != 2028) {
            const engine::Rect box = frame->getBoundingBox();
            const float midY = box.origin.y + box.size.height / 2;
            const engine::Vec2 from(box.origin.x, midY), to(box.origin.x + box.size.width, midY);
            winLineNode->drawLine(from, to, engine::Color4F(0.65f, 0.65f, 0.65f, 0.4f));
            // Three numbers a reel: a frame from x 100 to x 300 with its middle at y 150 adds 100,
            // 150, 300.
            winLinePoints.push_back(from.x);
            winLinePoints.push_back(midY);
            winLinePoints.push_back(to.x);
        }
        x += i == 0 ? w1 : w0;
    }
}

void QMReelsContainer::setFrameOpacity(uint8_t opacity) {
    for (engine::Sprite* frame : frames) frame->setOpacity(opacity);
    for (engine::Sprite* shadow : shadows) shadow->setOpacity(opacity);
}

void QMReelsContainer::createElementViewsLayer() {
    if (dimLayer) return;
    const engine::Size size = getContentSize();
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 166), size.width, size.height);
    dimLayer->setVisible(false);
    addChild(dimLayer);
}

void QMReelsContainer::removeElementViewsLayer() {
    if (!dimLayer) return;
    dimLayer->removeFromParent();
    // Clearing the pointer lets createElementViewsLayer build a new layer, since it returns early
    // while one is held.
    dimLayer = nullptr;
}
