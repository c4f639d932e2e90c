#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2021: multiplier wilds 2122-2125 and a blank that voids the line; winners carry the
// mark 2408 and an ordinary win shows coloured particles.
class ZXKNeonSlot : public PlainClassicMachine {
  public:
    static ZXKNeonSlot* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKNeonSlot(int code);

    void setWinAnimation(int kind, int screenIndex) override;
};
