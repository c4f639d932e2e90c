/*
 * Holds the line pay table to the pay code it is made from. One test walks every line of the
 * catalogue's machines, one makes a table too large to be built and asks the machine for its pays
 * all the same, and one swaps in a reel by hand and spins it beside the shipped machine.
 */
#include "machines/classic_plain/LinePayTable.h"

#include <gtest/gtest.h>

#include <random>

#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_plain/ZXKDiamondRules.h"

namespace {

// Every line of every machine: the table pays what the pay code pays.
TEST(LinePayTableTest, EveryLineOfEveryMachinePaysWhatThePayCodePays) {
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        SCOPED_TRACE(machine.code);
        ASSERT_FALSE(machine.pays.empty());
        int stops[PlainMachineModel::kMaxReels] = {};
        int lines = 1;
        for (int i = 0; i < machine.reelCount; ++i) lines *= machine.reels[i].stops;
        for (int line = 0; line < lines; ++line) {
            int rest = line;
            for (int i = 0; i < machine.reelCount; ++i) {
                stops[i] = rest % machine.reels[i].stops;
                rest /= machine.reels[i].stops;
            }
            ASSERT_EQ(machine.pays.multipleAt(stops), machine.payOf(stops)) << line;
        }
    }
}

TEST(LinePayTableTest, ATableTooLargeIsNotMadeAndThePayCodeAnswers) {
    static int32_t strip[300];
    for (int k = 0; k < 300; ++k) strip[k] = 2000 + k;
    const int32_t* strips[3] = {strip, strip, strip};
    const int stops[3] = {300, 300, 300};
    // Three reels of 300 stops make 27,000,000 lines, and the table stays empty.
    const LinePayTable tooLarge(strips, stops, 3, ZXKDiamondRules::pay);
    EXPECT_TRUE(tooLarge.empty());

    PlainMachineModel machine = *PlainMachineModel::find(2007);
    machine.pays = tooLarge;
    for (const int line : {1, 13, 27}) {
        const int three[3] = {line, line, line};
        EXPECT_EQ(machine.multipleAt(three), 1200);
    }
}

TEST(LinePayTableTest, AReelMadeByHandIsReadiedByPrepare) {
    PlainMachineModel machine = *PlainMachineModel::find(2007);
    PlainMachineModel::Reel byHand;
    byHand.strip = ZXKDiamondRules::kStrip;
    byHand.stops = 36;
    for (int level = 0; level < 5; ++level) {
        byHand.weights[level] = ZXKDiamondRules::kWeights[level];
        byHand.totals[level] = PlainFrameRules::total(ZXKDiamondRules::kWeights[level], 36);
    }
    machine.reels[1] = byHand;
    // The reel has only its strip, weights and totals so far; the tables worked out from them wait
    // for this call.
    machine.prepare();
    const PlainMachineModel& shipped = *PlainMachineModel::find(2007);
    // Equal seeds give both machines the same numbers, so a difference can only come from the
    // reel.
    std::mt19937 a(5), b(5);
    auto drawA = [&] { return uint32_t(a()) >> 1; };
    auto drawB = [&] { return uint32_t(b()) >> 1; };
    int32_t lastA[4] = {-1, -1, -1, -1}, lastB[4] = {-1, -1, -1, -1};
    int stopsA[4], stopsB[4];
    for (int n = 0; n < 1000; ++n) {
        ASSERT_EQ(machine.spin(drawA, 2, lastA, stopsA), shipped.spin(drawB, 2, lastB, stopsB));
        ASSERT_EQ(stopsA[1], stopsB[1]);
    }
}

}  // namespace
