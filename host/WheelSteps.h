#pragma once

#include <string>

#include "host/RoundSteps.h"

namespace host {

// Viruvav 3I (2006): the prize wheel a spin opened, with the segment it stopped on and its
// prize in bets.
class WheelSteps : public RoundSteps {
  public:
    void watch(const GameScene& machine) override;
    std::string take(const GameScene& machine) override;

  private:
    int _segment = -1;
    int _prize = 0;
};

}  // namespace host
