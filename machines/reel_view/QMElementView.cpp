/*
 * Shows one element as a sprite inside a node and keeps the two in step. The factory retains the
 * element, then buildSprite picks the image from its code and sizes the node and the dim layer to
 * it. Later refreshImage swaps the texture on that same sprite and rebuilds the decorations. An
 * animation object takes the sprite's place while it plays, and stopAnimation shows the sprite
 * again. QMReelView moves the views each frame through moveElement or moveElementMegaBash.
 */
#include "machines/reel_view/QMElementView.h"

#include <cmath>

#include "app/CustomLabel.h"
#include "app/QMCAppHelper.h"
#include "app/YQUtils.h"
#include "engine/ActionInterval.h"
#include "engine/AssignRetained.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/ReelViewRules.h"

namespace {

// A missing image shows the empty image, so no null sprite is placed.
engine::Sprite* spriteOrEmpty(engine::Sprite* made, const std::string& name) {
    if (made) return made;
    log_printf("QMElementView: image %s missing, shown empty", name.c_str());
    // If the empty image cannot be made either, a sprite without a texture stands in, since
    // buildSprite reads the result's size at once.
    if (engine::Sprite* empty = engine::Sprite::create(ReelViewRules::kEmptyImage)) return empty;
    return engine::Sprite::create();
}

}  // namespace

QMElementView* QMElementView::initWithFrame(const engine::Vec2& position) {
    QMElementView* view = engine::createAndInit<QMElementView>();
    if (!view) {
        log_printf("QMElementView deleted: init failed");
        return nullptr;
    }
    view->setPosition(position);
    // moveElement computes x from this starting value every frame; working from the current x
    // would add up the sideways shift.
    view->baseX = position.x;
    return view;
}

