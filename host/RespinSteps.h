#pragma once

#include <string>

#include "host/RoundSteps.h"

namespace host {

// Respin (2010): the free respin of the side reels after a respin wild.
class RespinSteps : public RoundSteps {
  public:
    void watch(const GameScene& machine) override;
    std::string take(const GameScene& machine) override;

  private:
    bool _respun = false;
};

}  // namespace host
