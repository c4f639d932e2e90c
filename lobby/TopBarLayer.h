#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Label;
class MenuItem;
class Node;
class ProgressTimer;
}  // namespace engine

const int TOP_BAR_TAG = 2372;
const int LOBBY_BUTTON_TAG = 2204;
const int GRAND_WHEEL_BUTTON_TAG = 2240;
const int TOP_BAR_PIGGY_BUTTON_TAG = 2805;

// The bar along the top of the lobby and of every machine: coins, level and its progress,
// and the buttons of the store, the deal, the piggy bank and the settings.
class TopBarLayer : public engine::Layer {
  public:
    static TopBarLayer* create(bool inLobby);

    bool init(bool inLobby);
    // The argument is the scheduler's and is not used.
    void updateUserCurrentCoins(float dt);
    void removeUpdator();
    void resetGrandWheel();
    void addSurpiseBonusCoinsLbl(uint64_t coins);
    void scheduleDealTimer();
    void piggyPlaySequence(const std::string& name);
    // The point, in world space, the lobby's flying coins land on: the coin icon.
    engine::Vec2 coinFlyTarget() const;
    // The store's buy click for the given page.
    void setBuyPages(int page);
    // Plays the named sequence, looping, on the item's animation child; false without one.
    static bool playPiggySequence(engine::Node* item, const std::string& name);

    virtual int32_t getPrevLevelPercent() const { return _prevLevelPercent; }
    virtual void setPrevLevelPercent(int32_t value) { _prevLevelPercent = value; }
    virtual int64_t getPrevLevel() const { return _prevLevel; }
    virtual void setPrevLevel(int64_t value) { _prevLevel = value; }
    virtual float getPercentAddFector() const { return _percentAddFector; }
    virtual void setPercentAddFector(float value) { _percentAddFector = value; }

    bool isInLobby() const { return _inLobby; }

    // Not owned: all belong to the bar's node tree; the optional ones may be absent.
    engine::Node* grandWheelButton = nullptr;
    engine::MenuItem* piggyButton = nullptr;
    engine::ProgressTimer* levelProgress = nullptr;
    engine::Node* levelStar = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Node* coinIcon = nullptr;
    float coinIconScale = 1.0f;

  private:
    bool _inLobby = false;
    int32_t _prevLevelPercent = 0;
    int64_t _prevLevel = 0;
    float _percentAddFector = 0;
};
