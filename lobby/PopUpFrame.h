#pragma once

#include <functional>
#include <string>

#include "engine/MenuItem.h"
#include "engine/Types.h"

namespace engine {
class DrawNode;
class Label;
class Menu;
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The frame most popups share: a full-screen dimming draw node that carries the popup's tag,
// a panel centred on it that swallows touches, fitted to the screen and opened with the popup
// animation, and the popup's buttons on the panel. Removing a popup takes its children first.
class PopUpFrame {
  public:
    // The dimming black of the popups, at 70 %.
    static constexpr float kDimAlpha = 0.7f;

    // Builds the dimming node over the visible size (or the given size) and the panel at the
    // visible centre (or the given place); nothing is added to a parent yet.
    PopUpFrame(const std::string& panelImage, int tag, float alpha = kDimAlpha);
    PopUpFrame(const std::string& panelImage, int tag, const engine::Size& dimSize,
               const engine::Vec2& panelPosition, float alpha = kDimAlpha);

    // A menu item calling back with the item, on the panel's menu.
    engine::MenuItem* addMenuItem(const std::string& normal, const std::string& selected,
                                  const engine::Vec2& position,
                                  const engine::MenuItem::Callback& callback, int tag);
    // A widget button that acts when a touch on it ends.
    engine::ui::Button* addButton(const std::string& image, const engine::Vec2& position,
                                  const std::function<void()>& onEnded, int z = 0);
    // Adds the dimming node to the parent, fits the panel and opens it.
    void open(engine::Node* parent, int z);

    // The dimming layer's children, then the layer itself; nothing when it is null.
    static void remove(engine::Node* dim);
    // The popup under the tag on the running scene, removed; false when there is none.
    static bool removeFromRunningScene(int tag);
    static engine::Vec2 visibleCentre();
    // A label that lowers its font size to fit; a plain label with the text when the font
    // cannot be loaded, so the text stands in any case.
    static engine::Label* fittedLabel(const std::string& text, const std::string& font, float size,
                                      const engine::Size& fit, float smallest);

    engine::DrawNode* dim = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Menu* menu = nullptr;
};
