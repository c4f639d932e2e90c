#pragma once

#include "engine/Layer.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The coin store, pages 154-157: the seven packs, the weekend countdown on page 155.
class BuyPages : public engine::LayerColor {
  public:
    static BuyPages* create(int pageId);

    bool init(int pageId);
    ~BuyPages() override;
    int getPageId() const { return _pageId; }

    void menuCB(engine::Ref* sender);
    // After the store closes: the timed deal, once a session.
    void checkDealPopUp();
    // A pack tapped on any store screen buys it, unless a purchase already runs under the busy
    // overlay of the running scene. True when the purchase started.
    static bool buyIfIdle(int productId, int pageId);
    // The weekend countdown of the triple pages, set on the label from the local time.
    static void showWeekendCountdown(engine::Label* label);

    engine::Sprite* getBackground() const { return _background; }
    engine::Label* getCountdown() const { return _countdown; }

    static constexpr int kBackgroundTag = 444;
    static constexpr int kCloseTag = 2202;

  private:
    void update(float dt) override;

    int _pageId = 0;
    engine::Sprite* _background = nullptr;
    engine::Label* _countdown = nullptr;
};
