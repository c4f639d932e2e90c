#pragma once

#include "engine/Ref.h"

// The time-driven jackpot of a single machine.
class JackPot : public engine::Ref {
  public:
    JackPot() = default;
    // The jackpot of one machine, by index (code - 2001).
    explicit JackPot(int machineIndex) : machineIndex(machineIndex) {}

    // Recomputes the value for the time spent away.
    virtual void setInitialValueAfterForeGround() {}

    int machineIndex = 0;
};
