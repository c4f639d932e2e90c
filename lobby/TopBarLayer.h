#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Types.h"

class CustomLabel;

namespace engine {
class Label;
class Menu;
class Node;
class ProgressTimer;
class Ref;
class Sprite;
}  // namespace engine

const int TOP_BAR_TAG = 2372;
const int SETTINGS_BUTTON_TAG = 2203;
const int LOBBY_BUTTON_TAG = 2204;
const int BUY_BUTTON_TAG = 2205;
const int VIP_BUTTON_TAG = 2219;
const int DEAL_BUTTON_TAG = 2229;
const int GRAND_WHEEL_BUTTON_TAG = 2240;
const int GRAND_WHEEL_FILLER_TAG = 2340;
const int TOP_BAR_PIGGY_BUTTON_TAG = 2805;
const int BUY_PAGE_TAG = 2618;
const int TOP_BAR_POPUP_Z = 400;

// The bar along the top of the lobby and of every machine: coins, level and its progress,
// and the buttons of the store, the deal, the piggy bank and the settings; the lobby's has
// the VIP button, a machine's the way back and the grand wheel. Every popup it opens goes
// on its parent. Its clicks, deal countdown and grand wheel live in TopBarLayerClicks.cpp.
class TopBarLayer : public engine::Layer {
  public:
    static TopBarLayer* create(bool inLobby);

    using engine::Layer::init;
    bool init(bool inLobby);
    void createComponent(bool inLobby);
    void menuCloseCallback(engine::Ref* sender);
    // The argument is the scheduler's and is not used.
    void updateUserCurrentCoins(float dt);
    void removeUpdator();
    void setBuyCoinAndDealAnimaion(bool flag);
    // Lays out the buy and deal buttons for a deal hidden or shown.
    void correctBuyItemPositionAndFrames(bool dealHidden);
    void updateDeal(float dt);
    void scheduleDealTimer();
    bool isDealTimerRunning() const;
    void resetGrandWheel();
    void addSurpiseBonusCoinsLbl(uint64_t coins);
    void piggyPlaySequence(const std::string& name);
    // Plays the named sequence, looping, on the item's animation child; false without one.
    static bool playPiggySequence(engine::Node* item, const std::string& name);
    // The point, in world space, the lobby's flying coins land on.
    engine::Vec2 coinFlyTarget() const;
    // The store's page of the given id on the bar's parent.
    void setBuyPages(int page);
    // The mega lotto, opened over the lobby when the top bar sits on one.
    void openMegaLotto(engine::Node* parent);

    virtual int32_t getPrevLevelPercent() const { return _prevLevelPercent; }
    virtual void setPrevLevelPercent(int32_t value) { _prevLevelPercent = value; }
    virtual int64_t getPrevLevel() const { return _prevLevel; }
    virtual void setPrevLevel(int64_t value) { _prevLevel = value; }
    virtual float getPercentAddFector() const { return _percentAddFector; }
    virtual void setPercentAddFector(float value) { _percentAddFector = value; }

    bool isInLobby() const { return _inLobby; }

    // Not owned: all belong to the bar's node tree; the optional ones may be absent.
    engine::Size calculationSize;
    engine::Node* container = nullptr;
    engine::Node* background = nullptr;
    engine::Node* coinBox = nullptr;
    engine::Node* levelBox = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItem* leftButton = nullptr;  // VIP in the lobby, back in a machine
    engine::MenuItem* buyButton = nullptr;
    engine::MenuItem* dealButton = nullptr;
    engine::MenuItem* settingsButton = nullptr;
    engine::MenuItem* grandWheelButton = nullptr;
    engine::MenuItem* piggyButton = nullptr;
    engine::Label* dealLabel = nullptr;
    engine::ProgressTimer* levelProgress = nullptr;
    engine::Node* levelStar = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Node* coinIcon = nullptr;
    float coinIconScale = 1.0f;
    float rowHeight = 0;

  private:
    void placeGrandWheel(float& coinBoxX);
    void placeFinal();
    engine::Vec2 boost() const;
    void boostScale(engine::Node* node) const;
    void decorate(engine::Node* node, const char* file, int tag, int z, bool run);
    // Replaces the decoration under the tag with a running one of the file (none: removed).
    void redecorate(engine::Node* node, const char* file, int tag, int z);

    bool _inLobby = false;
    int32_t _prevLevelPercent = 0;
    int64_t _prevLevel = 0;
    float _percentAddFector = 0;
};
