#pragma once

#include "engine/Ref.h"

// The per-bet jackpot of a single machine, and the manager of those jackpots.
class ZXJackPot : public engine::Ref {
  public:
    static ZXJackPot* getInstance() {
        if (!instance()) instance() = new ZXJackPot();
        return instance();
    }
    // The jackpot of one machine (by index, code - 2001) at one bet.
    static ZXJackPot* getInstance(int machineIndex, int bet) {
        ZXJackPot* jackpot = getInstance();
        jackpot->initVariables(machineIndex, bet);
        return jackpot;
    }
    // Points the jackpot at a machine and bet.
    void initVariables(int machineIndex, int bet) {
        machineCode = machineIndex;
        currentBet = bet;
    }
    static void destroyInstance() {
        if (instance()) instance()->release();
        instance() = nullptr;
    }

    // Recomputes the value for the time spent away.
    virtual void setInitialValueAfterForeGround() {}

    int machineCode = 0;
    int currentBet = 0;

  private:
    static ZXJackPot*& instance() {
        static ZXJackPot* held = nullptr;
        return held;
    }
};
