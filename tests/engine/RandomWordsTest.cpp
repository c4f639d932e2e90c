#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/RandomWords.h"

using engine::RandomWords;

namespace {

// Several refills deep, for seeds at the edges and a default-built pair.
TEST(RandomWordsTest, GivesTheStandardTwisterSequence) {
    for (uint32_t seed : {0u, 1u, 7u, 5489u, 0x80000000u, 0xffffffffu}) {
        RandomWords words(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 3 * RandomWords::kStateWords + 5; ++i)
            ASSERT_EQ(words(), uint32_t(reference())) << "seed " << seed << " word " << i;
    }
    RandomWords words;
    std::mt19937 reference;
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(words(), uint32_t(reference()));
    // The standard's check value: the 10000th word from the default seed.
    RandomWords fresh;
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) last = fresh();
    EXPECT_EQ(last, 4123659995u);
}

TEST(RandomWordsTest, ReseedingStartsTheSequenceAgain) {
    RandomWords words(3);
    const uint32_t first = words();
    for (int i = 0; i < 700; ++i) words();
    words.seed(3);
    EXPECT_EQ(words(), first);
}

// Runs of every length, some across a refill, each handing its place back to the engine.
TEST(RandomWordsTest, RunsGoOnWhereTheEngineStands) {
    RandomWords words(11);
    std::mt19937 reference(11);
    for (int length : {0, 1, 3, 623, 624, 625, 1300}) {
        {
            RandomWords::Run run(words);
            for (int i = 0; i < length; ++i)
                ASSERT_EQ(run(), uint32_t(reference())) << "run of " << length << " word " << i;
        }
        ASSERT_EQ(words(), uint32_t(reference())) << "after a run of " << length;
    }
}

}  // namespace
