#pragma once

#include "machines/classic_hold/LightningRewindMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2002: the rewind machine with cherries and a doubling wild; its rewind is kept from
// a win that stayed over win control's limit.
class ZXKLightningRewind : public LightningRewindMachine {
  public:
    static ZXKLightningRewind* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKLightningRewind(int code);
};
