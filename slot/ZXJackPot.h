#pragma once

#include "engine/Ref.h"

// The per-bet jackpot of a single machine, and the manager of those jackpots.
class ZXJackPot : public engine::Ref {
  public:
    static ZXJackPot* getInstance() {
        if (!instance()) instance() = new ZXJackPot();
        return instance();
    }
    static void destroyInstance() {
        if (instance()) instance()->release();
        instance() = nullptr;
    }

    // Recomputes the value for the time spent away.
    virtual void setInitialValueAfterForeGround() {}

  private:
    static ZXJackPot*& instance() {
        static ZXJackPot* held = nullptr;
        return held;
    }
};
