#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

// The timed deal: a store offer shown for a limited time, for buyers and for non-buyers.
// A singleton layer: it holds itself, and is taken off its old parent before it is shown.
class ZXKDeal : public engine::LayerColor {
  public:
    static ZXKDeal* getInstance();
    static void destroyInstance();

    // Minutes:seconds while 1 to 1800 s are left, otherwise empty.
    std::string getDealStatus() const;
    void setDealData(int buyer);
    // Ends a deal whose time is up.
    void resetDealData();

    // A deal countdown runs and the popup may be shown.
    virtual bool getCanSetDeal() const { return _canSetDeal; }
    virtual void setCanSetDeal(bool value) { _canSetDeal = value; }
    // Readies the popup while this run's offers stay below the frequency, or when forced;
    // true when it is ready. It is not added to a parent here.
    bool flushDeal(bool force);

    virtual bool getDealOnScreen() const { return _dealOnScreen; }
    virtual void setDealOnScreen(bool value) { _dealOnScreen = value; }
    virtual bool getPurchaseInitiatedFromDeal() const { return _purchaseInitiatedFromDeal; }
    virtual void setPurchaseInitiatedFromDeal(bool value) { _purchaseInitiatedFromDeal = value; }

    // The popup's panel; empty until the popup is built. Owned by the scene graph.
    engine::Sprite* dealPanel = nullptr;
    // Seconds of the running deal; a deal is on offer when the store has one.
    int64_t secondsLeft = 0;
    bool dealOnOffer = false;
    int offersThisRun = 0;
    int offerFrequency = 0;
    int flushCount = 0;

  private:
    ZXKDeal() = default;

    bool _dealOnScreen = false;
    bool _canSetDeal = false;
    bool _purchaseInitiatedFromDeal = false;
};
