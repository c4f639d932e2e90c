#pragma once

#include "engine/Ref.h"

// The time-driven jackpot of a single machine.
class JackPot : public engine::Ref {
  public:
    // Recomputes the value for the time spent away.
    virtual void setInitialValueAfterForeGround() {}
};
