#pragma once

#include <vector>

#include "machines/classic_slide/FreeSpinMachine.h"
#include "machines/classic_slide/ZXKFreeSpinnerRules.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Machine 2014: free-spin symbols on the line award free spins, played one after the other
// once the symbols have flipped; each free spin's symbols add to the count.
class ZXKFreeSpinner : public FreeSpinMachine {
  public:
    static ZXKFreeSpinner* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKFreeSpinner(int machineCode);

    void generateResult(int reelSet) override;
    void calculatePayment(bool final) override;
    void setWinAnimation(int kind, int screenIndex) override;

    // The line sprites of the last credit pass that showed a free-spin symbol.
    std::vector<engine::Sprite*> spinningSymbols;

  private:
    void startFreeSpin();
    void flipSymbols(float seconds);
};
