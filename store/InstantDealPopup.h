#pragma once

#include "engine/Layer.h"

// The server's instant deal: a one-product offer shown between screens, counted by views and
// purchases.
class InstantDealPopup : public engine::Layer {
  public:
    // The popup's tag on the lobby, its queue id too.
    static constexpr int kPopupTag = 164;
    static constexpr int kPopupZ = 100;

    static InstantDealPopup* getInstance();
    static void destroyInstance();

    void showInstantDealIfAvailable();
    // The current deal, now; the timer and machine-switch rules come with the store.
    void showInstantDeal();
    // Instant deals remain for the carousel's special-deal slide.
    bool showSlidingModuleInstantDeal() const;
    void closeInstantDeal();
    // An instant-deal popup is open: the daily wheel waits for it.
    virtual bool getopen_instant_deal() const { return _openInstantDeal; }
    virtual void setopen_instant_deal(bool value) { _openInstantDeal = value; }

    InstantDealPopup() = default;

  private:
    bool _openInstantDeal = false;
};
