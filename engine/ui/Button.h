#pragma once

#include <string>

#include "engine/ui/TextureSlot.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A pressable picture with an optional title. It shows its pressed picture while the
// finger is on it and its disabled picture while dim; a missing one falls back to the
// normal picture, whose size the button takes. Game buttons derive and override init.
class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);

    // An empty name leaves that picture out; the normal one then shows instead.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalImage() const { return _normal.getName(); }
    const std::string& getPressedImage() const { return _pressed.getName(); }
    const std::string& getDisabledImage() const { return _disabled.getName(); }
    // The picture on the screen now.
    const std::string& getShownImage() const;

    // The title is kept, not laid out.
    void setTitleText(const std::string& text) { _titleText = text; }
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& name) { _titleFont = name; }
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

    const char* getKind() const override { return "Button"; }
    std::string describeContent() const override;

    Button() = default;

  private:
    TextureSlot _normal;
    TextureSlot _pressed;
    TextureSlot _disabled;
    std::string _titleText;
    std::string _titleFont;
    float _titleFontSize = 14;
    Color3B _titleColor = Color3B::WHITE;
};

}  // namespace ui
}  // namespace engine
