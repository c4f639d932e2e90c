#pragma once

#include "machines/classic_slide/SlideMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2004: two multiplier wilds and families that pay together; after the stop a blank
// on the line gives way to a slider just below or above it.
class ZXKDiamondsForever : public SlideMachine {
  public:
    static ZXKDiamondsForever* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKDiamondsForever(int machineCode);
};
