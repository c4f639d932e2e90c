#pragma once

#include <cstdint>

namespace engine {

// The 32-bit Mersenne Twister, word for word the sequence of std::mt19937 from the same seed,
// with its output step defined here so that a hot draw loop takes it inline; only the refill
// of the state, once every 624 words, is a call.
class RandomWords {
  public:
    static constexpr int kStateWords = 624;
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit RandomWords(uint32_t seed = kDefaultSeed) { this->seed(seed); }

    void seed(uint32_t value);

    uint32_t operator()() {
        if (_next >= kStateWords) refill();
        uint32_t y = _state[_next++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

  private:
    void refill();

    uint32_t _state[kStateWords];
    int _next = kStateWords;
};

}  // namespace engine
