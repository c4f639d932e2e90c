#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// Times summed frame by frame (start + step + step ...) without rounding: then the k-th sum is
// start + k * step, made at once, to the bit. Frame lengths and their starts are floats or short
// products of them, so their low bits lie close together and most sums stay exact.
namespace exact_sums {

// Read from the bits, without the library's calls: these run every few frames.
inline uint64_t bitsOf(double x) {
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

constexpr uint64_t kFraction = (uint64_t(1) << 52) - 1;

// The power of two of the lowest bit set in a finite x other than 0.
inline int lowestBit(double x) {
    const uint64_t bits = bitsOf(x);
    const int field = int(bits >> 52 & 0x7ff);
    if (field == 0) return -1074 + __builtin_ctzll(bits & kFraction);
    return field - 1075 + __builtin_ctzll((bits & kFraction) | (uint64_t(1) << 52));
}

// The power of two of the highest bit of a finite x above 0 (below it for one under the least
// normal, which is all the bound below needs).
inline int highestBit(double x) {
    return int(bitsOf(x) >> 52 & 0x7ff) - 1023;
}

// Whether the sums of start and up to `most` steps are all exact: multiples of the lowest bit of
// the two, they stay below the 53 bits a double holds.
inline bool exact(double start, double step, uint64_t most) {
    if (!std::isfinite(start) || !std::isfinite(step) || step == 0) return false;
    const int lowest = start == 0 ? lowestBit(step) : std::min(lowestBit(start), lowestBit(step));
    const double largest = std::fabs(start) + double(most) * std::fabs(step);
    return std::isfinite(largest) && highestBit(largest) < lowest + 52;
}

inline double sum(double start, double step, uint64_t count) {
    return start + double(count) * step;
}

// start with `count` steps added one by one (count > 0), at once where every sum is exact; a
// step of 0 leaves it as it is.
inline double stepped(double start, double step, uint64_t count) {
    if (exact(start, step, count)) return sum(start, step, count);
    if (step != 0)
        for (uint64_t n = 0; n < count; ++n) start += step;
    return start;
}

inline bool sameBits(double a, double b) {
    return bitsOf(a) == bitsOf(b);
}

inline uint32_t bitsOf(float x) {
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline bool sameBits(float a, float b) {
    return bitsOf(a) == bitsOf(b);
}

// The first k from 1 to `most` whose sum passes a test that, once passed, stays passed; most + 1
// when none does. Looked for from a guess near it.
template <class Test>
uint64_t firstPassing(uint64_t most, double guess, Test passes) {
    uint64_t first = !(guess >= 1) ? 1 : guess > double(most) ? most + 1 : uint64_t(guess);
    while (first > 1 && passes(first - 1)) --first;
    while (first <= most && !passes(first)) ++first;
    return first;
}

}  // namespace exact_sums
}  // namespace engine
