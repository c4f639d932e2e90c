#include "machines/classic_plain/LineDrawTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_plain/ZXKDiamondRules.h"

namespace {

// The draw through the stop tables and the pay through the line pay table, screen by screen,
// as a spin made without the line words.
int64_t spinByStops(const PlainMachineModel& machine, std::mt19937& engine, int level,
                    int32_t* lastDraws, int* stops) {
    auto next31 = [&] { return uint32_t(engine()) >> 1; };
    int64_t won = 0;
    for (int s = 0; s < machine.screens; ++s) {
        int* screen = stops + s * machine.reelCount;
        machine.drawScreen(next31, level, lastDraws, screen);
        won += machine.multipleAt(screen);
    }
    return won;
}

// Every machine at every level: the same stops, last draws and wins as the stop tables give.
TEST(LineDrawTableTest, EveryMachineAndLevelSpinsAsTheStopTablesDraw) {
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        for (int level = 0; level < PlainFrameRules::kLevels; ++level) {
            SCOPED_TRACE(testing::Message() << machine.code << " level " << level);
            ASSERT_FALSE(machine.lines[level].empty());
            std::mt19937 a(uint32_t(17 + level)), b(uint32_t(17 + level));
            auto next31 = [&] { return uint32_t(a()) >> 1; };
            int32_t lastA[4] = {-1, -1, -1, -1}, lastB[4] = {-1, -1, -1, -1};
            int stopsA[16] = {}, stopsB[16] = {};
            const int shown = machine.screens * machine.reelCount;
            for (int n = 0; n < 20000; ++n) {
                ASSERT_EQ(machine.spin(next31, level, lastA, stopsA),
                          spinByStops(machine, b, level, lastB, stopsB));
                for (int k = 0; k < shown; ++k) ASSERT_EQ(stopsA[k], stopsB[k]) << n;
                for (int i = 0; i < machine.reelCount; ++i) ASSERT_EQ(lastA[i], lastB[i]) << n;
            }
        }
    }
}

// Reels the words cannot hold (a total beyond the mapped draws, a total that draws nothing)
// leave the table empty, and the spin still draws by the stop tables.
TEST(LineDrawTableTest, ReelsTheWordsCannotHoldLeaveItEmpty) {
    static int32_t wide[36];
    static int32_t single[36];
    for (int k = 0; k < 36; ++k) wide[k] = 4000;
    single[0] = 1;
    for (const int32_t* weights :
         {static_cast<const int32_t*>(wide), static_cast<const int32_t*>(single)}) {
        PlainMachineModel machine = *PlainMachineModel::find(2007);
        machine.reels[2].weights[1] = weights;
        machine.reels[2].totals[1] = PlainFrameRules::total(weights, 36);
        machine.prepare();
        EXPECT_TRUE(machine.lines[1].empty());
        EXPECT_FALSE(machine.lines[0].empty());
        std::mt19937 a(3), b(3);
        auto next31 = [&] { return uint32_t(a()) >> 1; };
        int32_t lastA[4] = {-1, -1, -1, -1}, lastB[4] = {-1, -1, -1, -1};
        int stopsA[4] = {}, stopsB[4] = {};
        for (int n = 0; n < 2000; ++n) {
            ASSERT_EQ(machine.spin(next31, 1, lastA, stopsA),
                      spinByStops(machine, b, 1, lastB, stopsB));
            ASSERT_EQ(stopsA[2], stopsB[2]);
        }
    }
}

// A machine's copy keeps spinning on the words after the machine they were made for is gone.
TEST(LineDrawTableTest, ACopySpinsOnAfterTheTableItCameFromIsGone) {
    const PlainMachineModel& shipped = *PlainMachineModel::find(2011);
    auto made = std::make_unique<PlainMachineModel>(shipped);
    made->prepare();
    const PlainMachineModel copy = *made;
    made.reset();
    std::mt19937 a(5), b(5);
    auto next31 = [&] { return uint32_t(a()) >> 1; };
    int32_t lastA[4] = {-1, -1, -1, -1}, lastB[4] = {-1, -1, -1, -1};
    int stopsA[4] = {}, stopsB[4] = {};
    for (int n = 0; n < 2000; ++n) {
        ASSERT_EQ(copy.spin(next31, 3, lastA, stopsA), spinByStops(shipped, b, 3, lastB, stopsB));
        for (int k = 0; k < 4; ++k) ASSERT_EQ(stopsA[k], stopsB[k]) << n;
    }
}

TEST(LineDrawTableTest, WithoutAPayTableNoWordsAreMade) {
    const PlainMachineModel& machine = *PlainMachineModel::find(2007);
    const StopTable* tables[3] = {&machine.reels[0].draws[0], &machine.reels[1].draws[0],
                                  &machine.reels[2].draws[0]};
    EXPECT_TRUE(LineDrawTable(tables, 3, LinePayTable()).empty());
    EXPECT_FALSE(LineDrawTable(tables, 3, machine.pays).empty());
}

}  // namespace
