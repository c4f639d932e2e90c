#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GAFObject;
struct Size;
class Label;
class LayerColor;
class Node;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The nodes the box game builds its screens of, each standing even where its art is missing:
// pictures, fitted pictures, buttons that act on a release, animations placed by their top-left
// corner, the amount labels and the dim layers that take every touch.
namespace boxgame {
namespace nodes {

engine::Sprite* sprite(const std::string& file);
// Fitted to the screen's aspect.
engine::Sprite* fitted(const std::string& file);
engine::ui::Button* button(const std::string& normal, const std::string& pressed = "",
                           const std::string& disabled = "");
// Acts on the release of a touch only, as every button of the game does.
void onRelease(engine::ui::Button* target, std::function<void()> action);
// Over its parent; null when its file is missing.
engine::GAFObject* animation(engine::Node* parent, const std::string& file, bool looped, int z = 0,
                             int tag = -1, bool run = true);
// The offer's and the result's amounts.
engine::Label* amountLabel(const std::string& text, float size);
// "units X  unit", two blanks after the X.
engine::Label* unitsLabel(const std::string& units, uint64_t unit, float size);
engine::LayerColor* dimmer(uint8_t alpha);
// The layer takes every touch, and runs onEnd when one ends.
void swallowTouches(engine::Node* layer, std::function<void()> onEnd = nullptr);
void emptyAndRemove(engine::Node* node);
// The zoom reel's holder, centred on the screen: its sprite (tag 300001) holding the clipping
// reel view (tag 10001, its straight-moving model kept by it) under the window's frame.
engine::Node* zoomReelFrame(const engine::Size& visible);
// The paid page's streak panel: count green bars left of one yellow bar, and the count's image.
engine::ui::Button* streakPanel(const std::string& folder, int count, bool animations);
// The paid page's info panel, hidden: the countdown to the daily wheel, its collect button and
// the panel's close button (tag 2202), placed by the size of the page's background.
struct InfoPanel {
    engine::Sprite* panel = nullptr;
    engine::Label* countdown = nullptr;
    engine::ui::Button* collect = nullptr;
    engine::ui::Button* close = nullptr;
};
InfoPanel infoPanel(const std::string& folder, const engine::Size& visible, bool wide,
                    const engine::Size& page);
// folder + value + suffix: the value pictures.
std::string numbered(const std::string& folder, int value, const char* suffix = ".png");

}  // namespace nodes
}  // namespace boxgame
