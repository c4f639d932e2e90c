/*
 * Sets up a widget anchored at its lower-left corner and describes its background as text.
 */
#include "engine/ui/Layout.h"

#include <cstdio>

namespace engine {
namespace ui {

Layout* Layout::create() {
    return createAndInit<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Laid out by their lower-left corner, unlike other widgets.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

std::string Layout::describeContent() const {
    // Indexed by the enum's value, so the names must keep the order of BackGroundColorType:
    // GRADIENT is 2 and prints as gradient.
    static const char* const kTypes[] = {"none", "solid", "gradient"};
    char text[96];
    std::snprintf(text, sizeof text, "background=\"%s\" backgroundColor=(%d,%d,%d,%d)%s",
                  kTypes[int(_backgroundType)], _backgroundColor.r, _backgroundColor.g,
                  _backgroundColor.b, _backgroundOpacity, _clipping ? " clipping" : "");
    return text;
}

}  // namespace ui
}  // namespace engine
