#pragma once

#include "engine/KeyCode.h"
#include "engine/Layer.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
class Value;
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

    // The video-ad answers: the out-of-credit video is ready or not (arguments unused).
    void enablewatchVideo(engine::Node* node, const engine::Value& value);
    void disablewatchVideo(engine::Node* node, const engine::Value& value);
    // After a purchase: the watch-video button goes.
    void removeWatchAndEarn();
    engine::MenuItemSprite* getWatchVideoButton() const { return _watchVideo; }

    engine::Sprite* getBackground() const { return _background; }
    engine::Menu* getMenu() const { return _menu; }
    engine::Label* getCountdown() const { return _countdown; }

    // Opened over a machine rather than the lobby.
    bool openedInMachine = false;

    static constexpr int kCloseTag = 2202;
    static constexpr int kWatchVideoTag = 2236;

  private:
    void update(float dt) override;
    void close();
    void watchVideo();
    void addWatchVideoButton();
    // A deal takes the popup's place over the machine; false when none shows.
    bool replaceByDeal(bool updateMachine);

    int _pageId = 0;
    bool _listening = false;
    engine::Sprite* _background = nullptr;
    engine::Menu* _menu = nullptr;
    engine::Label* _countdown = nullptr;
    engine::MenuItemSprite* _watchVideo = nullptr;
};
