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
        return temper(_state[_next++]);
    }

    // A run of words with the position held in a local (a register in a draw loop) rather than
    // read back from the engine after every store the loop makes; written back when the run
    // ends. The engine must not be used while a run of it lives.
    class Run {
      public:
        explicit Run(RandomWords& words) : _words(words), _next(words._next) {}
        ~Run() { _words._next = _next; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        uint32_t operator()() {
            if (_next >= kStateWords) {
                _words.refill();
                _next = 0;
            }
            return temper(_words._state[_next++]);
        }

      private:
        RandomWords& _words;
        int _next;
    };

  private:
    static uint32_t temper(uint32_t y) {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }
    void refill();

    uint32_t _state[kStateWords];
    int _next = kStateWords;
};

}  // namespace engine
