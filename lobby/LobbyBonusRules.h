#pragma once

#include <cstdint>
#include <vector>

// The hourly gift's and the daily wheel's draws and sums, without a scene: the lobby pages,
// the tests and the tools call them alike.
namespace LobbyBonusRules {

// ----- Hourly gift -----
constexpr int kHourlyRows = 20;
constexpr int kHourlyWeightTotal = 70;
constexpr int64_t kHourlySeconds = 3600;
uint64_t hourlyAmount(int row);
int hourlyWeight(int row);
// The row whose running weight is greater than r (0 to 69); rows of weight 0 never come out.
uint64_t hourlyAmountFor(uint32_t r);
// Buyers get twice either amount.
uint64_t forBuyer(uint64_t amount, bool buyer);
// What the prize plate shows tick by tick: step, 2 step, ... below the amount, then the
// amount itself. The step is amount / 9, at least 1.
std::vector<uint64_t> boxCountUp(uint64_t amount);

// ----- Daily wheel -----
constexpr int kDailySegments = 16;
constexpr int64_t kDailySeconds = 86400;
constexpr int kFreeGameDays = 3;
int dailyValue(int index);
int dailyWeight(int index, bool buyer);
int dailyWeightTotal(bool buyer);
// The first segment whose running weight reaches r (r from 0 to the total less 1).
int dailySegmentFor(uint32_t r, bool buyer);
// The VIP part in percent of the segment value, by VIP points.
int vipPercent(int64_t vipPoints);

struct DailyWin {
    int index = 0;
    int wheelValue = 0;
    int daysBonus = 0;
    int vipBonus = 0;
    int consecutiveDays = 0;
    int dealNoDealDays = 0;
    // The free deal-or-no-deal game unlocks with this spin: the server is told.
    bool freeGameUnlocked = false;
    int total() const { return wheelValue + daysBonus + vipBonus; }
};

struct DailyState {
    bool buyer = false;
    int64_t vipPoints = 0;
    int consecutiveDays = 0;
    int dealNoDealDays = 0;
    bool freeGameActive = false;
    int64_t dailyBonusCoins = 0;
    int64_t maxConsecutiveDays = 0;
};

// One daily spin for the raw draw r (any 31-bit value; taken mod the column's total).
DailyWin dailyWin(uint32_t r, const DailyState& state);
// The days part the strip shows before the spin.
int64_t expectedDaysBonus(int consecutiveDays, int64_t maxDays, int64_t dailyBonusCoins);
// The wheel's turn that puts the segment under the stopper.
float dailyStopRotation(int index);

}  // namespace LobbyBonusRules
