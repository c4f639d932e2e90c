#pragma once

#include <cstdint>

namespace topbar {

// The coin-store page the buy button opens, by the server's buy-page strategy.
int storePage(int64_t buyPage, bool buyer);
// The grand-wheel filler's percentage, in floating point; 0 without a target.
float fillerPercent(int count, int target);
// The spins the grand wheel asks for after a reset by the server's target: 0 drops the
// wheel, anything short of 1000 asks for 1000.
int resetTarget(int serverTarget);

}  // namespace topbar
