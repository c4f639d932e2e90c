#pragma once

#include "machines/classic_hold/ClassicMachine.h"

// The frame of the classic machines that play free spins by themselves (2019, 2014): a free
// spin takes no bet, the reels flash or not as the member says, and auto-spin waits while the
// free spins run; the member's credit pass starts each free spin.
class FreeSpinMachine : public ClassicMachine {
  public:
    explicit FreeSpinMachine(const Profile& profile) : ClassicMachine(profile) {}

    void spin() override;
    void rollUpdator(float dt) override;

  protected:
    // Just before the reels start.
    virtual void beforeRolling() {}
    // True when the member's redraw rules leave these weights a stop on every reel.
    virtual bool weightsDrawable(const int32_t* /*weights*/) const { return true; }
    bool drawEndsWith(const int32_t* weights) const override { return weightsDrawable(weights); }
    // The spin button's look: the auto-spin images while free spins run, the spin images
    // after; its glow stays white.
    void showSpinButton(bool autoSpinImages);
    // Runs then after delay seconds on a holder node of the layer, removed first.
    void after(float delay, void (*then)(FreeSpinMachine&));
};
