#pragma once

#include <cstdint>

#include "engine/Layer.h"

// The bar over the lobby and the machines: coins, level, store and deal buttons.
class TopBarLayer : public engine::Layer {
  public:
    static TopBarLayer* create(bool inLobby);

    // A green "+coins" label rising from the coin counter.
    void addSurpiseBonusCoinsLbl(uint64_t coins);
    // Starts the one-second deal countdown unless it runs.
    void scheduleDealTimer();
    void updateUserCurrentCoins(float);
};
