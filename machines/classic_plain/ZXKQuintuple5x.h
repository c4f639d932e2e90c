#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2001: four multiplier wilds that multiply together, and a scripted winning line
// for a new player that the base scene arms before the spin.
class ZXKQuintuple5x : public PlainClassicMachine {
  public:
    static ZXKQuintuple5x* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKQuintuple5x(int code);

    void generateResult(int reelSet) override;
};
