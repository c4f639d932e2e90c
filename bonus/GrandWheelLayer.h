#pragma once

#include "engine/Layer.h"

class GameScene;

namespace engine {
class Label;
class MenuItem;
class Node;
class Ref;
}  // namespace engine

// The grand wheel's fifteen-segment prize wheel. Kind 501 opens in a machine once its progress
// is full: the tier of the counted bets chooses art, prizes and weights, the spin is free and
// the collection starts the progress over. Kind 502 is the paid wheel the lobby offers after
// the daily wheel: each spin draws its segment first and buys it (product 102, page 162), and
// the wheel turns once the purchase is verified. Both pay through a count-up popup.
class GrandWheelLayer : public engine::LayerColor {
  public:
    static constexpr int kInMachine = 501;
    static constexpr int kPaidWheel = 502;
    // Tags inside the layer.
    static constexpr int kPaidBackgroundTag = 2309;
    static constexpr int kHolderTag = 2311;
    static constexpr int kWheelArtTag = 2314;
    static constexpr int kStopperTag = 2316;
    static constexpr int kLightTag = 2331;
    static constexpr int kSpinTag = 2214;
    static constexpr int kCloseTag = 2202;
    static constexpr int kPayoutTag = 2353;
    static constexpr int kAmountTag = 2306;
    static constexpr int kCollectTag = 2215;

    // Null when the colour layer cannot be set up. A paid wheel takes no scene.
    static GrandWheelLayer* create(int kind, GameScene* scene);
    ~GrandWheelLayer() override;

    virtual int getPayWheelCoins() const { return payWheelCoins; }
    virtual void setPayWheelCoins(int coins) { payWheelCoins = coins; }

    // The paid spin's purchase was verified: the close goes and the wheel turns for the
    // purchase's chips as they are now.
    void startPaidRolling();
    // An offered paid wheel under a purchase's busy overlay waits on that purchase; once it
    // turns, any later verdict is not its own.
    bool isPurchasePending() const;
    // The in-machine spin button.
    void menuCB(engine::Ref* sender);
    // The paid wheel's spin and close buttons.
    void payMenuCB(engine::Ref* sender);
    void collectBonusMenuCB(engine::Ref* sender);
    // The count-up's 2.0 s timer: the win shows whole.
    void StopIncrementSound(float dt);
    // The paid wheel's close, as its close button does it.
    void closeWheel();

    // The tier of the stored bet total and the machine's factor; 0 without a machine.
    int getMultiplierForInGameWheel();

    int wheelKind() const { return kind; }
    int getSegment() const { return segment; }
    int getPreDrawnSegment() const { return preDrawnSegment; }
    int getWin() const { return win; }
    int getShown() const { return shown; }
    // The turning art, while the wheel stands in the layer.
    engine::Node* wheelArt();

  private:
    GrandWheelLayer() = default;
    bool initWithKind(int kind, GameScene* scene);
    void buildInMachine();
    void buildPaid();
    void startSpin();
    void endSpin();
    void setPayOutPopUp();
    void countUpTick();
    void showAmount(int amount);

    // The tables are GrandWheelRules'.
    int win = 0;
    int shown = 0;
    int segment = 0;
    int kind = 0;
    int preDrawnSegment = 0;
    engine::MenuItem* spinButton = nullptr;  // a child; not owned
    int payWheelCoins = 0;
    GameScene* scene = nullptr;               // not owned
    engine::MenuItem* closeButton = nullptr;  // a child; not owned
    bool collected = false;
    bool closed = false;
    bool rolling = false;
    // The chips of the purchase the paid wheel turns for; a later purchase may overwrite the
    // purchase record before this one is collected.
    uint64_t paidChips = 0;
};
