#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_slide/ZXKFreeSpinsRules.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

// Machine 2012: nine lines on a three-by-three grid; three scatters start five free spins on
// the wild strip, where a wild turns its whole reel wild for that spin and the next (the
// mirage). Free-spin wins are credited at the end with the win of the spin that brought them.
class ZXKFreeSpins : public ClassicMachine {
  public:
    static constexpr int kBarTag = 2323;
    static constexpr int kCoverTag = 2311;

    static ZXKFreeSpins* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKFreeSpins(int machineCode);

    void generateResult(int reelSet) override;
    void changeTotalProbabilities() override;
    void calculatePayment(bool final) override;
    void checkExcitement() override { excitementChecked = true; }
    void checkFadeInOut(int) override { fadeInOutChked = true; }
    void setFalseWin() override {}
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void spin() override;
    void rollUpdator(float dt) override;
    void setWinAnimation(int kind, int screenIndex) override;
    void setpayLines() override;
    void setSlotScrns(int reelSet) override;
    void updateServerDataOnMachine() override;
    void checkValueClintAndServer(engine::ValueMap record) override;
    void parsetMachineRelatedData(engine::ValueMap record) override;
    bool isReelHeld(int reel) const override;

    void setResultPayLines();
    // The nine line groups of a grid of three reels of three sprites.
    void setResultPayLines2(const std::vector<std::vector<engine::Sprite*>>& grid);
    void checkForCombinations(const std::vector<std::vector<engine::Sprite*>>& grid);
    void startPayLineAnim();
    void payLineAnimCB(engine::Node* image);
    void animateAllpayLines();

    void setFreeSpinAnim();
    void startFreeSpin();
    void freeSpinCB(float) { startFreeSpin(); }
    void generateResultWild();
    void setWildMiraj(int reel, int row);
    void resetWildMiraj(int reel);
    void setDNodeOnWildMiraj(int line);
    void setFreeSpinsOver();
    void setFinalAnimation();

    // The pause before the next automatic spin: 2 s a winning line and 2 s, 1 s with none.
    static float pauseAfter(size_t winningLines) {
        return winningLines ? 2.0f * float(winningLines) + 2.0f : 1.0f;
    }

    int32_t wildStrip[36] = {};
    int32_t wildWeights[5][36] = {};
    int32_t wildTotal = 0;
    int32_t lastWildDraw[3] = {-1, -1, -1};
    int mirageCounter[3] = {};
    int mirageRow[3] = {};
    bool newWild = false;
    bool threeWild = false;
    bool paid = false;
    // The win of the spin that brought the scatters, once the free spins have stored it.
    bool triggerStored = false;
    uint64_t triggerWin = 0;
    uint64_t freeSpinTotal = 0;
    std::vector<int> winningLines;
    std::vector<std::vector<engine::Sprite*>> winningSprites;
    size_t shownLine = 0;
    std::vector<engine::Sprite*> scatters;
    engine::Sprite* payLineImages[9] = {};

  private:
    void growMirages();
    void clearPayLines();
    void after(float delay, void (ZXKFreeSpins::*then)());
    void setBarLabels();
    void showLine(size_t index);
    void stopLine(size_t index);
    engine::Sprite* mirage(int reel) const;
    float mirageShift[3] = {};
};
