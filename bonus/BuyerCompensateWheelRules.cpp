/*
 * Turns raw draws into wheel segments and segments into payouts, and moves the jackpot counters
 * tick by tick. The functions keep no state: the tables are constant, and the caller holds each
 * Counter and supplies the draws. A pick runs from segmentFor through segmentAt, and resultOf then
 * prices it. A Counter comes from start, and climb and fall rely on the base and step set there.
 */
#include "bonus/BuyerCompensateWheelRules.h"

#include <algorithm>

#include "machines/classic_plain/StopTable.h"

// The value and weight tables are parallel, one index per segment. The weights sum to 820 free and
// 230 paid.
const int BuyerCompensateWheelRules::kValues[kSegments] = {
    3, 500, 2000, 10000, 5000, 500, 1000, 1, 5000, 10000, 2000, 2, 2500, 5000, 10000};
const int BuyerCompensateWheelRules::kFreeWeights[kSegments] = {1, 150, 80,  7, 40, 100, 200, 3,
                                                                8, 5,   120, 2, 90, 10,  4};
const int BuyerCompensateWheelRules::kPaidWeights[kSegments] = {5, 0,  0, 15, 6, 0, 0, 100,
                                                                7, 30, 0, 30, 0, 7, 30};
const uint64_t BuyerCompensateWheelRules::kFreeBases[kCounters + 1] = {0, 11000, 40000, 150000};
const uint64_t BuyerCompensateWheelRules::kPaidBases[kCounters + 1] = {0, 30000, 80000, 250000};

int BuyerCompensateWheelRules::weightSum(const int* weights) {
    int sum = 0;
    for (int i = 0; i < kSegments; ++i) sum += weights[i];
    return sum;
}

int BuyerCompensateWheelRules::segmentFor(const int* weights, uint32_t draw) {
    int sum = weightSum(weights);
    // The guard avoids a modulo by zero. With the paid weights, draw 251 gives r = 21, and the
    // running sums 5, 5, 5, 20, 26 pick segment 4.
    return sum > 0 ? segmentAt(weights, int64_t(draw % uint32_t(sum))) : 0;
}

int BuyerCompensateWheelRules::segmentAt(const int* weights, int64_t r) {
    return StopTable::walk(weights, kSegments, int32_t(r), StopTable::Pick::AtLeast);
}

int BuyerCompensateWheelRules::counterOf(int segment) {
    if (segment < 0 || segment >= kSegments) return 0;
    int value = kValues[segment];
    return value >= 1 && value <= kCounters ? value : 0;
}

int BuyerCompensateWheelRules::firstSegmentOfCounter(int counter) {
    for (int i = 0; i < kSegments; ++i)
        if (kValues[i] == counter) return i;
    return 0;
}

int BuyerCompensateWheelRules::firstPaidSegment(uint32_t draw) {
    static const int kCounterByDraw[3] = {1, 3, 2};
    return firstSegmentOfCounter(kCounterByDraw[draw % 3]);
}

int64_t BuyerCompensateWheelRules::startRange(uint64_t base) {
    return int64_t(float(double(base) * 0.1));
}

BuyerCompensateWheelRules::Counter BuyerCompensateWheelRules::start(uint64_t base, int64_t r) {
    Counter counter;
    counter.base = base;
    counter.value = base + uint64_t(std::max<int64_t>(r, 0));
    // The floor of 1 keeps the step from truncating to 0, which would stall the climb. Base 40000
    // with r = 0 gives 8000 / 2052, so step 3.
    float step = std::max(float(double(base) * 0.2 - double(r)) / kClimbTicks, 1.0f);
    counter.step = uint64_t(step);
    return counter;
}

float BuyerCompensateWheelRules::ceiling(uint64_t base) {
    // The product is taken in double and kept as a float, so a round ceiling stays round.
    return float(double(base) * 1.2);
}

bool BuyerCompensateWheelRules::climb(Counter& counter) {
    float top = ceiling(counter.base);
    uint64_t before = counter.value;
    if (top > float(counter.value)) {
        counter.value = uint64_t(float(counter.value) + float(counter.step));
    } else {
        // The last step may overshoot: base 40000 with step 3 goes 47998, 48001, then settles at
        // 48000 and reports no change.
        counter.value = uint64_t(top);
    }
    return counter.value != before;
}

bool BuyerCompensateWheelRules::fall(Counter& counter) {
    if (counter.value <= counter.base) return false;
    uint64_t drop = kFallSteps * counter.step;
    // The values are unsigned, so a drop larger than the value must end at 0 instead of wrapping.
    counter.value = counter.value > drop ? counter.value - drop : 0;
    return true;
}

BuyerCompensateWheelRules::Result BuyerCompensateWheelRules::resultOf(int segment,
                                                                      const uint64_t* counters,
                                                                      bool paid) {
    Result result;
    result.segment = segment;
    if (segment >= 0 && segment < kSegments) result.win = uint64_t(kValues[segment]);
    if (int counter = counterOf(segment)) {
        result.win = counters[counter];
        result.jackpot = true;
    }
    result.pay = paid ? result.win * kPaidMultiple : result.win;
    return result;
}

uint64_t BuyerCompensateWheelRules::countUpStep(uint64_t pay) {
    // A pay of 2500 gives 250, then 251; a pay below 10 gives 1, so the step is never 0.
    uint64_t step = pay / 10;
    return step % 2 == 0 ? step + 1 : step;
}
