#pragma once

#include <cstdint>

// The buyers' wheel below its screen: the segment tables, the weighted pick, the first paid
// spin's jackpot, the jackpot counters' start, climb and fall, and what a result pays. The
// wheel, its tests and the return tool call it alike; nothing here touches a node.
struct BuyerCompensateWheelRules {
    static constexpr int kSegments = 15;
    static constexpr int kCounters = 3;
    // A paid spin pays this many times the segment's value.
    static constexpr uint64_t kPaidMultiple = 5;
    // The counters climb from their start to their ceiling in about this many ticks.
    static constexpr float kClimbTicks = 2052.0f;
    // A falling counter drops this many steps a frame.
    static constexpr uint64_t kFallSteps = 6;

    // Values 1, 2 and 3 stand for counter1, counter2 and counter3.
    static const int kValues[kSegments];
    static const int kFreeWeights[kSegments];
    static const int kPaidWeights[kSegments];
    // Index 0 holds 0, as the counters are numbered from 1.
    static const uint64_t kFreeBases[kCounters + 1];
    static const uint64_t kPaidBases[kCounters + 1];

    static const int* weights(bool paid) { return paid ? kPaidWeights : kFreeWeights; }
    static const uint64_t* bases(bool paid) { return paid ? kPaidBases : kFreeBases; }
    static int weightSum(const int* weights);

    // The segment of a raw draw: draw mod the weight sum is r, and the segment is the first
    // whose running weight sum is at least r. Segment 0 so takes one value more than its
    // weight and the last segment one fewer.
    static int segmentFor(const int* weights, uint32_t draw);
    static int segmentAt(const int* weights, int64_t r);
    // The counter a segment names (1-3), or 0 for a plain value.
    static int counterOf(int segment);
    // The first paid spin of a device lands on a jackpot, chosen by a second draw mod 3:
    // counter1, counter3 or counter2, each at its first segment.
    static int firstPaidSegment(uint32_t draw);
    static int firstSegmentOfCounter(int counter);

    // One jackpot counter over its base.
    struct Counter {
        uint64_t base = 0;
        uint64_t value = 0;
        uint64_t step = 1;
    };
    // The start: r is a draw in [0, the whole part of base x 0.1], through the shared engine
    // as uniformInt; value = base + r and step = the whole part of max((base x 0.2 - r) /
    // 2052, 1), in float.
    static int64_t startRange(uint64_t base);
    static Counter start(uint64_t base, int64_t r);
    // The ceiling, base x 1.2 in float.
    static float ceiling(uint64_t base);
    // One climb tick: the step while the ceiling is above the counter, else the ceiling's
    // whole part. True when the counter changed.
    static bool climb(Counter& counter);
    // One fall frame: six steps down while above the base. True while it was above.
    static bool fall(Counter& counter);

    // What a result pays: the segment's value, or the named counter's current value (index
    // 1-3 of counters), and the paid spin's five times that.
    struct Result {
        int segment = 0;
        uint64_t win = 0;
        bool jackpot = false;
        uint64_t pay = 0;
    };
    static Result resultOf(int segment, const uint64_t* counters, bool paid);

    // The balance count-up of a collection: a tenth of the pay, one more when that is even.
    static uint64_t countUpStep(uint64_t pay);
};
