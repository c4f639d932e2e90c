#pragma once

#include "engine/KeyCode.h"
#include "engine/Layer.h"

namespace engine {
class Event;
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The out-of-coins popup of a machine, pages 151-153: three packs, the countdown on 153.
class InsufficientPop : public engine::LayerColor {
  public:
    // What the close leads to: the timed deal, the out-of-credit video offer, or back to the
    // machine, whose BACK key then works again.
    enum class FollowUp { Deal, VideoOffer, Machine };
    static FollowUp closeFollowUp(bool dealShown, bool videoAvailable);

    static InsufficientPop* create(int pageId);

    using engine::LayerColor::init;
    bool init(int pageId);
    ~InsufficientPop() override;
    int getPageId() const { return _pageId; }
    void menuCB(engine::Ref* sender);
    using engine::LayerColor::onKeyReleased;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onEnter() override;

    engine::Sprite* getBackground() const { return _background; }
    engine::Menu* getMenu() const { return _menu; }
    engine::Label* getCountdown() const { return _countdown; }

    // Opened over a machine rather than the lobby.
    bool openedInMachine = false;

    static constexpr int kCloseTag = 2202;

  private:
    void update(float dt) override;
    void close();

    int _pageId = 0;
    bool _listening = false;
    engine::Sprite* _background = nullptr;
    engine::Menu* _menu = nullptr;
    engine::Label* _countdown = nullptr;
};
