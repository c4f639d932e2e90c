#pragma once

#include <vector>

#include "slot/GameScene.h"
#include "slot/SlotScreen.h"

class QMElemnt;

// Machine 2009: every reel that stops on the wild rolls a multiplier column after the spin.
// Only the rolling-wild state that the reel grid drives is here so far.
class ZXKWildX : public GameScene {
  public:
    explicit ZXKWildX(int machineCode) : GameScene(machineCode) {}

    virtual std::vector<int> getpayoutVec() const { return payoutVec; }
    virtual void setpayoutVec(const std::vector<int>& list) { payoutVec = list; }
    virtual int getCurrentWildIndx() const { return currentWildIndx; }
    virtual void setCurrentWildIndx(int reel) { currentWildIndx = reel; }

    // Starts the next multiplier column; none is started yet.
    void startWildRolling() {}
    void rollUpdatorWild(float dt) {
        if (slotScreens[0]) slotScreens[0]->updateSlotWild(dt);
    }

    std::vector<int> payoutVec{5000, 30, 10, 2, 7, 5, 3, 1};
    // The multiplier column, x25 first.
    int wildCodes[7] = {2131, 2130, 2129, 2127, 2125, 2123, 2122};
    int wildChoice[3] = {-1, -1, -1};  // per reel the drawn entry of wildCodes, -1 none
    QMElemnt* wildElement[3] = {};     // per reel the symbol its column stops on
    int currentWildIndx = -1;
    float wildRollTime = 0;  // seconds since the column last moved on by one symbol
    int wildRollCount = 0;   // symbols the column has moved on
};
