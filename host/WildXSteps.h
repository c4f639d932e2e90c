#pragma once

#include <string>

#include "host/RoundSteps.h"

namespace host {

// WildX (2009): the multiplier columns that rolled after a paying wild, in the order they
// landed, with what each landed on.
class WildXSteps : public RoundSteps {
  public:
    void watch(const GameScene& machine) override;
    std::string take(const GameScene& machine) override;

  private:
    int _lastColumn = -1;
    std::string _landed;
};

}  // namespace host
