#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The game's one shared random source. Draws are taken from the generator's raw words, not
// from a library distribution, so a seed gives the same sequence on every platform.
class Random {
  public:
    // Fixes the sequence; without it the first use seeds from the system's entropy source.
    static void seed(uint32_t value);
    static std::mt19937& engine();

    // A uniform integer in [0, 2147483647]: one word, shifted right by one bit.
    static uint32_t next31();
    // a + draw mod (b - a + 1); an empty range (b < a) answers a. Always one draw.
    static int64_t uniformInt(int64_t a, int64_t b);
    // draw / 2^31, in [0, 1).
    static double uniformReal();
};

// Stand-ins for the C library's rand and srand, with a state of their own and the same
// sequence everywhere. Unseeded, they behave as after srand(1), as the C library does.
constexpr int kRandMax = 2147483647;
int rand();
void srand(unsigned seed);

// The classic random shuffle, driven by rand() so that srand() fixes its order.
template <class T>
void randomShuffle(std::vector<T>& entries) {
    for (size_t i = entries.size(); i-- > 1;) {
        size_t j = static_cast<size_t>(rand()) % (i + 1);
        std::iter_swap(entries.begin() + static_cast<std::ptrdiff_t>(i),
                       entries.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

// The platform's system random source: full 32-bit words, apart from the other two.
uint32_t arc4random();
void seedArc4random(uint32_t seed);

}  // namespace engine
