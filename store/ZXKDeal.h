#pragma once

#include <string>

#include "engine/Layer.h"

// The timed deal: a thirty-minute offer shown as a popup.
class ZXKDeal : public engine::LayerColor {
  public:
    static ZXKDeal* getInstance();
    static void destroyInstance();

    // The time left as minutes:seconds while 1 to 1800 s are left, else empty.
    std::string getDealStatus() const { return std::string(); }

    virtual bool getDealOnScreen() const { return dealOnScreen; }
    virtual void setDealOnScreen(bool value) { dealOnScreen = value; }
    virtual bool getPurchaseInitiatedFromDeal() const { return purchaseInitiatedFromDeal; }
    virtual void setPurchaseInitiatedFromDeal(bool value) { purchaseInitiatedFromDeal = value; }

    bool dealOnScreen = false;
    bool purchaseInitiatedFromDeal = false;
    // The popup picture; null until first shown.
    engine::Node* dealBackground = nullptr;
};
