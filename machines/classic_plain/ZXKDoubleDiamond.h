#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2025: a tripling wild 2123 and a cherry that pays alone; no near miss and no
// anticipation, and the false-win step stands aside while the server's diagnostics are on.
class ZXKDoubleDiamond : public PlainClassicMachine {
  public:
    static ZXKDoubleDiamond* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKDoubleDiamond(int code);

    void generateResult(int reelSet) override;
};
