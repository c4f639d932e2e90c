#pragma once

#include <cstdint>
#include <vector>

#include "engine/Scheduler.h"
#include "slot/GameScene.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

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

    // The reel grid rolls the column of the current reel.
    int rollingWildReel() const override { return getCurrentWildIndx(); }

    // The column lands on its drawn wild once it has moved on seven symbols past it.
    void advanceWildRoll(Reel& column, float dt) override {
        wildRollTime += dt;
        float speed = machineCode == 2012 ? 4000.0f : 1000.0f;
        if (!column.moveAndRecycle(wildRollTime * speed, 1)) return;
        wildRollTime = 0;
        ++wildRollCount;

        int reel = getCurrentWildIndx();
        if (reel < 0 || reel > 2 || wildChoice[reel] < 0) return;
        if (wildRollCount != wildChoice[reel] + 7) return;
        landWild(reel);
    }

    std::vector<int> payoutVec{5000, 30, 10, 2, 7, 5, 3, 1};
    // The multiplier column, x25 first.
    int wildCodes[7] = {2131, 2130, 2129, 2127, 2125, 2123, 2122};
    int wildChoice[3] = {-1, -1, -1};  // per reel the drawn entry of wildCodes, -1 none
    QMElemnt* wildElement[3] = {};     // per reel the symbol its column stops on
    int currentWildIndx = -1;
    float wildRollTime = 0;  // seconds since the column last moved on by one symbol
    int wildRollCount = 0;   // symbols the column has moved on

  private:
    static constexpr int kWildGlowTag = 2411;

    static int wildMultiplier(int code) {
        switch (code) {
            case 2122:
                return 2;
            case 2123:
                return 3;
            case 2125:
                return 5;
            case 2127:
                return 10;
            case 2129:
                return 15;
            case 2130:
                return 20;
            case 2131:
                return 25;
            default:
                return 1;
        }
    }

    void landWild(int reel) {
        removeChildByTag(kWildGlowTag);
        if (QMElemnt* wild = wildElement[reel]) {
            wild->setACode(2406);
            wild->animateNow();
        }
        int landed = wildCodes[wildChoice[reel]];
        uint64_t win = static_cast<uint64_t>(wildMultiplier(landed)) * getCurrentWin();
        // Three x25 wilds need a drawn wild on every reel; a reel without one (-1) never counts.
        bool threeTop = true;
        for (int choice : wildChoice) {
            threeTop = threeTop && choice >= 0 && wildCodes[choice] == 2131;
        }
        std::vector<int> pays = getpayoutVec();
        if (threeTop && !pays.empty() && pays[0] > 0 && getCurrentBet() > 0) {
            win = static_cast<uint64_t>(pays[0]) * static_cast<uint64_t>(getCurrentBet());
        }
        setCurrentWin(win);
        unschedule(schedule_selector(ZXKWildX::rollUpdatorWild));
        startWildRolling();
        if (isScheduled(schedule_selector(ZXKWildX::rollUpdatorWild))) return;

        setAddWin(win / 10);
        setCurrentWinAnimation(0);
        setIsRolling(false);
        wildRollActive = false;
        checkAndSetAPopUp();
        if (getIsAutoSpinning()) {
            scheduleOnce(schedule_selector(GameScene::autoSpinCB), win != 0 ? 1.5f : 1.0f);
        }
    }
};
