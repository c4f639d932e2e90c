/*
 * Supplies popups and screens with sprites, menu items, scale animations, a touch blocker and a
 * weighted random pick. The sprite factories share one fallback chain, so their callers get a
 * sprite even for an unknown name. Animations work relative to the scale the node has when called,
 * which keeps any earlier screen scaling. The single instance is made on first use and holds the
 * shared settings and a cached layout size.
 */
#include "app/QMCAppHelper.h"

#include "app/ZXKResizer.h"
#include "engine/MenuItemImage.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

QMCAppHelper* gInstance = nullptr;

constexpr const char* kEmptyPicture = "qmt_empty.png";

engine::Sprite* spriteOfFileOrFrame(const std::string& name) {
    if (engine::Sprite* sprite = engine::Sprite::create(name)) return sprite;
    // The cache is asked first, so a frame is requested only when one of that name is present.
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    // Callers add the result straight away; an empty picture keeps the screen going.
    log_printf("QMCAppHelper: no image or frame '%s'", name.c_str());
    if (engine::Sprite* sprite = engine::Sprite::create(kEmptyPicture)) return sprite;
    // Last resort when even the empty picture fails to load: a sprite without a picture.
    return engine::Sprite::create();
}

}  // namespace

// The constructor reads the visible area from the director, so the view should be set up before
// the first call.
QMCAppHelper* QMCAppHelper::getInstance() {
    if (!gInstance) gInstance = new QMCAppHelper();
    return gInstance;
}

// Shared settings are lost with the instance; the next getInstance starts again from the defaults.
void QMCAppHelper::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

QMCAppHelper::QMCAppHelper() {
    setCalculationSize();
}

// Gives the right and top edges of the visible area: 800 by 480 visible at origin (40, 0) yields
// 840 by 480. The result is cached, so call it again after the view changes.
void QMCAppHelper::setCalculationSize() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    _calculationSize = engine::Size(visible.width + origin.x, visible.height + origin.y);
}

void QMCAppHelper::scaleNodeAccToHeight(engine::Node*) {}

// A node at scale 1 starts at 0.8, grows to 1.1 and settles at 1 after 0.4 seconds in all. With
// alreadyScaled it starts from its present scale. The easing spans the whole sequence, not each
// step.
void QMCAppHelper::popUpOpenAnimation(engine::Node* node, bool alreadyScaled) {
    if (!node) return;
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    if (!alreadyScaled) node->setScale(0.8f * sx, 0.8f * sy);
    node->runAction(engine::EaseQuadIn::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                 engine::ScaleTo::create(0.1f, sx, sy))));
}

void QMCAppHelper::easyBackOutAnimToPopup(engine::Node* sprite, float seconds) {
    if (!sprite || _popupAnimationsOff) return;
    // Read before the scale is set to zero, or the popup would have no size to grow back to. With
    // animations off the node is left at full size.
    float sx = sprite->getScaleX();
    float sy = sprite->getScaleY();
    sprite->setScale(0);
    sprite->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(seconds, sx, sy)));
}

void QMCAppHelper::easyBackInAnimToPopup(engine::Node* sprite, float seconds) {
    if (!sprite || _popupAnimationsOff) return;
    float sx = sprite->getScaleX();
    float sy = sprite->getScaleY();
    // A small jump up, then a shrink to 0.8 of the original scale; the node stays visible at the
    // end.
    sprite->setScale(1.03f * sx, 1.03f * sy);
    sprite->runAction(
        engine::EaseBackIn::create(engine::ScaleTo::create(seconds, 0.8f * sx, 0.8f * sy)));
}

void QMCAppHelper::fadeLayerAnimToPopup(engine::LayerColor* layer, float seconds) {
    if (!layer) return;
    layer->runAction(engine::ScaleTo::create(seconds, 1.0f));
    // Runs alongside the scaling. The opacity is set to 220 in one step once the move to the
    // origin has finished.
    layer->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, engine::Vec2(0, 0)),
        engine::CallFuncN::create([](engine::Node* node) { node->setOpacity(220); })));
}

void QMCAppHelper::disableTouchEventFrom(engine::Node* node) {
    if (!node) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, which swallowing depends on; with false it would pass on to
    // listeners below.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

engine::Sprite* QMCAppHelper::getSprite(const std::string& name, const std::string& suffix) {
    // A suffix under two characters is ignored: "coin" with "_b" looks up "coin_b", with "x" just
    // "coin".
    return spriteOfFileOrFrame(suffix.size() >= 2 ? name + suffix : name);
}

engine::Sprite* QMCAppHelper::createWithSprite(const std::string& name,
                                               const engine::Vec2& position, int tag) {
    engine::Sprite* sprite = spriteOfFileOrFrame(name);
    sprite->setPosition(position);
    sprite->setTag(tag);
    return sprite;
}

engine::MenuItemSprite* QMCAppHelper::createMenuItemAndPosition(
    const std::string& normal, const std::string& selected, const engine::Vec2& position,
    const engine::MenuItem::Callback& callback, int tag, bool scale, bool /*extra*/) {
    // Tries image files, then sheet frames, and last an item built from the normal name's fallback
    // sprite, which has no separate selected picture.
    engine::MenuItemSprite* item = engine::MenuItemImage::create(normal, selected, callback);
    if (!item) item = engine::MenuItemImage::createWithSpriteFrameNames(normal, selected, callback);
    if (!item)
        item = engine::MenuItemSprite::create(spriteOfFileOrFrame(normal), nullptr, callback);
    if (scale) ZXKResizer::getInstance()->setFinalScaling(item);
    item->setPosition(position);
    item->setTag(tag);
    return item;
}

void QMCAppHelper::setTextureForSprite(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::Texture2D* texture = textures->getTextureForKey(name);
    if (!texture && engine::FileUtils::getInstance()->isFileExist(name)) {
        texture = textures->addImage(name);
        // A file that exists but fails to load ends the call here; the sheet frames are not tried.
        if (!texture) return;
    }
    if (texture) {
        // Children are removed only once a replacement is at hand, so a failed change leaves the
        // sprite whole.
        sprite->removeAllChildren();
        sprite->setTexture(texture);
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(name)) {
        log_printf("QMCAppHelper: no image or frame '%s', picture kept", name.c_str());
        return;
    }
    sprite->removeAllChildren();
    sprite->setTexture(kEmptyPicture);
    sprite->setSpriteFrame(frames->getSpriteFrameByName(name));
}

std::string QMCAppHelper::getConcatenatedString(const std::string& a, const std::string& b) {
    if (a.size() >= 2 && b.size() >= 2) return a + b;
    return a;
}

int64_t QMCAppHelper::sumOfProbabilities(const std::vector<int>& weights) {
    // A 64-bit sum, since several large int weights could overflow 32 bits.
    int64_t total = 0;
    for (int weight : weights) total += weight;
    return total;
}

int QMCAppHelper::fallingIndexOfNumber(const std::vector<int>& weights, int64_t r) {
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Strictly greater, so a zero weight is not picked. For weights 10, 0, 30 the sums are 10,
        // 10, 40: r = 9 gives index 0 and r = 10 gives index 2.
        if (running > r) return int(i);
    }
    return int(weights.size());
}

int QMCAppHelper::drawIndexOfWeights(const std::vector<int>& weights) {
    int64_t total = sumOfProbabilities(weights);
    if (total <= 0) return -1;
    // The remainder stays below the total, so with no negative weights an index is found. For a
    // total of 40, a draw of 85 leaves r = 5.
    return fallingIndexOfNumber(weights, int64_t(engine::Random::next31()) % total);
}
