#pragma once

#include <string>

#include "host/RoundSteps.h"

namespace host {

// The series machines (2013, 2015): the free respins on the held middle reel until one won.
class SeriesSteps : public RoundSteps {
  public:
    std::string take(const GameScene& machine) override;
};

}  // namespace host
