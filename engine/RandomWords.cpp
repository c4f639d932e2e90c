#include "engine/RandomWords.h"

namespace engine {

namespace {
constexpr int kShift = 397;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7fffffffu;
constexpr uint32_t kTwist = 0x9908b0dfu;

inline uint32_t twist(uint32_t high, uint32_t low, uint32_t far) {
    const uint32_t y = (high & kUpper) | (low & kLower);
    return far ^ (y >> 1) ^ ((y & 1u) ? kTwist : 0u);
}
}  // namespace

void RandomWords::seed(uint32_t value) {
    _state[0] = value;
    for (int i = 1; i < kStateWords; ++i) {
        const uint32_t previous = _state[i - 1];
        _state[i] = 1812433253u * (previous ^ (previous >> 30)) + uint32_t(i);
    }
    _next = kStateWords;
}

void RandomWords::refill() {
    // Split where the far word wraps, so that no index is taken modulo the state size, and the
    // first part cut to a multiple of four words: a loop of such a count is taken four words a
    // step by the compiler's vector code, the uneven one is not.
    constexpr int kNear = kStateWords - kShift;
    constexpr int kNearInFours = kNear / 4 * 4;
    int k = 0;
    for (; k < kNearInFours; ++k) _state[k] = twist(_state[k], _state[k + 1], _state[k + kShift]);
    for (; k < kNear; ++k) _state[k] = twist(_state[k], _state[k + 1], _state[k + kShift]);
    for (; k < kStateWords - 1; ++k)
        _state[k] = twist(_state[k], _state[k + 1], _state[k + kShift - kStateWords]);
    _state[k] = twist(_state[k], _state[0], _state[kShift - 1]);
    _next = 0;
}

}  // namespace engine
