/*
 * Turns a file, a frame name, a frame or a texture into a picture node. The static creators that
 * take a source build an empty sprite and run the matching initialiser on it; that initialiser
 * checks its source before it touches the node and then goes through show(), which replaces
 * texture, image name and rectangle together. setSpriteFrame() also uses show() and records the
 * frame afterwards, because show() clears it. Texture and frame are held by reference count and
 * given back in the destructor.
 */
#include "engine/Sprite.h"

#include "engine/AssignRetained.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

Rect wholeOf(const Texture2D* texture) {
    return Rect(Vec2(), texture->getContentSize());
}

// The create pattern for the initialisers that take arguments.
template <class Init>
Sprite* build(Init init) {
    auto* sprite = new Sprite();
    // Autorelease hands the creation reference to the pool, so the caller must retain a sprite it
    // wants to keep. A sprite whose initialiser fails has not reached the pool and is deleted
    // directly.
    if (init(sprite)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

}  // namespace

Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return build([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return build([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return build([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return build([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return build([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite::~Sprite() {
    assignRetained<SpriteFrame>(_frame, nullptr);
    assignRetained<Texture2D>(_texture, nullptr);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // Looked up once: asked again, the cache would answer the same texture.
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // The texture is tested first, so a failed load leaves the node uninitialised. Naming
    // Sprite::init() by class keeps a subclass's override of init() from running here.
    if (!texture || !Sprite::init()) return false;
    show(texture, wholeOf(texture), false, file);
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture || !Sprite::init()) return false;
    show(texture, rect, false, file);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame && Sprite::initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return texture && Sprite::initWithTexture(texture, wholeOf(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !Sprite::init()) return false;
    show(texture, rect, rotated, texture->getKey());
    return true;
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture) show(texture, wholeOf(texture), false, file);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) show(texture, wholeOf(texture), false, texture->getKey());
}

// The stored frame no longer describes the picture once the rectangle changes, so it is dropped
// and getSpriteFrame() makes a new one on demand. The content size follows the rectangle as given:
// a rotated 30 by 40 rectangle still gives 30 by 40.
void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    assignRetained<SpriteFrame>(_frame, nullptr);
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();  // showing may drop the last other holder of this very frame
    // This reference points into the frame, so it also depends on the retain above.
    const std::string& name = frame->getName();
    // The texture may be null when the frame's file does not load; the sprite then still takes the
    // rectangle and the name.
    show(frame->getTexture(), frame->getRect(), frame->isRotated(),
         name.empty() ? frame->getTextureName() : name);
    // This has to follow show(), whose setTextureRect() resets the stored frame to null. Once the
    // sprite has its own reference, the temporary one can go.
    assignRetained(_frame, frame);
    frame->release();
}

// The frame made here is stored, so later calls answer the same object until the rectangle or the
// texture changes. The sprite owns it; the caller gets a borrowed pointer.
SpriteFrame* Sprite::getSpriteFrame() {
    if (!_frame) {
        auto* frame = new SpriteFrame();
        if (_texture)
            frame->initWithTexture(_texture, _rect, _rectRotated, Vec2(), _rect.size);
        else
            frame->setRect(_rect);
        frame->setName(_imageName);
        assignRetained(_frame, frame);
        frame->release();
    }
    return _frame;
}

// setTextureRect() comes last because it is virtual: an override already sees the new texture and
// image name.
void Sprite::show(Texture2D* texture, const Rect& rect, bool rotated,
                  const std::string& imageName) {
    assignRetained(_texture, texture);
    _imageName = imageName;
    setTextureRect(rect, rotated);
}

std::string Sprite::describeContent() const {
    std::string text = "image=\"" + _imageName + "\" texture=\"" +
                       (_texture ? _texture->getKey() : std::string()) + "\"";
    if (_flippedX) text += " flippedX";
    if (_flippedY) text += " flippedY";
    if (_greyScale) text += " grey";
    return text;
}

}  // namespace engine
