#pragma once

#include "engine/Node.h"
#include "store/IAPHandler.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

// The success popup of a verified purchase from the store screens and deals: the coins, the
// VIP bonus and their sum; its OK credits them on the device.
class PurchaseSuccessPopup : public engine::Node {
  public:
    static PurchaseSuccessPopup* create(const PurchaseCredit& credit);
    using engine::Node::init;
    bool init(const PurchaseCredit& credit);

    // Opens the popup over the machine layer, else the lobby layer; nothing without either.
    static PurchaseSuccessPopup* show(const PurchaseCredit& credit);
    // Makes the purchase handler open this popup for its verified credits.
    static void install();

    // Counts and closes a bought instant deal, then credits the coins on the device.
    void menuCB2();

    engine::Label* getCoinsLabel() const { return _coins; }
    engine::Label* getBonusLabel() const { return _bonus; }
    engine::Label* getTotalLabel() const { return _total; }
    engine::MenuItem* getOkButton() const { return _ok; }

    static constexpr int kPopupZ = 400;

  private:
    int _pageId = 0;
    engine::Label* _coins = nullptr;
    engine::Label* _bonus = nullptr;
    engine::Label* _total = nullptr;
    engine::MenuItem* _ok = nullptr;
};
