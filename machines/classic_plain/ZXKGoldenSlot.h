#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2024: a wild 2121 that stands in without multiplying; star particles along the
// reels for an ordinary win and a colour-cycling glow from ten times the bet.
class ZXKGoldenSlot : public PlainClassicMachine {
  public:
    static ZXKGoldenSlot* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKGoldenSlot(int code);

    void setWinAnimation(int kind, int screenIndex) override;
};
