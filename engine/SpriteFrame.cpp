/*
 * Describes a piece of a texture, given either as a loaded texture or as a file name resolved
 * through the texture cache. While a frame has a file name but no texture, getTexture() tries the
 * load again at each call, so the initialiser that takes a file name succeeds whether or not the
 * picture is there.
 */
#include "engine/SpriteFrame.h"

#include "engine/AssignRetained.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

// The initialiser's answer is ignored because it is true even when the file does not load, so a
// caller learns of a missing picture only from getTexture().
SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    auto* frame = new SpriteFrame();
    frame->initWithTextureFilename(file, rect, false, Vec2(), rect.size);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (frame->initWithTexture(texture, rect, rotated, offset, originalSize))
        return static_cast<SpriteFrame*>(frame->autorelease());
    delete frame;
    return nullptr;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

bool SpriteFrame::initWithTextureFilename(const std::string& file, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    _textureFile = file;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    getTexture();
    return true;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
    if (!texture) return false;
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

Texture2D* SpriteFrame::getTexture() {
    if (!_texture && !_textureFile.empty())
        setTexture(TextureCache::getInstance()->addImage(_textureFile));
    return _texture;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

// Reads the member instead of calling getTexture(), so asking for the name does not start a load.
std::string SpriteFrame::getTextureName() const {
    return _texture ? _texture->getKey() : _textureFile;
}

}  // namespace engine
