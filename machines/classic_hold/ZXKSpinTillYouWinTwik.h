#pragma once

#include "machines/classic_hold/SpinTillYouWinMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2015: the twin of 2013 with cherries that pay beside a blank and no scripted win.
class ZXKSpinTillYouWinTwik : public SpinTillYouWinMachine {
  public:
    static ZXKSpinTillYouWinTwik* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKSpinTillYouWinTwik(int code);
};
