#pragma once

#include <cstdint>
#include <vector>

#include "engine/Scheduler.h"
#include "machines/classic_hold/ClassicMachine.h"
#include "machines/classic_hold/ZXKWildXRules.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace engine {
class Scene;
}  // namespace engine

// Machine 2009: every reel that stops on the wild rolls a multiplier column after a paying
// spin, one column after the other from the left, each multiplying the win; three x25 pay
// the first pay value instead.
class ZXKWildX : public ClassicMachine {
  public:
    static ZXKWildX* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKWildX(int machineCode);

    void generateResult(int reelSet) override;
    void parsetMachineRelatedData(engine::ValueMap record) override;
    void changeTotalProbabilities() override;
    void calculatePayment(bool final) override;
    void setSlotScrns(int reelSet) override;
    void setWinAnimation(int kind, int screenIndex) override {
        GameScene::setWinAnimation(kind, screenIndex);
    }

    virtual std::vector<int> getpayoutVec() const { return payoutVec; }
    virtual void setpayoutVec(const std::vector<int>& list) { payoutVec = list; }
    virtual int getCurrentWildIndx() const { return currentWildIndx; }
    virtual void setCurrentWildIndx(int reel) { currentWildIndx = reel; }

    // Starts the next multiplier column to the right of the last one.
    void startWildRolling();
    void rollUpdatorWild(float dt) {
        if (slotScreens[0]) slotScreens[0]->updateSlotWild(dt);
    }

    // The reel grid rolls the column of the current reel.
    int rollingWildReel() const override { return getCurrentWildIndx(); }
    // The column lands on its drawn wild once it has moved on seven symbols past it.
    void advanceWildRoll(Reel& column, float dt) override;
    const int* multiplierColumnCodes() const override { return wildCodes; }

    std::vector<int> payoutVec = ZXKWildXRules::kPayouts;
    // The multiplier column, x25 first.
    int wildCodes[7] = {2131, 2130, 2129, 2127, 2125, 2123, 2122};
    int wildWeights[7] = {1, 5, 7, 10, 15, 25, 60};
    int32_t wildWeightTotal = 123;
    int wildChoice[3] = {-1, -1, -1};  // per reel the drawn entry of wildCodes, -1 none
    QMElemnt* wildElement[3] = {};     // per reel the symbol its column stops on
    int currentWildIndx = -1;
    float wildRollTime = 0;  // seconds since the column last moved on by one symbol
    int wildRollCount = 0;   // symbols the column has moved on

  protected:
    void resetForSpin() override;

  private:
    static constexpr int kWildGlowTag = 2411;

    void clearWildState();
    void landWild(int reel);
    // The end of a spin without a column to roll: the frame's credit.
    void creditLine();
};
