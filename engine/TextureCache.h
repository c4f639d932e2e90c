#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace engine {

class Image;
class Texture2D;

// The textures loaded so far, by key: a file name, or any text such as the URL a picture
// was downloaded from. The cache holds one reference to each; callers that keep a texture
// retain it, and "unused" textures are those only the cache still holds.
class TextureCache {
  public:
    static TextureCache* getInstance();

    // nullptr when the file is missing or does not load as an image.
    Texture2D* addImage(const std::string& file);
    // The texture already under the key, else one made from the image.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }

    // A texture looked up by the same key again and again: a found one is kept until the
    // cache next drops a texture, so that a look-up is mostly one compare.
    class KeptTexture {
      public:
        explicit KeptTexture(std::string key) : _key(std::move(key)) {}
        Texture2D* get();

      private:
        std::string _key;
        Texture2D* _texture = nullptr;
        uint64_t _drops = 0;
    };
    // Off, a kept texture is looked up by its key at every call.
    static void setLookupsKept(bool kept);

  private:
    TextureCache() = default;
    Texture2D* store(Image* image, const std::string& key);

    std::map<std::string, Texture2D*> _textures;  // retained
    // Counts the textures dropped, for the kept look-ups.
    uint64_t _drops = 0;
};

}  // namespace engine
