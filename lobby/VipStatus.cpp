/*
 * Turns a point count into the values of the VIP display: the count is clamped at 0, tierOf finds
 * the tier, and the remaining fields follow from that tier.
 */
#include "lobby/VipStatus.h"

#include "app/GameManager.h"

namespace {

// The lowest points of tiers 1-6.
const int64_t TIER_STARTS[VipStatus::kTopTier] = {2000, 6000, 15000, 100000, 500000, 1000000};
const char* const TIER_NAMES[VipStatus::kTopTier + 1] = {"Bronze",  "Silver", "Gold",   "Sapphire",
                                                         "Emerald", "Ruby",   "Diamond"};

}  // namespace

// Counts the starts reached, so the table must ascend: 5,999 gives 1, 6,000 gives 2.
int VipStatus::tierOf(int64_t points) {
    int tier = 0;
    while (tier < kTopTier && points >= TIER_STARTS[tier]) ++tier;
    return tier;
}

VipStatus VipStatus::of(int64_t points) {
    if (points < 0) points = 0;
    VipStatus status;
    status.tier = tierOf(points);
    // The count as the game writes every number, with a comma between groups of three.
    status.tierLine = std::string(TIER_NAMES[status.tier]) + " Member - " +
                      GameManager::getCurrencyFormatOfNumber(uint64_t(points)) + " Points ";
    // Handled apart, as the table has no start beyond the top tier.
    if (status.tier == kTopTier) {
        status.nextThreshold = 0;
        status.barPercent = 100;
        status.leftBadge = kTopTier - 1;
        status.rightBadge = kTopTier;
    } else {
        // Entry 0 starts tier 1, so 3,000 points read 6,000 and fill 50 percent.
        status.nextThreshold = TIER_STARTS[status.tier];
        status.barPercent = float(double(points) * 100 / double(status.nextThreshold));
        status.leftBadge = status.tier;
        status.rightBadge = status.tier + 1;
    }
    return status;
}
