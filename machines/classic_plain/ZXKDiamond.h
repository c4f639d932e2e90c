#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2007, the plain frame as it stands: a doubling wild 2122, near misses on 2107 and
// 2103, the frame's flash and its own anticipation pairs.
class ZXKDiamond : public PlainClassicMachine {
  public:
    static ZXKDiamond* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKDiamond(int code);
};
