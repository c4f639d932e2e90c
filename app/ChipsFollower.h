#pragma once

#include <cstdint>

#include "app/ChipsAccount.h"

// Keeps a screen's figure of the chips equal to the account's total while the screen lives:
// the screen shows the figure, the account alone changes it.
class ChipsFollower {
  public:
    explicit ChipsFollower(uint64_t& figure);

  private:
    ChipsAccount::Subscription _subscription;
};
