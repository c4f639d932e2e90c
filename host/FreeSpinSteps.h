#pragma once

#include <cstdint>
#include <string>

#include "host/RoundSteps.h"

namespace host {

// The free-spin machines (2019, 2014, 2012): a spin that brings free spins runs on to the last of
// them; its line names how many were played and what they won.
class FreeSpinSteps : public RoundSteps {
  public:
    void watch(const GameScene& machine) override;
    bool roundRunning(const GameScene& machine) const override;
    std::string take(const GameScene& machine) override;

  private:
    bool _wasRolling = false;
    bool _inFreeSpin = false;
    int _freeSpins = 0;
    uint64_t _won = 0;
};

}  // namespace host