bool QMElementView::init() {
    if (!engine::Node::init()) return false;
    maxTilt = 90;
    // The layer starts fully transparent and must exist before buildSprite, which gives it the
    // size of the image.
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    addChild(dimLayer, 100);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

QMElementView::~QMElementView() {
    engine::assignRetained<QMCElement>(element, nullptr);
}

void QMElementView::setElement(QMCElement* value) {
    engine::assignRetained(element, value);
    // The element gets a plain pointer to the sprite. During creation the sprite is still null
    // here, so buildSprite sets the pointer again once it has one.
    if (element) element->imageSprite = sprite;
}

QMElementView* QMElementView::initWithFrameAndNumber(const engine::Vec2& position, int code,
                                                     bool blurred, int kind,
                                                     const std::string& path) {
    QMElementView* view = initWithFrame(position);
    if (!view) return nullptr;
    QMCElement* made = QMCElement::initWithNumber(code, 99, blurred);
    // A null element is accepted: buildSprite then treats the code as blank and shows the empty
    // image.
    view->setElement(made);
    view->buildSprite(kind, path);
    return view;
}

void QMElementView::buildSprite(int kind, const std::string& path) {
    const int code = element ? element->kindCode : ReelViewRules::kBlank;
    const std::string name = element ? element->getName() : ReelViewRules::kEmptyImage;
    // The blurred case comes first, so it wins over blank codes and over an image path. Code 2105
    // gives blur_2105.png.
    if (element && element->blurred) {
        const std::string blur = engine::StringFormat::format("blur_%d.png", code);
        sprite = spriteOrEmpty(engine::Sprite::createWithSpriteFrameName(blur), blur);
    } else if (code == ReelViewRules::kBlank || code == ReelViewRules::kEmptyCode) {
        // Blank codes load their image as a file, while ordinary symbols below use sprite frames,
        // which must already be in the frame cache.
        sprite = spriteOrEmpty(engine::Sprite::create(name), name);
    } else if (kind == kImagePathKind) {
        sprite = spriteOrEmpty(engine::Sprite::create(path), path);
    } else {
        sprite = spriteOrEmpty(engine::Sprite::createWithSpriteFrameName(name), name);
        if (code == 2140) addSpinWheelElement(sprite, "win");
        if (code == 2139) addSpinWheelElement(sprite, "spin");
    }
    const engine::Size size = sprite->getContentSize();
    // Children are placed from the node's lower left corner, so half the size centres the sprite
    // once the node takes the same size.
    sprite->setPosition(size.width / 2, size.height / 2);
    addChild(sprite);
    setContentSize(size);
    dimLayer->setContentSize(size);
    if (element) element->imageSprite = sprite;
}

void QMElementView::refreshImage(const std::string& newImage, bool storeName, int, int) {
    if (!element || !sprite) return;
    std::string name = element->getName();
    if (!newImage.empty()) {
        // Only the file part is replaced and the folder is kept: with name reels/5.png and
        // description 5.png, a new image 7.png gives reels/7.png. When the description is not
        // found, the new image is used as the whole name.
        const size_t at = name.find(element->description());
        name = at == std::string::npos ? newImage : name.substr(0, at) + newImage;
    }
    QMCAppHelper::getInstance()->setTextureForSprite(sprite, name);
    // This drops the wheel pieces, which are children of the sprite. The value label is a child of
    // the view and has to be removed separately.
    sprite->removeAllChildren();
    if (valueLabel) {
        valueLabel->removeFromParent();
        valueLabel = nullptr;
    }
    // Decorating must come after the removals, or the old wheel pieces would remain under the new
    // ones.
    decorate();
    setLocalZOrder(1);
    if (storeName) element->setName(name);
}

void QMElementView::decorate() {
    const int kind = element->kindCode;
    // Only machine 2028 writes the coin's value on symbol 2116.
    if (kind == 2116 && YQUtils::getInstance()->reelViewMachineCode == 2028) {
        addLabelFillElement(sprite, YQUtils::abbreviateNumber(
                                        static_cast<long double>(element->bonusElementValue)));
    } else if (kind == 2140) {
        addSpinWheelElement(sprite, "win");
    } else if (kind == 2139) {
        addSpinWheelElement(sprite, "spin");
    }
}

void QMElementView::addLabelFillElement(engine::Sprite* image, const std::string& text) {
    image->setCascadeOpacityEnabled(true);
    if (auto* existing = dynamic_cast<engine::Label*>(image->getChildByTag(kValueLabelTag))) {
        valueLabel = existing;
        return;
    }
    const engine::Size size = image->getContentSize();
    CustomLabel* label = CustomLabel::createWithTTF(text, "fonts/arial_black.ttf", 30,
                                                    engine::Size(size.width, 30), 10);
    if (!label) return;
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    label->setTag(kValueLabelTag);
    addChild(label, 2);
    valueLabel = label;
}

void QMElementView::addSpinWheelElement(engine::Sprite* image, const std::string& prefix) {
    // With cascading on, fading the image fades the pieces placed on it as well.
    image->setCascadeOpacityEnabled(true);
    const engine::Size size = image->getContentSize();
    struct Part {
        const char* format;
        int tag;
        int z;
    };
    // The wheel has the lowest z so that the frame and the text are drawn over it.
    const Part parts[] = {{"%s_multiplier_wheel.png", kWheelTag, 0},
                          {"%s_frame_2.png", 101, 1},
                          {"%s_multiplier_text.png", 102, 1}};
    for (const Part& part : parts) {
        const std::string name = engine::StringFormat::format(part.format, prefix.c_str());
        engine::Sprite* piece =
            spriteOrEmpty(engine::Sprite::createWithSpriteFrameName(name), name);
        piece->setCascadeOpacityEnabled(true);
        // Half the piece's height lines it up with an edge of the image. On an image 200 high, a
        // frame 40 high is centred at 180 and touches the top, and a text 40 high is centred at 20
        // and touches the bottom.
        const float h = piece->getContentSize().height;
        if (part.tag == kWheelTag)
            piece->setPosition(size.width / 2, size.height / 2);
        else if (part.tag == 101)
            piece->setPosition(size.width / 2, size.height - h / 2);
        else
            piece->setPosition(size.width / 2, h / 2);
        image->addChild(piece, part.z, part.tag);
    }
}

bool QMElementView::canAnimateOnStop(bool force) {
    const bool bonus = element && element->isBonus();
    // Without force a bonus symbol animates only the first time; force lets it animate again. That
    // choice goes into animateOnStop, while the return value just says whether the symbol is a
    // bonus, so a second unforced call returns true with animateOnStop false.
    const bool answer = bonus && !force ? !animatedOnce : bonus;
    animateOnStop = answer;
    if (answer) animatedOnce = true;
    return bonus;
}

void QMElementView::animateNow() {
    // The pulse takes one second a cycle and does not end by itself; it runs until the view's
    // actions are stopped.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f))));
}

void QMElementView::changeAnimation(engine::GAFAsset* asset, int, int) {
    if (!asset) return;
    // The former object is taken off first so that only one child carries the animation tag.
    if (gafObject && gafObject->getParent()) gafObject->removeFromParent();
    gafObject = asset->createObjectAndRun(false);
    if (!gafObject) return;
    // The object's origin goes to the sprite's upper left corner.
    gafObject->setPosition(0, sprite ? sprite->getContentSize().height : 0);
    gafObject->setFps(24);
    addChild(gafObject, 0, kAnimationTag);
}

void QMElementView::startAnimation(bool loop) {
    if (!gafObject || !gafObject->getParent()) return;
    gafObject->setVisible(true);
    gafObject->playSequence("normal", loop);
    gafObject->start();
    // The still image is hidden so that it does not show behind the animation; stopAnimation
    // brings it back.
    if (sprite) sprite->setVisible(false);
}

void QMElementView::stopAnimation() {
    if (gafObject && gafObject->getParent()) {
        aCode = -1;
        gafObject->stop();
        gafObject->setVisible(false);
        if (sprite) sprite->setVisible(true);
        stopAllActions();
    }
    // This covers a view that has no attached animation object but was marked as a win, so that
    // its pulse stops too.
    if (aCode == ReelViewRules::kWinMark) {
        aCode = -1;
        stopAllActions();
    }
}

void QMElementView::removeAnimation() {
    // The sprite's visibility is left alone here, so a running animation should go through
    // stopAnimation first.
    if (!gafObject || !gafObject->getParent()) return;
    aCode = -1;
    gafObject->removeFromParent();
    gafObject = nullptr;
}

void QMElementView::moveElement(float step, bool curved) {
    const engine::Vec2 at = getPosition();
    const float d = at.y - centreY;
    // Tilt grows evenly with the distance from centreY and reaches maxTilt at a distance of
    // centreY. With centreY 200, maxTilt 90 and a view 100 above the centre, the curved angle is
    // 0.45 * 0.8 * 100 = 36, and the pitch set below is half of that, 18. A centreY of 0 gives no
    // tilt instead of a division by zero.
    const float tilt = centreY != 0 ? maxTilt / centreY : 0;
    const float angle = curved ? tilt * 0.8f * d : tilt * d;
    // The sideways shift uses the absolute distance, so views above and below the centre bend the
    // same way. With curve 40 and the numbers above, side is 20 and the curved x is baseX + 6.67.
    const float side = centreY != 0 ? std::fabs(d) * (curve / centreY) : 0;
    float yaw = 0;
    if (curve != 0) {
        yaw = std::fabs(angle) / (curve / 10);
        // Yaw takes its sign from the angle alone, whatever the sign of curve: 36 / (40 / 10)
        // gives 9 above the centre and -9 the same distance below.
        yaw = angle < 0 ? -std::fabs(yaw) : std::fabs(yaw);
    }
    setRotation3D(engine::Vec3(angle * 0.5f, yaw, 0));
    // Only the curved move uses step; the other branch sets x and keeps y.
    if (curved)
        setPosition(baseX + side / 3, at.y - step);
    else
        setPosition(baseX + side / 2.8f, at.y);
}

void QMElementView::moveElementMegaBash(float step, bool) {
    // The straight move leaves x and the rotation untouched.
    setPositionY(getPositionY() - step);
}

std::string QMElementView::description() const {
    if (!element) return "";
    // In this text r is the reel and c is the row within it.
    return engine::StringFormat::format("[%d = {r:%d c:%d}] : %s", element->position, element->reel,
                                        element->row, element->description().c_str());
}
