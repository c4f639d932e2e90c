#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The timed deal: a store offer shown for a limited time, for buyers and for non-buyers.
class ZXKDeal {
  public:
    static ZXKDeal* getInstance();
    static void destroyInstance();

    // Minutes:seconds while 1 to 1800 s are left, otherwise empty.
    std::string getDealStatus() const;
    void setDealData(int buyer);

    virtual bool getDealOnScreen() const { return _dealOnScreen; }
    virtual void setDealOnScreen(bool value) { _dealOnScreen = value; }
    virtual bool getPurchaseInitiatedFromDeal() const { return _purchaseInitiatedFromDeal; }
    virtual void setPurchaseInitiatedFromDeal(bool value) { _purchaseInitiatedFromDeal = value; }

    virtual ~ZXKDeal() = default;

    // Not owned: both belong to the scene graph while shown.
    engine::Sprite* dealPanel = nullptr;
    engine::Node* dealNode = nullptr;

  private:
    ZXKDeal() = default;

    bool _dealOnScreen = false;
    bool _purchaseInitiatedFromDeal = false;
};
