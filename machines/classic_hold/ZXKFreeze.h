#pragma once

#include "machines/classic_hold/HoldMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2018: the freeze wild 2121 freezes its reel under ice; a light flashes over the
// middle reel on every spin.
class ZXKFreeze : public HoldMachine {
  public:
    static constexpr int kLightTag = 2331;

    static ZXKFreeze* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKFreeze(int code);

    void setWinAnimation(int kind, int screenIndex) override;
    void setFlamesAnimation(int reel) override { setFreezeAnimation(reel); }
    virtual void setFreezeAnimation(int reel);
    virtual void startLightAnimation();

  protected:
    void resetForSpin() override;
};
