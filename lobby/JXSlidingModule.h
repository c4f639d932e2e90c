#pragma once

#include <string>

#include "engine/Layer.h"
#include "lobby/CarouselRules.h"

class Lobby;

namespace engine {
class Ref;
class Sprite;
namespace ui {
class PageView;
class Widget;
}
}  // namespace engine

// The framed, paging promotion carousel at the left of the lobby. Each slide opens what it
// advertises: most through the lobby's top bar, the special deal by its own choice, the hot
// machine by opening it. It turns its pages every 4 s, back and forth.
class JXSlidingModule : public engine::LayerColor {
  public:
    static JXSlidingModule* create(Lobby* lobby);
    using engine::LayerColor::init;
    bool init(Lobby* lobby);

    // The frame, the page view and the slides of the start.
    void addPageView();
    void changePageView(float dt);
    void addMegaLottoSlideToPageView();
    void addPiggySlideToPageView();
    void addSpecialDealSlideToPageView();
    void checkAndAddHTFToPageView();
    void addHitTheFortuneSlideToPageView();
    void addBuyPageSlideToPageView();
    void checkAndAddHotMachineSlideToPageView();
    void addTotalPageSize();
    // The slides the end of the lobby's start-up adds, in their order.
    void addStartUpSlides();
    bool isHotMachineAvailableInLobby();
    // The taps of the slides.
    void slideTapped(engine::Ref* sender);
    void specialDealTapped(engine::Ref* sender);

    Lobby* lobby = nullptr;  // not owned: the carousel's parent
    engine::Sprite* frame = nullptr;
    engine::ui::PageView* pageView = nullptr;
    // The page count, the current index and the direction of the automatic paging.
    CarouselPaging paging;
    int slideCount = 0;
    int hotMachineCode = -1;
    // Where the lobby's list may start: right of the frame.
    float listOffset = 0;
    // The free mega-bonus slide was added; the lobby clears it when it places the carousel.
    bool fortuneSlideAdded = false;

  private:
    // A slide of the picture under the tag (-1: none), tapped into the handler.
    void addSlide(const std::string& picture, int tag, void (JXSlidingModule::*tap)(engine::Ref*));
    void hotMachineTapped(engine::Ref* sender);
};
