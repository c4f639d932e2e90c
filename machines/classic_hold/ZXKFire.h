#pragma once

#include "machines/classic_hold/HoldMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2017: the fire wilds 2122 (x2) and 2125 (x5) lock their reels, with flames over
// them, and new players get a scripted first win with a fire.
class ZXKFire : public HoldMachine {
  public:
    static ZXKFire* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKFire(int code);

    void setWinAnimation(int kind, int screenIndex) override;
    void setSlotScrns(int reelSet) override;
    void setFlamesAnimation(int reel) override;

  protected:
    const ScriptedWin* scriptedWin() const override;
};
