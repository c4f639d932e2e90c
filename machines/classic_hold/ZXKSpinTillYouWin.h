#pragma once

#include "machines/classic_hold/SpinTillYouWinMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2013: the series machine with x2 and x3 wilds and the scripted first win.
class ZXKSpinTillYouWin : public SpinTillYouWinMachine {
  public:
    static ZXKSpinTillYouWin* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKSpinTillYouWin(int code);
};
