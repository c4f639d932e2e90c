#pragma once

#include <cstdint>
#include <string>

#include "bonus/BuyerCompensateWheelRules.h"
#include "engine/Layer.h"

namespace engine {
class GAFObject;
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The buyers' wheel: fifteen segments framed by three jackpot counters that climb to a
// ceiling, fall back and start over. Once a day its spin is free ("daily_bell_bonus");
// otherwise a paid spin (product 103, page 163) is drawn before the purchase and turns when
// the purchase is credited, paying five times the segment. Winnings fly to the balance box
// and are credited as the last coin lands.
class BuyerCompensateWheel : public engine::LayerColor {
  public:
    using Rules = BuyerCompensateWheelRules;

    static constexpr int kLayerTag = 2345;
    static constexpr int kCloseTag = 2202;
    static constexpr int kFreeSpinTag = 5;
    static constexpr int kPaidSpinTag = 103;
    static constexpr int kCollectTag = 2216;
    static constexpr int kWheelArtTag = 11;
    static constexpr int kArrowTag = 13;
    static constexpr int kDueSignTag = 14;
    static constexpr int kFrameAnimationTag = 10;
    static constexpr int kPanelAnimationTag = 12;
    static constexpr int kAnimationTag = 1;
    static constexpr int kBalanceBoxTag = 2301;
    static constexpr int kBalanceLabelTag = 2347;
    static constexpr int kCoins = 10;
    static constexpr int kPaidPage = 163;
    static constexpr int kPaidProduct = 103;
    // The device mark of the first paid spin, stored before its purchase.
    static constexpr const char* kFirstWinKey = "BuyerFirstWinWheel";

    static BuyerCompensateWheel* create();
    BuyerCompensateWheel();
    ~BuyerCompensateWheel() override;
    bool init() override;

    virtual uint64_t getpayWheelSpinNowCoins() const { return _payWheelSpinNowCoins; }
    virtual void setpayWheelSpinNowCoins(uint64_t coins) { _payWheelSpinNowCoins = coins; }

    // The counters climb again unless they already do; a purchase that failed ends here.
    void startJackpotnumberIncrement();
    // Turns the wheel: the free spin draws its result first, a paid one stops where it was
    // drawn before the purchase.
    void wheelRotationAnimation();
    // The buttons: free spin, paid spin, close and collect.
    void spinMenuCB(engine::Ref* sender);
    void onKeyReleased(int keyCode, engine::Event* event) override;

    bool isPaidView() const { return _paidView; }
    bool isSpinning() const { return _spinning; }
    bool isCollecting() const { return _collecting; }
    bool isPurchasePending() const { return _purchasePending; }
    // From a spin until its win is credited.
    bool isPayingOut() const { return _spinning || _resultShown || _collecting; }
    uint64_t getWin() const { return _win; }
    bool isJackpotWon() const { return _jackpotWon; }
    int getSegment() const { return _segment; }
    int getPreDrawnSegment() const { return _preDrawnSegment; }
    uint64_t counterValue(int counter) const { return _counters[counter].value; }
    const Rules::Counter& counter(int index) const { return _counters[index]; }
    bool countersClimbing() const;
    bool countersFalling() const;
    uint64_t shownBalance() const { return _shown; }

    engine::MenuItem* getCloseButton() const { return _closeButton; }
    engine::MenuItem* getSpinButton() const { return _spinButton; }
    engine::MenuItem* getCollectButton() const { return _collectButton; }
    engine::Node* getWheelArt() const { return _wheelArt; }
    engine::Node* getBottomBar() const { return _bottomBar; }
    engine::Label* getBarLabel() const { return _barLabel; }
    engine::Label* getBalanceLabel() const { return _balanceLabel; }
    engine::Label* getCountdownLabel() const { return _countdownLabel; }
    engine::Label* getCounterLabel(int counter) const { return _counterLabels[counter]; }

  private:
    void buildCloseButton();
    void buildWheel(bool paid);
    void buildFreeView();
    void buildPaidView();
    void clearView();
    engine::Node* buildWheelHolder(float heightFraction);
    void buildJackpotPanel();
    void buildBottomBar();
    void buildBalanceBox();
    void placeBar(float heightsAbove, float seconds);

    // The counters: a start on the view's bases, the 1.0 s climb, the per-frame fall.
    void startCounters();
    void stopCounters();
    void climbTick(float dt);
    void fallTick(float dt);
    void showCounters();

    void freeSpin();
    void requestPaidSpin();
    void drawFreeResult();
    void takeResult(int segment, bool paid);
    void showResult();
    void collect();
    void coinLanded(int coin);
    void countUpTick(float dt);
    void afterCollection();
    void credit();
    void countdownTick(float dt);
    // The paid spin's purchase ended without a verdict that turns the wheel.
    void purchaseEnded();

    void closeWithButton();
    void closeWithBackKey();
    bool backKeyIgnored() const;

    bool _paidView = false;
    bool _collecting = false;
    bool _spinning = false;
    bool _resultShown = false;
    bool _purchasePending = false;
    bool _closed = false;
    uint64_t _win = 0;
    Rules::Counter _counters[Rules::kCounters + 1];
    uint64_t _payWheelSpinNowCoins = 0;
    int _segment = 0;
    int _preDrawnSegment = 0;
    bool _jackpotWon = false;
    bool _freeSpinDone = false;
    uint64_t _shown = 0;
    uint64_t _target = 0;
    uint64_t _step = 0;
    int _coinsLanded = 0;

    // Children of the layer's tree, not owned.
    engine::Menu* _closeMenu = nullptr;
    engine::MenuItem* _closeButton = nullptr;
    engine::MenuItem* _spinButton = nullptr;
    engine::MenuItem* _collectButton = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Node* _wheelHolder = nullptr;
    engine::Sprite* _wheelBackground = nullptr;
    engine::Node* _wheelArt = nullptr;
    engine::Node* _winningMark = nullptr;
    engine::GAFObject* _bigWheelAnimation = nullptr;
    engine::Node* _panelHolder = nullptr;
    engine::Node* _bottomBar = nullptr;
    engine::Label* _barLabel = nullptr;
    engine::Label* _balanceLabel = nullptr;
    engine::Label* _countdownLabel = nullptr;
    engine::Label* _counterLabels[Rules::kCounters + 1] = {};
    engine::Node* _coinIcon = nullptr;
    engine::Node* _balanceBox = nullptr;
};
