#pragma once

#include <string>

#include "host/RoundSteps.h"

namespace host {

// The rewind machines (2002, 2016): the replays of a series, each paying the spin's win again.
class RewindSteps : public RoundSteps {
  public:
    void watch(const GameScene& machine) override;
    std::string take(const GameScene& machine) override;

  private:
    int _replays = 0;
    int _series = 0;
    bool _wasRolling = false;
};

}  // namespace host
