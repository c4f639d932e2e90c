/*
 * Keeps one texture per key and counts every removal. The count lets a KeptTexture hold a plain
 * pointer without a reference: as long as the count stands still, the pointer is still in the map.
 * Fetching the cache also hooks it to the current director, whose purge then clears unused frames
 * and textures.
 */
#include "engine/TextureCache.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

bool s_lookupsKept = true;

// Frames hold textures, so the frames go first or no texture would become unused.
void purgeSpriteCaches() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    // A director made after the last one lacks the hook.
    static Director* hooked = nullptr;
    // Checked at every call, since a director may appear only after the cache was made.
    if (Director* director = Director::peekInstance(); director && director != hooked) {
        hooked = director;
        director->addPurgeHook("sprite caches", purgeSpriteCaches);
    }
    return cache;
}

TextureCache* Director::getTextureCache() const {
    return TextureCache::getInstance();
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = getTextureForKey(file)) return cached;
    Image image;
    // A failed load stores nothing, so the next call tries the file again.
    if (!image.initWithImageFile(file)) return nullptr;
    return store(&image, file);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    return image ? store(image, key) : nullptr;
}

Texture2D* TextureCache::store(Image* image, const std::string& key) {
    auto* texture = new Texture2D();
    texture->initWithImage(image, key);
    // Both callers have checked that the key is free; overwriting an entry here would lose its
    // reference.
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) return;
    it->second->release();
    // Erased by iterator because key may be the released texture's own string, as when
    // removeTexture calls this.
    _textures.erase(it);
    ++_drops;
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Another texture may hold the same key by now; that one must stay.
    if (texture && getTextureForKey(texture->getKey()) == texture)
        removeTextureForKey(texture->getKey());
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
            ++_drops;
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : _textures) texture->release();
    _textures.clear();
    // One step is enough for any number of textures, because kept look-ups only compare for
    // equality.
    ++_drops;
}

Texture2D* TextureCache::KeptTexture::get() {
    TextureCache* cache = getInstance();
    if (!s_lookupsKept) return cache->getTextureForKey(_key);
    // A miss is never kept, so a texture added later is found at the next call.
    if (_texture && _drops == cache->_drops) return _texture;
    _texture = cache->getTextureForKey(_key);
    _drops = cache->_drops;
    return _texture;
}

void TextureCache::setLookupsKept(bool kept) {
    s_lookupsKept = kept;
}

}  // namespace engine
