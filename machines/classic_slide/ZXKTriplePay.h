#pragma once

#include "machines/classic_slide/SlideMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2005: wilds of x2 and x5 that slide onto a blank beside them; a line that still
// shows a blank pays nothing.
class ZXKTriplePay : public SlideMachine {
  public:
    static ZXKTriplePay* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKTriplePay(int machineCode);

  protected:
    // Sliding down, the bottom sprite closes the gap to the line sprite it has on screen.
    float fallOf(int k, const std::vector<engine::Sprite*>& sprites) const override;
};
