#pragma once

#include <string>

#include "engine/ui/TextureSlot.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A picture as a widget: it takes the picture's size until given one, and hears touches
// once touch-enabled, such as a banner that opens a page when clicked.
class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getImageName() const { return _picture.getName(); }

    const char* getKind() const override { return "ImageView"; }
    std::string describeContent() const override;

    ImageView() = default;

  private:
    TextureSlot _picture;
};

}  // namespace ui
}  // namespace engine
