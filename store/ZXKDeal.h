#pragma once

#include <string>
#include <utility>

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
    virtual std::string getDealStatus() const { return _dealStatus; }
    virtual void setDealStatus(std::string status) { _dealStatus = std::move(status); }
    // A deal may run now.
    virtual bool getCanSetDeal() const { return _canSetDeal; }
    virtual void setCanSetDeal(bool value) { _canSetDeal = value; }
    // Builds or replays the deal popup while a deal may run and this run's offers stay below
    // the frequency, or when forced; false when there is none to show. It is not added to a
    // parent here.
    virtual bool flushDeal(bool force);
    void setDealData(int buyer);
    // Ends a deal whose time is up.
    void resetDealData();

    virtual bool getDealOnScreen() const { return _dealOnScreen; }
    virtual void setDealOnScreen(bool value) { _dealOnScreen = value; }
    virtual bool getPurchaseInitiatedFromDeal() const { return _purchaseInitiatedFromDeal; }
    virtual void setPurchaseInitiatedFromDeal(bool value) { _purchaseInitiatedFromDeal = value; }

    // The popup's panel; empty until the popup is built. Owned by the scene graph.
    engine::Sprite* dealPanel = nullptr;
    int offersThisRun = 0;
    int offerFrequency = 0;
    int flushCount = 0;
    // Shown from the out-of-coins popup to a non-buyer: its close offers the video next.
    bool offerVideoOnClose = false;

  private:
    ZXKDeal() = default;

    std::string _dealStatus;
    bool _canSetDeal = false;
    bool _dealOnScreen = false;
    bool _purchaseInitiatedFromDeal = false;
};
