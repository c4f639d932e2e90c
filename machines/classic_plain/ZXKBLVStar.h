#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2011: three symbol reels and a fourth multiplier reel whose six codes and weights
// the server may replace; the line pay times the multiplier. No anticipation, no flash.
class ZXKBLVStar : public PlainClassicMachine {
  public:
    static constexpr int kMultiplierReel = 3;

    static ZXKBLVStar* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKBLVStar(int code);

    void generateResult(int reelSet) override;
    void parsetMachineRelatedData(engine::ValueMap record) override;
    void changeTotalProbabilities() override;
    void setFalseWin() override;
    void setWinAnimation(int kind, int screenIndex) override;
    void lineCodes(int reelSet, int* codes) const override;

    int32_t multiplierCodes[6] = {};
    int32_t multiplierWeights[6] = {};
    StopTable multiplierTable;
};
