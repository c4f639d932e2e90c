/*
 * Loads up to three pictures into texture slots and works out from the button's state which one to
 * show. The short init passes an empty name to the longer one, which sets up the widget, turns
 * touch on and loads the pictures.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace ui {

Button* Button::create() {
    return createAndInit<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return createAndInit<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    return init(std::string());
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    _normal.load(name, type);
    // Only the normal picture sets the size, so loading a pressed or disabled one doesn't resize
    // the button.
    setPictureSize(_normal.getSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    _pressed.load(name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    _disabled.load(name, type);
}

const std::string& Button::getShownImage() const {
    // Dim wins over pressed: a dim, highlighted button without a disabled picture shows the normal
    // one, not the pressed one.
    const TextureSlot& shown = !isBright() ? _disabled : isHighlighted() ? _pressed : _normal;
    return shown.isLoaded() ? shown.getName() : _normal.getName();
}

std::string Button::describeContent() const {
    return "image=\"" + getShownImage() + "\" enabled=" + (isEnabled() ? "1" : "0") + " title=\"" +
           _titleText + "\"";
}

}  // namespace ui
}  // namespace engine
