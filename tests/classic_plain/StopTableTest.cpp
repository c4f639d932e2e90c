/*
 * Holds the stops a StopTable gives to those of a plain walk along the weights' running sums.
 * Made-up rows of weights go through a shared helper that compares the two draw by draw, and the
 * machine catalogue's own tables are compared with the frame rules over their whole range. The
 * remaining tests cover what drawing relies on: the remainder, the sequence of values taken from
 * the generator, when a table works its stops out again, and that tables do not disturb each
 * other's stops.
 */
#include "machines/classic_plain/StopTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_plain/PlainMachineModel.h"

namespace {

using Pick = StopTable::Pick;

// Every r of [0, total) and a few beyond: the table's stop is the walk's.
void expectTheWalksStops(const std::vector<int32_t>& weights, int32_t total, Pick pick) {
    StopTable table;
    table.assign(weights.data(), int(weights.size()), total, pick);
    const int32_t last = total > 4096 ? 4096 : total;
    // Starts below zero and ends one past the total, so draws outside the range must match the
    // walk too. The cap of 4096 keeps large totals quick.
    for (int32_t r = -2; r < last + 2; ++r) {
        ASSERT_EQ(table.stopOf(r), StopTable::walk(weights.data(), int(weights.size()), r, pick))
            << "r " << r;
    }
    // A large total is checked at its ends and at every running sum and its neighbours.
    int64_t sum = 0;
    // The stop changes at a running sum, and the two picks part exactly there. Weights 0, 3, 0, 2
    // have the sums 0, 3, 3, 5, so this asks for 0 to 6. The sum is 64-bit so that its neighbours
    // cannot overflow before the range check.
    for (int32_t weight : weights) {
        sum += weight;
        for (int64_t r = sum - 1; r <= sum + 1; ++r) {
            if (r < 0 || r > INT32_MAX) continue;
            ASSERT_EQ(table.stopOf(int32_t(r)),
                      StopTable::walk(weights.data(), int(weights.size()), int32_t(r), pick))
                << "r " << r;
        }
    }
}

struct Row {
    const char* what;
    std::vector<int32_t> weights;
};

class StopTableTest : public testing::TestWithParam<Row> {};

TEST_P(StopTableTest, GivesTheWalksStopForEveryDraw) {
    const std::vector<int32_t>& weights = GetParam().weights;
    int64_t sum = 0;
    for (int32_t weight : weights) sum += weight;
    // A sum that does not fit a draw becomes 0. A new row should total at most INT32_MAX - 7, or
    // the total + 7 below overflows.
    const int32_t total = sum > INT32_MAX || sum < 0 ? 0 : int32_t(sum);
    for (Pick pick : {Pick::AtLeast, Pick::Above}) {
        SCOPED_TRACE(pick == Pick::AtLeast ? "at least" : "above");
        expectTheWalksStops(weights, total, pick);
        // A total other than the sum, as a scene holding a stale total draws with.
        expectTheWalksStops(weights, total / 2, pick);
        expectTheWalksStops(weights, total + 7, pick);
    }
}

std::vector<int32_t> spread(int count, int32_t each) {
    return std::vector<int32_t>(size_t(count), each);
}

// Sixteen weights of kMostMapped / 16 add up to no more than the bound, and one more on each takes
// the total past it, however the division rounds.
INSTANTIATE_TEST_SUITE_P(
    Tables, StopTableTest,
    testing::Values(Row{"zero first and inner weights", {0, 3, 0, 2}},
                    Row{"a last weight of 1", {20, 1, 5, 40, 5, 1}},
                    Row{"all weight on one stop", {0, 0, 9, 0}}, Row{"one stop", {5}},
                    Row{"just below the map's bound", spread(16, StopTable::kMostMapped / 16)},
                    Row{"just above the map's bound", spread(16, StopTable::kMostMapped / 16 + 1)},
                    Row{"a huge total", spread(36, INT32_MAX / 36)},
                    Row{"a negative weight", {4, -2, 6, 3}}, Row{"no weight at all", {0, 0, 0}}),
    [](const testing::TestParamInfo<Row>& info) {
        // A gtest name may hold only letters, digits and underscores, so "one stop" becomes
        // "one_stop". Two rows must not end up with the same name.
        std::string name = info.param.what;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(StopTableDraws, EveryMachineTableGivesTheWalksStops) {
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        for (int i = 0; i < machine.reelCount; ++i) {
            const PlainMachineModel::Reel& reel = machine.reels[i];
            for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
                SCOPED_TRACE(testing::Message()
                             << machine.code << " reel " << i << " level " << level);
                const StopTable& table = reel.draws[level];
                ASSERT_EQ(table.total(), reel.totals[level]);
                for (int32_t r = 0; r < reel.totals[level]; ++r) {
                    ASSERT_EQ(table.stopOf(r),
                              PlainFrameRules::stopFor(reel.weights[level], reel.stops, r));
                }
            }
        }
    }
}

// The totals sit around 16 bits, on a power of two and at the top of the range. Draws are 31-bit,
// hence the shift, and the fixed seed repeats the same ones on every run.
TEST(StopTableDraws, TheRemainderIsTheModuloForEveryTotal) {
    std::mt19937 engine(7);
    for (int32_t total : {1, 2, 3, 448, 65535, 65536, 65537, 1 << 30, INT32_MAX}) {
        StopTable table;
        const int32_t weights[1] = {total};
        table.assign(weights, 1, total);
        for (uint32_t u : {0u, 1u, uint32_t(total) - 1, uint32_t(total), 0x7fffffffu}) {
            EXPECT_EQ(table.remainder(u), u % uint32_t(total)) << total << " " << u;
        }
        for (int n = 0; n < 1000; ++n) {
            const uint32_t u = uint32_t(engine()) >> 1;
            ASSERT_EQ(table.remainder(u), u % uint32_t(total)) << total << " " << u;
        }
    }
}

// Both engines start from the same seed, and each side carries its own last value. If the table
// took more or fewer numbers per draw than the walk, the sequences would fall out of step and
// later stops would differ.
TEST(StopTableDraws, TheTableDrawTakesTheSameValuesAsTheWalk) {
    const int32_t* weights = PlainMachineModel::find(2007)->reels[0].weights[1];
    const int32_t total = PlainFrameRules::total(weights, 36);
    const StopTable table(weights, 36);
    std::mt19937 walkEngine(3), tableEngine(3);
    auto walkDraw = [&] { return uint32_t(walkEngine()) >> 1; };
    auto tableDraw = [&] { return uint32_t(tableEngine()) >> 1; };
    int32_t walkLast = -1, tableLast = -1;
    for (int n = 0; n < 100000; ++n) {
        const int walked = PlainFrameRules::drawStop(walkDraw, weights, 36, total, walkLast);
        ASSERT_EQ(PlainFrameRules::drawStop(tableDraw, table, tableLast), walked) << n;
        ASSERT_EQ(tableLast, walkLast);
    }
}

TEST(StopTableDraws, AssignWorksTheStopsOutOnlyWhenTheWeightsChange) {
    int32_t weights[3] = {1, 5, 4};
    StopTable table;
    EXPECT_TRUE(table.assign(weights, 3, 10));
    EXPECT_FALSE(table.assign(weights, 3, 10));
    // The running sums are 1, 6, 10, and the default pick takes the first that is at least the
    // draw, so 6 still gives stop 1.
    EXPECT_EQ(table.stopOf(6), 1);
    // Changed in place: the pointer is the same as before, so the table has to compare the values.
    weights[1] = 1;
    EXPECT_TRUE(table.assign(weights, 3, 6));
    EXPECT_EQ(table.stopOf(3), 2);
    // Only the pick differs here, and that alone must count as a change. The sums are 1, 2, 6: a
    // draw of 1 is not below the first, so Above moves on to stop 1.
    EXPECT_TRUE(table.assign(weights, 3, 6, Pick::Above));
    EXPECT_EQ(table.stopOf(1), 1);
    // A copy keeps its stops when the original takes others.
    const StopTable copy = table;
    weights[0] = 9;
    table.assign(weights, 3, 14);
    EXPECT_EQ(copy.stopOf(1), 1);
    EXPECT_EQ(table.stopOf(1), 0);
}

TEST(StopTableDraws, TablesOfTheSameWeightsKeepTheirStopsWhateverTheOthersTake) {
    const int32_t first[4] = {2, 0, 3, 1};
    StopTable kept(first, 4);
    StopTable again(first, 4);
    StopTable above;
    above.assign(first, 4, 6, Pick::Above);
    // Past the maps a process keeps, so the first weights' map is worked out anew.
    std::vector<StopTable> others;
    for (int32_t n = 1; n <= 100; ++n) {
        const int32_t weights[4] = {n, 1, 2, 3};
        others.emplace_back(weights, 4);
    }
    // Moves one of two tables with equal weights to 0, 3, 1; the other must go on answering for
    // the first weights.
    kept.assign(first + 1, 3, 4);
    const StopTable late(first, 4);
    for (int32_t r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(again.stopOf(r), StopTable::walk(first, 4, r));
        EXPECT_EQ(late.stopOf(r), StopTable::walk(first, 4, r));
        EXPECT_EQ(above.stopOf(r), StopTable::walk(first, 4, r, Pick::Above));
        EXPECT_EQ(kept.stopOf(r % 4), StopTable::walk(first + 1, 3, r % 4));
    }
    for (int32_t n = 1; n <= 100; ++n) {
        const int32_t weights[4] = {n, 1, 2, 3};
        // Draw n lands on that table's own first running sum. For n = 5 the stop is 0, while the
        // stops of n = 4, with sums 4, 5, 7, 10, would give 1, so a mix-up with a smaller n shows.
        ASSERT_EQ(others[size_t(n - 1)].stopOf(n), StopTable::walk(weights, 4, n)) << n;
    }
}

TEST(StopTableDraws, ATableThatCannotBeDrawnFromLeavesTheReelOnStopZero) {
    const int32_t weights[2] = {1, 0};
    const StopTable table(weights, 2);
    int32_t last = -1;
    // Fails the test if drawStop asks for a number at all; last must also stay as it was.
    auto never = []() -> uint32_t {
        ADD_FAILURE() << "drew";
        return 0;
    };
    EXPECT_EQ(PlainFrameRules::drawStop(never, table, last), 0);
    EXPECT_EQ(last, -1);
}

}  // namespace
