#pragma once

#include "engine/Layer.h"

class Lobby;

namespace engine {
class Sprite;
namespace ui {
class PageView;
}
}  // namespace engine

// The framed, paging promotion carousel at the left of the lobby. For now it is the frame and
// its page view, which the lobby's machine list is placed beside; the slides come later.
class JXSlidingModule : public engine::LayerColor {
  public:
    static JXSlidingModule* create(Lobby* lobby);
    bool init(Lobby* lobby);

    // The frame and the page view inside it.
    void addPageView();

    Lobby* lobby = nullptr;  // not owned: the carousel's parent
    engine::Sprite* frame = nullptr;
    engine::ui::PageView* pageView = nullptr;
    int pageCount = 0;
    int currentIndex = 0;
    // The free mega-bonus slide was added; the lobby clears it when it places the carousel.
    bool fortuneSlideAdded = false;
};
