#pragma once

#include "machines/classic_hold/HoldMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2022: the Fire machine's play with cobwebs over the locked reels and a zombie or a
// witch sounding for each wild of a winning line.
class ZXKHalloweenSlot : public HoldMachine {
  public:
    static ZXKHalloweenSlot* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKHalloweenSlot(int code);

    void setWinAnimation(int kind, int screenIndex) override;
    void setFlamesAnimation(int reel) override;

  protected:
    void wonWithLine(const int* codes) override;
};
