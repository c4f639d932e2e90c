/*
 * Records an image's size and its cache key; the image itself is not kept.
 */
#include "engine/Texture2D.h"

#include "engine/Image.h"

namespace engine {

bool Texture2D::initWithImage(const Image* image, const std::string& key) {
    if (!image) return false;
    _key = key;
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    return true;
}

}  // namespace engine
