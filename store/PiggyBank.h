#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "store/StorePageRules.h"

namespace engine {
class GAFObject;
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// The piggy-bank popup: the saved coins on a board, a break button that buys the piggy's tier
// (page 165), then pig or hammer to smash it, a count-up and the collect.
class PiggyBank : public engine::LayerColor {
  public:
    enum class Stage { Offer, ReadyToBreak, Breaking, AfterBreak };

    static PiggyBank* create(int unused = 0);
    PiggyBank();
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
    // The overlay that explains the feature, on the running scene (PiggyBankInfo.cpp).
    void setupTellMeMorePopup();
    // Gives the screen under the popup its input back.
    static void enableUserIntraction();

    Stage getStage() const { return _stage; }
    int getTierProduct() const { return _product; }
    engine::Node* getPanel() const { return _panel; }
    engine::Sprite* getBoard() const { return _board; }
    engine::MenuItem* getBreakButton() const { return _breakButton; }
    engine::MenuItem* getPigButton() const { return _pigButton; }
    engine::MenuItem* getHammer() const { return _hammer; }
    engine::MenuItem* getInfoButton() const { return _infoButton; }
    engine::MenuItem* getCloseButton() const { return _closeButton; }
    engine::MenuItem* getCollectButton() const { return _collectButton; }
    engine::GAFObject* getPig() const { return _pig; }
    // The label the count-up writes to: the board's, after the break the large one.
    engine::Label* getCoinsLabel() const { return _coinsLabel; }
    engine::Label* getPriceLabel() const { return _priceLabel; }

    static constexpr int kPopupTag = 2615;
    static constexpr int kPanelTag = 2364;
    static constexpr int kTapTextTag = 2370;
    static constexpr int kArrowTag = 2369;

  private:
    void buildPig(const engine::Size& panel);
    void buildBoard(const engine::Size& panel);
    void buildButtons(const engine::Size& panel);
    void entryFinished(engine::GAFObject* animation);
    void startBoardCount();
    void showPrice();
    void addRays(float dt);
    void afterBreak();
    void boardTick(float dt);
    void callIncrements(float dt);
    void collectTick(float dt);
    void showCount();
    void removePopup();

    std::vector<std::string> _sounds;
    bool _breaking = false;
    std::string _tier;
    std::string _coins;
    std::string _maxCoins;
    Stage _stage = Stage::Offer;
    int _product = 0;
    storepages::PiggyCountUp _count{""};
    engine::Node* _panel = nullptr;
    engine::Menu* _menu = nullptr;
    engine::Sprite* _board = nullptr;
    engine::Label* _coinsLabel = nullptr;
    engine::Label* _priceLabel = nullptr;
    engine::GAFObject* _pig = nullptr;
    engine::MenuItem* _breakButton = nullptr;
    engine::MenuItem* _pigButton = nullptr;
    engine::MenuItem* _infoButton = nullptr;
    engine::MenuItem* _hammer = nullptr;
    engine::MenuItem* _closeButton = nullptr;
    engine::MenuItem* _collectButton = nullptr;
};
