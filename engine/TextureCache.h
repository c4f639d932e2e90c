#pragma once

#include <map>
#include <string>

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

  private:
    TextureCache() = default;
    Texture2D* store(Image* image, const std::string& key);

    std::map<std::string, Texture2D*> _textures;  // retained
};

}  // namespace engine
