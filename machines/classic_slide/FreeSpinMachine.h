#pragma once

#include "machines/classic_hold/ClassicMachine.h"

// The frame of the classic machines that play free spins by themselves (2019, 2014): a free
// spin takes no bet and auto-spin waits while the free spins run; the member's credit pass
// starts each free spin.
class FreeSpinMachine : public ClassicMachine {
  public:
    explicit FreeSpinMachine(const Profile& profile) : ClassicMachine(profile) {}

  protected:
    bool takesBet() const override { return !freeSpinMode; }
    bool schedulesAutoSpin() const override { return !freeSpinMode; }
    // The spin button's look: the auto-spin images while free spins run, the spin images
    // after; its glow stays white.
    void showSpinButton(bool autoSpinImages);
    // Runs then after delay seconds on a holder node of the layer, removed first.
    void after(float delay, void (*then)(FreeSpinMachine&));
};
