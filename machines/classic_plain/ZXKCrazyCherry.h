#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2008: a doubling wild 2122 and a cherry that pays alone, also beside blanks; its
// near misses always land a blank on the line.
class ZXKCrazyCherry : public PlainClassicMachine {
  public:
    static ZXKCrazyCherry* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKCrazyCherry(int code);
};
