#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A box that holds widgets, such as a page of a page view. Its background is kept for the
// screen reader and not drawn; with clipping on, its children take no touch outside it.
class Layout : public Widget {
  public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { _backgroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backgroundType; }
    void setBackGroundColor(const Color3B& color) { _backgroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    bool clipsChildren() const override { return _clipping; }

    const char* getKind() const override { return "Layout"; }
    std::string describeContent() const override;

    Layout() = default;

  private:
    BackGroundColorType _backgroundType = BackGroundColorType::NONE;
    Color3B _backgroundColor = Color3B::WHITE;
    uint8_t _backgroundOpacity = 255;
    bool _clipping = false;
};

}  // namespace ui
}  // namespace engine
