#pragma once

#include <functional>
#include <string>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The coin store, pages 154-157: the seven packs, the weekend countdown on page 155.
class BuyPages : public engine::LayerColor {
  public:
    static BuyPages* create(int pageId);

    using engine::LayerColor::init;
    bool init(int pageId);
    ~BuyPages() override;
    int getPageId() const { return _pageId; }

    void menuCB(engine::Ref* sender);
    // After the store closes: the timed deal, once a session.
    void checkDealPopUp();
    // A pack tapped on any store screen buys it, unless a purchase already runs under the busy
    // overlay of the running scene. True when the purchase started.
    static bool buyIfIdle(int productId, int pageId);
    // A store screen's button: the close runs close, a pack buys from the page; both click.
    static void storeButton(engine::Ref* sender, int pageId, const std::function<void()>& close);
    // Key releases reach the screen while it is on the scene graph.
    static void listenToKeys(engine::Node* screen,
                             const std::function<void(engine::KeyCode)>& released);
    // The screen's background from the page's numbered art, at the screen's centre.
    static engine::Sprite* addBackground(engine::Node* screen, const char* format, int number);
    // A button of one image for both states (a bare item while the art is missing).
    static engine::MenuItem* imageButton(const std::string& file, int tag,
                                         const engine::MenuItem::Callback& tap);
    // A close button a third larger on the wide device class.
    static void raiseOnWideDevice(engine::Node* button);
    // The occasion's cap, added to the background while the server runs one; null otherwise.
    static engine::Sprite* addOccasionCap(engine::Node* background);
    // The popup's opening sound.
    static void popUpSound();
    // The weekend countdown of the triple pages, set on the label from the local time.
    static void showWeekendCountdown(engine::Label* label);

    engine::Sprite* getBackground() const { return _background; }
    engine::Label* getCountdown() const { return _countdown; }

    static constexpr int kBackgroundTag = 444;
    static constexpr int kCloseTag = 2202;

  private:
    void update(float dt) override;
    void closed();

    int _pageId = 0;
    engine::Sprite* _background = nullptr;
    engine::Label* _countdown = nullptr;
    bool _closing = false;
};
