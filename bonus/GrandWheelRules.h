#pragma once

#include <cstdint>

// The grand wheel below its screen: the tier earned by the counted bets, the prize and weight
// tables of the in-machine and paid wheels, the weighted pick, the count-up's step and the
// bet total's arithmetic. The wheel, its tests and the return tool call it alike.
struct GrandWheelRules {
    static constexpr int kSegments = 15;
    static constexpr int kTiers = 6;
    // Kinds, also the layer's node tag.
    static constexpr int kInMachine = 501;
    static constexpr int kPaid = 502;
    // Degrees per segment; segment i sits i segments clockwise of the pointer at rotation 0.
    static constexpr float kSegmentDegrees = 24.0f;
    // The total's ceiling: it stays a signed 32-bit value in the record.
    static constexpr int64_t kMaxBetTotal = 2147483647;

    static const int kTierCoins[kTiers][kSegments];
    static const int kTierWeights[kTiers][kSegments];
    static const int kPaidCoins[kSegments];
    static const int kPaidWeights[kSegments];

    static const int* weights(int tier);
    static const int* coins(int tier);
    static int weightSum(const int* weights);

    // The segment of a raw draw in [0, 2^31): r = draw mod the weight sum, and the segment is
    // the first whose running sum is at least r. Segment 0 so wins one value more than its
    // weight and the last one fewer (none with a weight of 1).
    static int segmentFor(const int* weights, uint32_t draw);
    static int segmentAt(const int* weights, int64_t r);

    // The tier of a bet total strictly above a threshold times ratio times factor (10,000,000,
    // 5,000,000, 2,000,000, 500,000 and 200,000): 5 down to 0.
    static int tierFor(double betTotal, double ratio, double factor);
    // The layer's tier: the scale is the machine's factor (target / 1000).
    static int wheelTier(int64_t betTotal, float factor);
    // The status popup's tier: the scale also takes count / target, in float; a target of 0
    // gives tier 0.
    static int statusTier(int64_t betTotal, int count, int target, float factor);

    // The total after one more counted bet, held at the ceiling rather than wrapping.
    static int64_t addBet(int64_t total, int64_t bet);
    // The progress indicator's percent, in float; 0 with no target.
    static float percent(int count, int target);

    // The count-up adds this much every 0.08 s: a 151st of a paid win, a 61st of another.
    static int countUpStep(int kind, int win);
    // The wheel's turn to a segment after its full turns: past it by 10 degrees, then back.
    static float landingTurn(int segment);
};
