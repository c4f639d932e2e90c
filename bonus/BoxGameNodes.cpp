/*
 * Builds the pieces the box game's screens are made of, from single pictures and buttons up to the
 * zoom reel's window, the streak panel and the info panel. The small builders come first and the
 * three composite ones call them, so a picture that does not load becomes an empty sprite and the
 * rest of the layout is still built. Nothing is kept between calls: a builder returns its node,
 * and one that takes no parent leaves the adding to the caller. Parts that have to be found again
 * carry fixed tags or names.
 */
#include "bonus/BoxGameNodes.h"

#include "app/ZXKResizer.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"

namespace boxgame {
namespace nodes {
namespace {

using TouchType = engine::ui::Widget::TouchEventType;
// This font path, the zoom folder and the two zoom tags are written out again in
// bonus/BoxGameScreen.h. A change has to be made in both places, or lookups by tag will miss.
const char* const kAmountFont = "fonts/TwCenMTCondensedExtraBold.ttf";
const char* const kZoom = "ZXKDealNoDeal/zoom_reel/";
const int kZoomSpriteTag = 300001;
const int kReelViewTag = 10001;
const int kCloseTag = 2202;

}  // namespace

engine::Sprite* sprite(const std::string& file) {
    engine::Sprite* made = engine::Sprite::create(file);
    // A picture that does not load gives null. The empty sprite in its place has no size, so
    // offsets worked out from its size come to zero.
    return made ? made : engine::Sprite::create();
}

engine::Sprite* fitted(const std::string& file) {
    engine::Sprite* made = sprite(file);
    ZXKResizer::getInstance()->setFinalScaling(made);
    return made;
}

engine::ui::Button* button(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    engine::ui::Button* made = engine::ui::Button::create(normal, pressed, disabled);
    if (made) made->setTouchEnabled(true);
    return made;
}

void onRelease(engine::ui::Button* target, std::function<void()> action) {
    // The listener keeps its own copy of the action. It is called without a check, so it must not
    // be empty, unlike onEnd in swallowTouches.
    target->addTouchEventListener([action](engine::Ref*, TouchType type) {
        if (type == TouchType::ENDED) action();
    });
}

engine::GAFObject* animation(engine::Node* parent, const std::string& file, bool looped, int z,
                             int tag, bool run) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    engine::GAFObject* object = asset ? asset->createObject() : nullptr;
    if (!object) return nullptr;
    // The animation hangs from the parent's top-left corner, so the parent needs its content size
    // before this call. With a height of 0 the animation would start at the parent's bottom edge.
    object->setPosition(0, parent->getContentSize().height);
    object->setLooped(looped);
    if (run) object->start();
    parent->addChild(object, z, tag);
    return object;
}

engine::Label* amountLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kAmountFont, size);
    if (!label) {
        // The font may fail to load; a plain label then takes the text, so the styling below has
        // something to work on.
        label = engine::Label::create();
        label->setString(text);
    }
    label->setTextColor(engine::Color4B(242, 242, 242, 255));
    label->enableOutline(engine::Color4B(24, 1, 25, 255), 2);
    label->enableShadow(engine::Color4B(24, 1, 25, 255), engine::Size(0, -3), 3);
    return label;
}

engine::Label* unitsLabel(const std::string& units, uint64_t unit, float size) {
    // uint64_t is unsigned long on some platforms and unsigned long long on others; the cast makes
    // %llu right on both. Units "2.50" with a unit of 500 read "2.50 X  500".
    return amountLabel(engine::StringFormat::format("%s X  %llu", units.c_str(),
                                                    static_cast<unsigned long long>(unit)),
                       size);
}

engine::LayerColor* dimmer(uint8_t alpha) {
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, alpha));
}

void swallowTouches(engine::Node* layer, std::function<void()> onEnd) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch wherever it lands; without the claim nothing would be
    // swallowed and onTouchEnded would not run. Nodes drawn above the layer are asked first, so
    // buttons on top of it still work.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [onEnd](engine::Touch*, engine::Event*) {
        if (onEnd) onEnd();
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

void emptyAndRemove(engine::Node* node) {
    // Null is accepted. Leaving the parent comes last because it may free the node, after which
    // the caller's pointer must not be used.
    if (!node) return;
    node->stopAllActions();
    node->removeAllChildrenWithCleanup(true);
    node->removeFromParentAndCleanup(true);
}

std::string numbered(const std::string& folder, int value, const char* suffix) {
    return folder + std::to_string(value) + suffix;
}

