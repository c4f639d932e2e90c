#pragma once

#include <string>

#include "machines/classic_slide/FreeSpinMachine.h"
#include "machines/classic_slide/ZXKBonusMachineRules.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2019: two 2121 on the line bring six free spins, the later ones paid x2 and x3;
// the wilds 2123 and 2125 multiply the line by 3 and 5.
class ZXKBonusMachine : public FreeSpinMachine {
  public:
    static constexpr int kBadgeTag = 2317;
    static constexpr int kTitleTag = 121;
    static constexpr int kBarTag = 122;
    static constexpr int kFirstLightTag = 2331;

    static ZXKBonusMachine* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKBonusMachine(int machineCode);

    void generateResult(int reelSet) override;
    void calculatePayment(bool final) override;
    void setWinAnimation(int kind, int screenIndex) override;

    void setFreeSpinsAnimation();
    void setMultiplierAnimation(int spinsLeft);
    void startLightAnimation();

  protected:
    // The reel lights flash just before the reels start.
    void resetForSpin() override { startLightAnimation(); }
    // Server weights that leave a reel only 2121 to land on are refused.
    bool drawEndsWith(const int32_t* weights) const override {
        return ZXKBonusMachineRules::drawEnds(weights, strip);
    }

  private:
    void nextFreeSpin();
    void endFreeSpins();
    void showBar(float delay);
    std::string folderImage(const char* name) const;
};
