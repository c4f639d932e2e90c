#pragma once

#include <string>

#include "host/RoundSteps.h"

namespace host {

// The slide machines (2004, 2005, 2023): the reels that slid after the stop and which way,
// named as pulls on the magnet machine.
class SlideSteps : public RoundSteps {
  public:
    std::string take(const GameScene& machine) override;
};

}  // namespace host
