/*
 * Keeps one picture in a texture slot; the short init passes an empty name to the longer one,
 * which loads it once the widget part is set up.
 */
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
    return createAndInit<ImageView>();
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    return createAndInit<ImageView>(file, type);
}

bool ImageView::init() {
    return init(std::string());
}

bool ImageView::init(const std::string& file, TextureResType type) {
    if (!Widget::init()) return false;
    loadTexture(file, type);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    _picture.load(file, type);
    // Handed over on every load, since a replacement picture may differ in size.
    setPictureSize(_picture.getSize());
}

std::string ImageView::describeContent() const {
    return "image=\"" + _picture.getName() + "\"";
}

}  // namespace ui
}  // namespace engine
