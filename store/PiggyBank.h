#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "store/StorePageRules.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
}  // namespace engine

// The piggy-bank popup: the saved coins on a board, a break button that buys the piggy's tier
// (page 165), then pig or hammer to smash it, a count-up and the collect.
class PiggyBank : public engine::LayerColor {
  public:
    enum class Stage { Offer, ReadyToBreak, Breaking, AfterBreak };

    static PiggyBank* create(int unused = 0);
    bool init() override;
    ~PiggyBank() override;

    // The popup's copies, taken when it opens; the maximum is never filled.
    virtual std::string getpiggy_bank_id() const { return _tier; }
    virtual void setpiggy_bank_id(std::string value) { _tier = std::move(value); }
    virtual std::string getpiggy_bank_coins() const { return _coins; }
    virtual void setpiggy_bank_coins(std::string value) { _coins = std::move(value); }
    virtual std::string getpiggy_bank_max_coins() const { return _maxCoins; }
    virtual void setpiggy_bank_max_coins(std::string value) { _maxCoins = std::move(value); }

    // The purchase of the tier was credited: the pig may be broken now.
    void piggyInAppSucceed();
    void breakButtonCB();
    // Pig or hammer; a second tap during the swing does nothing.
    void breakPiggy();
    void collectCB();
    void closeCB();
    // Gives the screen under the popup its input back.
    static void enableUserIntraction();

    Stage getStage() const { return _stage; }
    int getTierProduct() const { return _product; }
    engine::MenuItem* getBreakButton() const { return _breakButton; }
    engine::MenuItem* getCloseButton() const { return _closeButton; }
    engine::MenuItem* getCollectButton() const { return _collectButton; }
    engine::Label* getCoinsLabel() const { return _coinsLabel; }

    static constexpr int kPopupTag = 2615;

  private:
    void boardTick(float dt);
    void callIncrements(float dt);
    void collectTick(float dt);
    void showCount();
    void removePopup();

    std::string _tier;
    std::string _coins;
    std::string _maxCoins;
    Stage _stage = Stage::Offer;
    int _product = 0;
    storepages::PiggyCountUp _count{""};
    engine::Node* _panel = nullptr;
    engine::Menu* _menu = nullptr;
    engine::Label* _coinsLabel = nullptr;
    engine::MenuItem* _breakButton = nullptr;
    engine::MenuItem* _pigButton = nullptr;
    engine::MenuItem* _hammer = nullptr;
    engine::MenuItem* _closeButton = nullptr;
    engine::MenuItem* _collectButton = nullptr;
};
