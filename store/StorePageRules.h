#pragma once

#include <cstdint>
#include <string>

// The store screens' plain rules: the weekend sale countdown and the piggy bank's tier and
// count-up. No nodes, so tests and tools call them directly.
namespace storepages {

// The sale's time left, "HH:MM:SS", at local weekday (0 = Sunday), hour, minute and second.
// The weekend sale ends with Monday; Tuesday to Thursday always read 77 hours.
std::string weekendCountdownText(int weekday, int hour, int minute, int second);

// The product the piggy's break button buys for its tier text ("4.99" buys 103), or 0 when
// the tier's leading whole number names no product.
int piggyProductForTier(const std::string& tier);

// The piggy bank's coin count-up: a tenth of the total per tick (one more when that tenth is
// even), the total itself once reached.
class PiggyCountUp {
  public:
    // Saved coins as text; empty or unreadable text counts as 0.
    explicit PiggyCountUp(const std::string& coins);

    uint64_t total() const { return _total; }
    uint64_t step() const { return _step; }
    // The value on the label: the board starts on one step (so nothing saved shows 1 first),
    // the break's count-up on 0; a tick past the total shows the total.
    uint64_t shown() const { return _label; }
    bool finished() const { return _counted >= _total; }
    void restartFromZero() { _counted = _label = 0; }
    // One tick; true while the count goes on.
    bool tick();

  private:
    uint64_t _total = 0;
    uint64_t _step = 0;
    uint64_t _counted = 0;
    uint64_t _label = 0;
};

}  // namespace storepages
