/*
 * Turns raw random draws into lobby prizes by plain arithmetic, keeping no state between calls.
 * Both draws reduce r by a weight total and walk a table's running sum, but the hourly walk stops
 * once the sum passes the draw, the daily one once it reaches it. dailyWin ties the wheel's half
 * together: it picks the segment, adds the streak and VIP parts, and returns the advanced day
 * counts without storing them.
 */
#include "lobby/LobbyBonusRules.h"

#include <algorithm>

namespace LobbyBonusRules {

namespace {

// Rows 0 and 1 weigh nothing: the table is tuned that way.
const int kHourlyWeights[kHourlyRows] = {0, 0, 12, 12, 15, 12, 5, 2, 1, 1,
                                         1, 1, 1,  1,  1,  1,  1, 1, 1, 1};

struct Segment {
    int value;
    int buyerWeight;
    int otherWeight;
};

const Segment kSegments[kDailySegments] = {
    {1000, 100, 200}, {25000, 5, 5},   {2000, 100, 200}, {14000, 10, 10},
    {1000, 25, 200},  {15000, 10, 10}, {4000, 15, 15},   {12000, 10, 10},
    {1000, 50, 100},  {10000, 10, 10}, {6000, 15, 15},   {2000, 50, 50},
    {1000, 50, 200},  {5000, 15, 15},  {7000, 18, 18},   {3000, 20, 20},
};

}  // namespace

uint64_t hourlyAmount(int row) {
    return row >= 0 && row < kHourlyRows ? uint64_t(100 * (row + 1)) : 0;
}

int hourlyWeight(int row) {
    return row >= 0 && row < kHourlyRows ? kHourlyWeights[row] : 0;
}

uint64_t hourlyAmountFor(uint32_t r) {
    // The modulus has to equal the sum of kHourlyWeights. A draw of 23 gets past row 2 (running
    // 12) and stops at row 3 (running 24), which pays 400.
    uint32_t drawn = r % kHourlyWeightTotal;
    uint32_t running = 0;
    for (int row = 0; row < kHourlyRows; ++row) {
        running += uint32_t(kHourlyWeights[row]);
        if (running > drawn) return hourlyAmount(row);
    }
    return hourlyAmount(kHourlyRows - 1);
}

uint64_t forBuyer(uint64_t amount, bool buyer) {
    return buyer ? 2 * amount : amount;
}

std::vector<uint64_t> boxCountUp(uint64_t amount) {
    // For 100 the step is 11: the plate shows 11 to 99, then 100. An amount of 0 gives a single 0.
    uint64_t step = amount >= 9 ? amount / 9 : 1;
    std::vector<uint64_t> shown;
    for (uint64_t value = step; value < amount; value += step) shown.push_back(value);
    shown.push_back(amount);
    return shown;
}

int dailyValue(int index) {
    return index >= 0 && index < kDailySegments ? kSegments[index].value : 0;
}

int dailyWeight(int index, bool buyer) {
    if (index < 0 || index >= kDailySegments) return 0;
    return buyer ? kSegments[index].buyerWeight : kSegments[index].otherWeight;
}

int dailyWeightTotal(bool buyer) {
    int total = 0;
    for (int i = 0; i < kDailySegments; ++i) total += dailyWeight(i, buyer);
    return total;
}

// "Reaches", not "passes": segment 0 also takes r = 0, as the wheel always did.
int dailySegmentFor(uint32_t r, bool buyer) {
    // The total is 503 for buyers and 1078 for others, so the same r can land on different
    // segments.
    uint32_t drawn = r % uint32_t(dailyWeightTotal(buyer));
    uint32_t running = 0;
    for (int i = 0; i < kDailySegments; ++i) {
        running += uint32_t(dailyWeight(i, buyer));
        if (running >= drawn) return i;
    }
    return kDailySegments - 1;
}

int vipPercent(int64_t vipPoints) {
    if (vipPoints > 999999) return 150;
    if (vipPoints >= 500000) return 100;
    if (vipPoints >= 100000) return 75;
    if (vipPoints >= 15000) return 50;
    if (vipPoints >= 6000) return 30;
    if (vipPoints >= 2000) return 10;
    return 0;
}

DailyWin dailyWin(uint32_t r, const DailyState& state) {
    DailyWin win;
    win.index = dailySegmentFor(r, state.buyer);
    win.wheelValue = dailyValue(win.index);
    win.consecutiveDays = state.consecutiveDays + 1;
    win.dealNoDealDays = state.dealNoDealDays + 1;
    // Equality, not "at least": going from 2 days to 3 unlocks the game, going from 3 to 4 does
    // not.
    win.freeGameUnlocked = !state.freeGameActive && win.dealNoDealDays == kFreeGameDays;
    int64_t days = std::min<int64_t>(win.consecutiveDays, state.maxConsecutiveDays);
    win.daysBonus = int(std::max<int64_t>(days, 0) * state.dailyBonusCoins);
    // Dividing by 100.0 keeps the fraction; in integers 30 / 100 would be 0.
    win.vipBonus = int(vipPercent(state.vipPoints) / 100.0 * win.wheelValue);
    return win;
}

int64_t expectedDaysBonus(int consecutiveDays, int64_t maxDays, int64_t dailyBonusCoins) {
    return std::min<int64_t>(consecutiveDays + 1, maxDays) * dailyBonusCoins;
}

float dailyStopRotation(int index) {
    // Two full turns, then 22.5 degrees (360 / 16) a segment: index 15 gives 742.5, index 0 gives
    // 1080.
    return 720.0f + float(kDailySegments - index) * 22.5f;
}

}  // namespace LobbyBonusRules
