#pragma once

#include "host/RoundSteps.h"

namespace host {

// The hold family (2017, 2018, 2022): which reels the spin left locked, whether it went on
// with a hold and whether it ended one.
class HoldSteps : public RoundSteps {
  public:
    std::string take(const GameScene& machine) override;

  private:
    unsigned _lockedBefore = 0;
};

}  // namespace host
