#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "engine/Value.h"

namespace engine {
class Scene;
}

class CustomButton;
class TopBarLayer;

// Where a lobby coin flight starts: 1 free coins, 2 mega bonus, 3 piggy bank, else the default.
using buttonClick = int;

// The lobby scene: the machine list, the bonuses and the coin counter.
class Lobby : public engine::Layer {
  public:
    // A scene holding a new lobby layer tagged 1101; the argument is the machine left, or -1.
    static engine::Scene* createScene(int machineIndex);
    static Lobby* create();

    // Empties the sprite-frame cache so that frames load again on demand.
    void addPlists(engine::Node* node, const engine::Value& value);
    void coinsAnimation(buttonClick click, uint64_t coins, bool showHourlyAd);
    // The coin count-up tick, every 0.08 s.
    void updateWinCoin(float);
    void setScoreLabel();

    std::vector<CustomButton*> machineButtons;
    uint64_t shownCoins = 0;
    uint64_t targetCoins = 0;
    uint64_t countUpStep = 0;
    TopBarLayer* topBar = nullptr;
};
