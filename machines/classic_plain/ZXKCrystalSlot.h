#pragma once

#include <cstdint>

#include "machines/classic_plain/PlainClassicMachine.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2020: reels 1 and 2 carry the symbols and the wild 2119, reel 3 is a multiplier reel
// with a strip and weight tables of its own that the server may replace. No near miss, no
// anticipation; the highlight is machine 2024's.
class ZXKCrystalSlot : public PlainClassicMachine {
  public:
    static constexpr int kThirdReel = 2;

    static ZXKCrystalSlot* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKCrystalSlot(int code);

    void generateResult(int reelSet) override;
    void parsetMachineRelatedData(engine::ValueMap record) override;
    void changeTotalProbabilities() override;
    void updateServerDataOnMachine() override;
    void setWinAnimation(int kind, int screenIndex) override;
    // The reel set, its third reel showing the third strip the pays read.
    void setSlotScrns(int reelSet) override;
    void lineCodes(int reelSet, int* codes) const override;

    int32_t thirdStrip[PlainFrameRules::kStops] = {};
    int32_t thirdWeights[PlainFrameRules::kLevels][kMaxStops] = {};
    StopTable thirdTables[PlainFrameRules::kLevels];
};