engine::Node* zoomReelFrame(const engine::Size& visible) {
    engine::Sprite* zoomSprite = sprite(std::string(kZoom) + "zoom_reel.png");
    engine::Node* zoomNode = engine::Node::create();
    zoomNode->setContentSize(zoomSprite->getContentSize());
    zoomNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The holder is scaled rather than the sprite, so picture, reel and frame scale as one while
    // the content sizes used below stay unscaled.
    ZXKResizer::getInstance()->setFinalScaling(zoomNode);
    zoomNode->setPosition(0.5f * visible.width, 0.5f * visible.height);
    engine::Size zoomSize = zoomNode->getContentSize();
    zoomSprite->setPosition(0.5f * zoomSize.width, 0.5f * zoomSize.height);
    zoomNode->addChild(zoomSprite, 0, kZoomSpriteTag);
    engine::Size spriteSize = zoomSprite->getContentSize();

    engine::Sprite* frame = sprite(std::string(kZoom) + "fg.png");
    frame->setPosition(0.5f * spriteSize.width, 0.59f * spriteSize.height);
    QMReelView* reelView = QMReelView::create();
    reelView->setContentSize(frame->getContentSize());
    reelView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    reelView->setPosition(0.5f * zoomSize.width, 0.25f * zoomSize.height);
    QMReel* model = QMReel::createReel();
    model->reelIndex = 1;
    model->megaBash = true;
    reelView->setModel(model);
    reelView->xScale = 0.5f;
    reelView->curve = 0;
    zoomSprite->addChild(reelView, 0, kReelViewTag);
    // Same z as the reel view: being added after it is what draws the frame on top.
    zoomSprite->addChild(frame);
    engine::Rect box = frame->getBoundingBox();
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The window is the frame's box with its bottom lowered by 25 and its top by 26: a frame from
    // y 100 to 300 shows the reel from 75 to 274.
    stencil->drawSolidRect(engine::Vec2(0, box.getMinY() - 25),
                           engine::Vec2(box.getMaxX(), box.getMaxY() - 26),
                           engine::Color4F(1, 0, 1, 0.5f));
    reelView->setStencil(stencil);
    return zoomNode;
}

engine::ui::Button* streakPanel(const std::string& folder, int count, bool animations) {
    engine::ui::Button* panel =
        button(folder + "paid_bg.png", folder + "paid_bg.png", folder + "paid_bg.png");
    ZXKResizer::getInstance()->setFinalScaling(panel);
    engine::Size size = panel->getContentSize();
    float x = 0.25f * size.width;
    // Placed from the left, the leftmost bar drawn on top.
    for (int k = count; k >= 0; --k) {
        // k runs from count down to 0, and its value picks the colour and the z. A count of 2
        // gives green (z 2), green (z 1), yellow (z 0); a count of 0 leaves the yellow bar alone.
        engine::Sprite* bar = sprite(folder + (k > 0 ? "green.png" : "yellow.png"));
        bar->setPosition(x, 0.5f * size.height);
        bar->setName(k > 0 ? "green" : "yellow");
        panel->addChild(bar, k);
        if (k == 0 && animations) {
            animation(bar, folder + "buyer_yellow_bar/buyer_yellow_bar.gaf", true, 0, 1);
        }
        // A step of 0.66 of the bar's width makes neighbours overlap by about a third.
        x += 0.66f * bar->getContentSize().width;
    }
    engine::Sprite* image = sprite(numbered(folder, count));
    image->setName("count");
    image->setPosition(0.5f * size.width, 0.62f * image->getContentSize().height);
    // z 10 keeps the number above the bars for counts up to 10.
    panel->addChild(image, 10);
    return panel;
}

InfoPanel infoPanel(const std::string& folder, const engine::Size& visible, bool wide,
                    const engine::Size& page) {
    InfoPanel info;
    info.panel = fitted(folder + "paidInfo_bg.png");
    // Anchored at the middle of its bottom edge, so the smaller scale of a narrow screen leaves
    // that edge where it is placed.
    info.panel->setAnchorPoint(engine::Vec2(0.5f, 0));
    if (!wide)
        info.panel->setScale(info.panel->getScaleX() - 0.15f, info.panel->getScaleY() - 0.15f);
    info.panel->setPosition(0.5f * visible.width, (wide ? 0.15f : 0.2f) * visible.height);
    engine::Size size = info.panel->getContentSize();
    info.countdown = engine::Label::createWithTTF("00:00:00", kAmountFont, 40);
    if (!info.countdown) {
        info.countdown = engine::Label::create();
        info.countdown->setString("00:00:00");
    }
    // Both coordinates from the panel's width.
    info.countdown->setPosition(0.7f * size.width, 0.175f * size.width);
    info.collect = button(folder + "collect_button.png");
    info.collect->setPosition(0.5f * size.width, 1.2f * info.collect->getContentSize().height);
    info.close = button("cross_button.png", "cross_button.png");
    if (wide) info.close->setScale(info.close->getScaleX() + 0.3f, info.close->getScaleY() + 0.3f);
    engine::Size closeSize = info.close->getContentSize();
    // A child of the panel, yet placed by the page's size, counted from the panel's bottom-left
    // corner: a 600 by 400 page and a 50 by 50 button put its centre at (625, 404).
    info.close->setPosition(page.width + 0.5f * closeSize.width,
                            page.height + 0.08f * closeSize.height);
    info.panel->addChild(info.countdown);
    info.panel->addChild(info.collect);
    info.panel->addChild(info.close, 0, kCloseTag);
    info.panel->setVisible(false);
    return info;
}

}  // namespace nodes
}  // namespace boxgame
