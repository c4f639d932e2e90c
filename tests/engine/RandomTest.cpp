/*
 * Pins the random functions to exact numbers, so a changed sequence or an extra draw fails a test.
 * Three generators share one table of seed and draw calls, which lets the same checks run over
 * each. The tests reseed before they compare, since every generator carries its state from one
 * draw to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Random.h"

using namespace engine;

namespace {

struct Generator {
    const char* name;
    void (*seed)(uint32_t);
    uint32_t (*draw)();
};

// The sequence cases pick generators by index, so the order here matters.
const Generator kGenerators[] = {
    {"shared", Random::seed, Random::next31},
    {"rand", [](uint32_t s) { engine::srand(s); },
     [] { return static_cast<uint32_t>(engine::rand()); }},
    {"arc4random", engine::seedArc4random, engine::arc4random},
};

std::vector<uint32_t> firstDraws(const Generator& g, uint32_t seed, int count) {
    g.seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(g.draw());
    return out;
}

}  // namespace

// The values are those of the standard mt19937, so a seed replays on every platform.
TEST(Random, SeedsGiveTheStandardTwisterSequence) {
    struct Case {
        int generator;
        uint32_t seed;
        std::vector<uint32_t> expected;
    };
    // For one seed, arc4random gives the whole 32-bit word and the other two drop its lowest bit:
    // 1608637542 / 2 = 804318771.
    const Case cases[] = {
        {0, 5489, {1749605806, 290934651, 1945173367, 1793167292, 272702102}},
        {0, 42, {804318771, 1710563033, 2041643438, 393923207, 1571945013}},
        {1, 42, {804318771, 1710563033, 2041643438, 393923207, 1571945013}},
        {2, 42, {1608637542, 3421126067, 4083286876, 787846414, 3143890026}},
    };
    for (const Case& c : cases) {
        const Generator& g = kGenerators[c.generator];
        EXPECT_EQ(firstDraws(g, c.seed, 5), c.expected) << g.name << " seed " << c.seed;
    }
}

TEST(Random, GeneratorsKeepSeparateStates) {
    std::vector<std::vector<uint32_t>> alone;
    for (const Generator& g : kGenerators) alone.push_back(firstDraws(g, 42, 4));

    // All three are seeded before the first draw; with a shared state, the round-robin draws would
    // take numbers from each other.
    for (const Generator& g : kGenerators) g.seed(42);
    std::vector<std::vector<uint32_t>> interleaved(3);
    for (int i = 0; i < 4; ++i) {
        for (size_t k = 0; k < 3; ++k) interleaved[k].push_back(kGenerators[k].draw());
    }
    EXPECT_EQ(interleaved, alone);
}

// The result is a + draw % (b - a + 1): for 80 to 90, 804318771 % 11 = 3 gives 83. Reversed bounds
// give a. The full 64-bit range has 2^64 values, too many for a 64-bit count, and there the draw
// is added to the minimum unreduced.
TEST(Random, UniformIntReducesOneDrawByModulo) {
    struct Case {
        int64_t a, b, expected;
    };
    // With seed 42 the first draw is 804318771.
    const Case cases[] = {
        {80, 90, 83},
        {0, 2, 0},
        {-12, 12, 9},
        {14000000, 17000000, 14318503},
        {0, int64_t{1} << 40, 804318771},
        {5, 5, 5},
        {7, 3, 7},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
         -9223372036050457037},
    };
    for (const Case& c : cases) {
        Random::seed(42);
        EXPECT_EQ(Random::uniformInt(c.a, c.b), c.expected) << "[" << c.a << ", " << c.b << "]";
        // The second number of seed 42 must come next, even where the bounds leave no choice.
        EXPECT_EQ(Random::next31(), 1710563033u)
            << "one draw used for [" << c.a << ", " << c.b << "]";
    }
}

TEST(Random, UniformRealIsDrawOverTwoToThe31) {
    Random::seed(42);
    EXPECT_DOUBLE_EQ(Random::uniformReal(), 804318771 / 2147483648.0);
}

TEST(Random, ShuffleSwapsFromTheEndWithRand) {
    engine::srand(7);
    std::vector<int> entries{0, 1, 2, 3, 4, 5, 6, 7};
    randomShuffle(entries);
    EXPECT_EQ(entries, (std::vector<int>{5, 2, 4, 1, 6, 0, 3, 7}));

    engine::srand(7);
    int first = engine::rand();
    engine::srand(7);
    std::vector<int> none;
    std::vector<int> one{9};
    randomShuffle(none);
    randomShuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(engine::rand(), first) << "fewer than two entries draw nothing";
}
