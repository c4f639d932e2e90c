#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Image;

// A loaded picture as the screen would hold it: its cache key and its size. Sprites and
// frames retain the textures they show.
class Texture2D : public Ref {
  public:
    Texture2D() = default;

    bool initWithImage(const Image* image, const std::string& key);

    const std::string& getKey() const { return _key; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // Points equal pixels: the headless layer has no content scale.
    Size getContentSize() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    Size getContentSizeInPixels() const { return getContentSize(); }

  private:
    std::string _key;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
};

}  // namespace engine
