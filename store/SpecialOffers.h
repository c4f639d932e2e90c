#pragma once

#include <functional>

#include "engine/KeyCode.h"
#include "engine/Layer.h"

namespace engine {
class Event;
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The store page of three big packs that the queue offers, pages 158-160.
class SpecialOffers : public engine::LayerColor {
  public:
    static SpecialOffers* create(int pageId);

    using engine::LayerColor::init;
    bool init(int pageId);
    ~SpecialOffers() override;
    int getPageId() const { return _pageId; }
    // The close button: the closing animation, then removePopUp.
    void close();
    bool isClosing() const { return _closing; }
    // Gives the screen under the page its input back, takes the page away and runs what its
    // opener asked for on close (the queue's next popup).
    void removePopUp();
    // Any key closes the page the way its close button does, without the animation.
    using engine::LayerColor::onKeyReleased;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onEnter() override;
    void menuCB(engine::Ref* sender);

    engine::Sprite* getBackground() const { return _background; }
    engine::Menu* getMenu() const { return _menu; }
    engine::Label* getCountdown() const { return _countdown; }
    static constexpr int kCloseTag = 2202;

    // What the opener passed: 1 over a machine, 0 over the lobby. Nothing reads it.
    int openedInMachine = 0;
    std::function<void()> onClose;

  private:
    void update(float dt) override;
    // The key that closed the page must not reach the screen below as well: its back key
    // comes back a moment later.
    void takeAway(bool byKey);

    int _pageId = 0;
    bool _listening = false;
    bool _closing = false;
    engine::Sprite* _background = nullptr;
    engine::Menu* _menu = nullptr;
    engine::Label* _countdown = nullptr;
};
