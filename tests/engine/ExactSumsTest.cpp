#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/ExactSums.h"

using namespace engine;

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Frame lengths and starts as the frames give them: where the sums are said to be exact, the
// sum made at once is the sum made one by one, to the bit; where they would round, they are not.
TEST(ExactSums, ASumMadeAtOnceIsTheSumMadeFrameByFrameWhereverSaidExact) {
    const struct {
        const char* name;
        double start, step;
        uint64_t count;
        bool exact;
    } cases[] = {
        {"sixtieths from nothing", 0, double(1.0f / 60), 5000, true},
        {"sixtieths from a float", double(0.0123f), double(1.0f / 60), 3600, true},
        {"frames of an animation", 0.4, double(1.0f / 60) * double(24.0f), 100, false},
        {"float frames of an animation", double(0.25f), double(1.0f / 60) * double(24.0f), 70000,
         true},
        {"a second counted down", 1.0, -double(1.0f / 60), 65536, true},
        {"a tenth, not a float", 0.1, double(1.0f / 60), 10, false},
        {"too many to stay exact", 0, double(1.0f / 60), uint64_t(1) << 40, false},
        {"no step", 1.0, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exact_sums::exact(c.start, c.step, c.count), c.exact);
        if (!c.exact || c.count > 100000) continue;
        double oneByOne = c.start;
        for (uint64_t k = 1; k <= c.count; ++k) {
            oneByOne += c.step;
            ASSERT_TRUE(sameBits(oneByOne, exact_sums::sum(c.start, c.step, k))) << k;
        }
    }
}

TEST(ExactSums, TheFirstPassingIsFoundFromAnyGuess) {
    auto from40 = [](uint64_t k) { return k >= 40; };
    for (double guess : {-5.0, 0.0, 1.0, 39.0, 40.0, 41.0, 90.0, 1e30}) {
        SCOPED_TRACE(guess);
        EXPECT_EQ(exact_sums::firstPassing(100, guess, from40), 40u);
        EXPECT_EQ(exact_sums::firstPassing(30, guess, from40), 31u) << "none within reach";
    }
}

}  // namespace
