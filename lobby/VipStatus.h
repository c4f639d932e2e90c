#pragma once

#include <cstdint>
#include <string>

// A player's VIP membership as the VIP popup shows it: the tier of the points, the tier line,
// the bar towards the next tier and the two badges. The bar measures the whole point count
// against the next tier's threshold, not the progress inside the tier.
struct VipStatus {
    static constexpr int kTopTier = 6;

    // The status of a point count; a negative count reads as 0.
    static VipStatus of(int64_t points);
    // The tier of the points, 0-6, as the purchase bonus counts it.
    static int tierOf(int64_t points);

    int tier = 0;
    std::string tierLine;       // "Bronze Member - 1,999 Points "
    int64_t nextThreshold = 0;  // 0 for the top tier
    float barPercent = 0;
    int leftBadge = 0;
    int rightBadge = 1;
};
