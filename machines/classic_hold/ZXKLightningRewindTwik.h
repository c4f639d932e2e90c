#pragma once

#include "machines/classic_hold/LightningRewindMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2016: the twin of 2002 with two mixed families, rewinds one in nine residues and
// green highlights.
class ZXKLightningRewindTwik : public LightningRewindMachine {
  public:
    static ZXKLightningRewindTwik* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKLightningRewindTwik(int code);
};
