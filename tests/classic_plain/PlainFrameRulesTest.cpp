/*
 * Checks the number rules shared by the plain classic machines by calling them directly, with no
 * scene opened. The weighted draw comes first: how a drawn value becomes a stop, when it is drawn
 * anew, and which weight tables are accepted. Then come near misses, which are built from a fixed
 * order of draws and must pay nothing under the rules of the machines listed here. Draws enter as
 * a callable, so a script of numbers can replace the engine's generator and pin down both the
 * result and the order in which draws are used. The engine's log and generator are shared state,
 * so the tests that read them clear or seed them first.
 */
#include "machines/classic_plain/PlainFrameRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_plain/ZXKBLVStarRules.h"
#include "machines/classic_plain/ZXKCrazyCherryRules.h"
#include "machines/classic_plain/ZXKDiamondRules.h"
#include "machines/classic_plain/ZXKDoubleDiamondRules.h"
#include "machines/classic_plain/ZXKGoldenSlotRules.h"
#include "machines/classic_plain/ZXKNeonSlotRules.h"
#include "machines/classic_plain/ZXKQuintuple5xRules.h"
#include "server/DownloadedAppData.h"
#include "tests/support/EngineTest.h"

namespace {

using Frame = PlainFrameRules;

// Hands out the given draws in order, then fails the test.
struct ScriptedDraw {
    std::deque<uint32_t> draws;
    uint32_t operator()() {
        // ADD_FAILURE records the failure but lets the code run on, so a value must still be
        // returned; calling front() on an empty deque would be undefined behaviour.
        if (draws.empty()) {
            ADD_FAILURE() << "more draws than scripted";
            return 0;
        }
        const uint32_t next = draws.front();
        draws.pop_front();
        return next;
    }
};

class PlainFrameRulesTest : public testing_support::EngineTest {};

TEST_F(PlainFrameRulesTest, StopIsTheFirstWhoseRunningSumReachesTheDraw) {
    // The running sums are 0, 3, 3, 5. Stop 1 takes the draws 1 to 3; a draw below the total of 5
    // leaves stop 3 just the 4, one value fewer than its weight.
    const int32_t weights[4] = {0, 3, 0, 2};
    struct Case {
        int32_t r;
        int stop;
    };
    // r = 0 gives stop 0 though its weight is 0; stop 2 (weight 0) is never drawn.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 3}}) {
        EXPECT_EQ(Frame::stopFor(weights, 4, c.r), c.stop) << c.r;
    }
}

TEST_F(PlainFrameRulesTest, DiamondsLastStopFollowsTheOffByOne) {
    // Counts how many of the possible draws land on a stop by walking through the whole range, so
    // the expected numbers are exact and need no sampling.
    auto valuesOf = [](int level, int stop) {
        const int32_t* weights = ZXKDiamondRules::kWeights[level];
        const int32_t total = Frame::total(weights, 36);
        int count = 0;
        for (int32_t r = 0; r < total; ++r) count += Frame::stopFor(weights, 36, r) == stop;
        return count;
    };
    EXPECT_EQ(Frame::total(ZXKDiamondRules::kWeights[0], 36), 448);
    EXPECT_EQ(valuesOf(0, 35), 0);  // weight 1: never drawn
    EXPECT_EQ(valuesOf(0, 0), 21);  // weight 20: 21 of 448
    EXPECT_EQ(valuesOf(1, 35), 1);  // weight 2: 1 of 459
}

// The value kept between draws is the number after the modulo, so two spins running may show the
// same stop as long as that number differs.
TEST_F(PlainFrameRulesTest, RedrawComparesTheRawValueNotTheStop) {
    const int32_t weights[3] = {1, 5, 4};  // total 10
    // No draw modulo 10 can equal -1, so the first draw is accepted whatever it is.
    int32_t last = -1;
    // 13 mod 10 = 3 (stop 1); 23 and 3 give 3 again and are drawn anew; 4 is stop 1 too.
    ScriptedDraw draw{{13, 23, 3, 4}};
    EXPECT_EQ(Frame::drawStop(draw, weights, 3, 10, last), 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(Frame::drawStop(draw, weights, 3, 10, last), 1);
    EXPECT_EQ(last, 4);
    // An empty script proves that both repeats of 3 were used up and that nothing was drawn beyond
    // the 4.
    EXPECT_TRUE(draw.draws.empty());
}

TEST_F(PlainFrameRulesTest, AnUnsoundTotalNeitherDividesNorLoops) {
    // With a total of 1 the only possible value is 0, which equals the last one, so drawing anew
    // would go on for ever; a total of 0 would divide by zero. The empty script shows that stop 0
    // is returned without a draw.
    const int32_t one[2] = {1, 0};
    int32_t last = 0;
    ScriptedDraw none;
    EXPECT_EQ(Frame::drawStop(none, one, 2, 1, last), 0);
    EXPECT_EQ(Frame::drawStop(none, one, 2, 0, last), 0);
}

TEST_F(PlainFrameRulesTest, WeightTablesWithANegativeWeightOrATotalBelowTwoAreRefused) {
    struct Case {
        std::vector<int32_t> weights;
        bool sound;
    };
    // A total of 2 is the least that leaves a second value to draw. The upper bound is what an
    // int32_t holds: 2147483646 + 1 just fits, while 2147483647 + 1 is refused instead of
    // overflowing. A negative weight is refused even where the total, as in 5 - 1 + 5 = 9, looks
    // usable.
    const Case cases[] = {{{0, 0, 0}, false},     {{1, 0, 0}, false},  {{0, 2, 0}, true},
                          {{1, 1}, true},         {{5, -1, 5}, false}, {{2147483647, 1}, false},
                          {{2147483646, 1}, true}};
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.weights.size());
        EXPECT_EQ(Frame::isSoundTable(c.weights.data(), n), c.sound) << c.weights[0];
        // The filler 7 shows whether a refused table left the target untouched, with no part of it
        // copied.
        std::vector<int32_t> held(c.weights.size(), 7);
        // Without clearing, the message of an earlier refused row would still be found when a
        // sound row is checked.
        engine::Log::clear();
        EXPECT_EQ(Frame::takeTable(held.data(), c.weights.data(), n, "the test"), c.sound);
        EXPECT_EQ(held, c.sound ? c.weights : std::vector<int32_t>(c.weights.size(), 7));
        EXPECT_EQ(engine::Log::contains("weight table from the test refused"), !c.sound);
    }
}

TEST_F(PlainFrameRulesTest, TuningTablesAreTakenFromTheMachinesBlockAndChecked) {
    DownloadedAppData record{};
    for (int m = 0; m < DownloadedAppData::kMachines; ++m) {
        for (int level = 0; level < 5; ++level) {
            // The value carries the machine's index and the stop: 2035 is index 2, stop 35.
            for (int stop = 0; stop < 45; ++stop) record.weights[m][level][stop] = m * 1000 + stop;
        }
    }
    // One negative weight spoils this level alone; the other levels of the block are still taken.
    record.weights[2][3][4] = -1;  // machine 2003, level 3
    int32_t tables[5][45];
    // The block read here holds values from 2000 to 2044 and one -1, so a 9 found afterwards is an
    // entry that was not written.
    for (auto& row : tables) std::fill(std::begin(row), std::end(row), 9);
    // The result stays true although level 3 is refused: it does not report that each level was
    // taken.
    EXPECT_TRUE(Frame::takeTuning(record, 2003, tables));
    // Level 2 comes from bytes 4 + 2 x 900 + 2 x 180 = 2,164 on; entries 36-44 stay.
    int32_t atOffset;
    // Reading by byte offset ties the test to the record's layout: a machine's block is 5 x 45 x 4
    // = 900 bytes and a level 45 x 4 = 180. memcpy reads the number without alignment or aliasing
    // trouble.
    std::memcpy(&atOffset, reinterpret_cast<const char*>(&record) + 2164, sizeof atOffset);
    EXPECT_EQ(tables[2][0], atOffset);
    EXPECT_EQ(tables[2][35], 2035);
    EXPECT_EQ(tables[2][36], 9);
    EXPECT_EQ(tables[3][0], 9);  // refused: the previous table stays
    // A machine the record has no tuning for is reported as false.
    EXPECT_FALSE(Frame::takeTuning(record, 2025, tables));
}

// The draws are used in this order: the near reel p, the exact stop shared by the other two reels,
// the pick from the near list, and the step up or down. Changing the order changes the stops for
// the same seed.
TEST_F(PlainFrameRulesTest, NearMissDrawsInItsOrder) {
    // p = 4 mod 3 = 1; idx = 1 (stop 9); reel 1: near pick 5 mod 3 = 2 (stop 9), jitter odd.
    ScriptedDraw draw{{4, 1, 5, 7}};
    int stops[3];
    Frame::nearMiss(draw, ZXKDiamondRules::kNearExact, 2, ZXKDiamondRules::kNearList, 3, stops);
    EXPECT_EQ(stops[0], 9);
    EXPECT_EQ(stops[1], 10);
    EXPECT_EQ(stops[2], 9);
    // p = 2 only when the second draw ends in 3; otherwise a third picks 0 or 1.
    ScriptedDraw stays{{2, 13, 0, 0, 2}};
    Frame::nearMiss(stays, ZXKDiamondRules::kNearExact, 2, ZXKDiamondRules::kNearList, 3, stops);
    EXPECT_EQ(stops[0], 3);
    EXPECT_EQ(stops[1], 3);
    EXPECT_EQ(stops[2], 0);
    // 5 mod 3 is 2, but 4 does not end in 3, so the extra draw 1 moves p to reel 1. The near pick,
    // stop 1, then goes up to 2 on the odd last draw.
    ScriptedDraw moves{{5, 4, 1, 0, 0, 1}};
    Frame::nearMiss(moves, ZXKDiamondRules::kNearExact, 2, ZXKDiamondRules::kNearList, 3, stops);
    EXPECT_EQ(stops[1], 2);
    EXPECT_EQ(stops[2], 3);
}

TEST_F(PlainFrameRulesTest, StopWrappingOfTheNearReel) {
    struct Case {
        int stop;
        uint32_t draw;
        int moved;
    };
    // An odd draw moves one stop up and an even one down, joining the ends of the 36-stop strip:
    // up from 35 is 0, down from 0 is 35.
    for (const Case& c : {Case{35, 1, 0}, Case{35, 2, 34}, Case{0, 3, 1}, Case{0, 4, 35}}) {
        EXPECT_EQ(Frame::nearStop(c.stop, c.draw), c.moved);
    }
    // A stop past the end becomes 0; it is not reduced modulo 36, which would give 4.
    EXPECT_EQ(Frame::wrapStop(40), 0);
}

// Every near miss each machine can produce, from every draw that matters, pays nothing.
template <class Rules, int E, int N>
void expectNearMissesNeverPay(const int (&exact)[E], const int (&nearList)[N]) {
    for (int p = 0; p < 3; ++p) {
        for (int idx = 0; idx < E; ++idx) {
            for (int pick = 0; pick < N; ++pick) {
                // Only the parity of the last draw matters to nearStop, so 0 and 1 cover both
                // directions.
                for (uint32_t jitter = 0; jitter < 2; ++jitter) {
                    // The fourth code is the multiplier reel that BLV Star's pay reads. 2122
                    // multiplies by 2 there, so a zero result means that the line itself pays
                    // nothing.
                    int codes[4] = {0, 0, 0, 2122};
                    for (int reel = 0; reel < 3; ++reel) {
                        const int stop =
                            reel == p ? Frame::nearStop(nearList[pick], jitter) : exact[idx];
                        codes[reel] = Rules::kStrip[stop];
                    }
                    EXPECT_EQ(Rules::pay(codes).multiple, 0) << Rules::kCode;
                }
            }
        }
    }
}

TEST_F(PlainFrameRulesTest, NearMissesNeverPay) {
    expectNearMissesNeverPay<ZXKDiamondRules>(ZXKDiamondRules::kNearExact,
                                              ZXKDiamondRules::kNearList);
    expectNearMissesNeverPay<ZXKCrazyCherryRules>(ZXKCrazyCherryRules::kNearExact,
                                                  ZXKCrazyCherryRules::kNearList);
    expectNearMissesNeverPay<ZXKQuintuple5xRules>(ZXKQuintuple5xRules::kNearExact,
                                                  ZXKQuintuple5xRules::kNearList);
    expectNearMissesNeverPay<ZXKBLVStarRules>(ZXKBLVStarRules::kNearExact,
                                              ZXKBLVStarRules::kNearList);
    expectNearMissesNeverPay<ZXKGoldenSlotRules>(ZXKGoldenSlotRules::kNearExact,
                                                 ZXKGoldenSlotRules::kNearList);
    // Neon Slot is checked against Golden Slot's lists, but on its own strip and pay rules, so a
    // change to those lists must hold for both machines.
    expectNearMissesNeverPay<ZXKNeonSlotRules>(ZXKGoldenSlotRules::kNearExact,
                                               ZXKGoldenSlotRules::kNearList);
}

TEST_F(PlainFrameRulesTest, BLVStarsNearMissPutsTheMultiplierOnAUniformStop) {
    // After the four draws of the usual near miss a fifth picks the multiplier among its six
    // stops: 34 mod 6 = 4.
    ScriptedDraw draw{{0, 1, 9, 2, 6 * 5 + 4}};
    int stops[4];
    ZXKBLVStarRules::nearMiss(draw, stops);
    EXPECT_EQ(stops[0], 2);  // the near reel: N[1] = 3, moved down by the even draw
    EXPECT_EQ(stops[1], 3);
    EXPECT_EQ(stops[2], 3);
    EXPECT_EQ(stops[3], 4);
}

TEST_F(PlainFrameRulesTest, AnticipationPairs) {
    struct Case {
        // A plain function pointer lets one table hold the rules of unrelated types. The two
        // arguments are the codes on a pair of reels.
        bool (*anticipates)(int, int);
        int first;
        int second;
        bool fires;
    };
    // A pair that fails by itself may fire with another code beside it: for Quintuple 5x, 2101
    // 2101 does not fire but 2101 2125 does. Golden Slot differs, as 2104 2104 fires while 2104
    // beside 2121 does not, in either order.
    const Case cases[] = {
        {ZXKDiamondRules::anticipates, 2103, 2103, true},
        {ZXKDiamondRules::anticipates, 2107, 2122, true},
        {ZXKDiamondRules::anticipates, 2106, 2122, true},
        {ZXKDiamondRules::anticipates, 2122, 2106, true},
        {ZXKDiamondRules::anticipates, 2106, 2106, false},
        {ZXKDiamondRules::anticipates, 2105, 2122, false},
        {ZXKDiamondRules::anticipates, 2148, 2122, false},
        {ZXKCrazyCherryRules::anticipates, 2122, 2122, true},
        {ZXKCrazyCherryRules::anticipates, 2117, 2122, false},
        {ZXKQuintuple5xRules::anticipates, 2104, 2104, true},
        {ZXKQuintuple5xRules::anticipates, 2127, 2107, true},
        {ZXKQuintuple5xRules::anticipates, 2101, 2101, false},
        {ZXKQuintuple5xRules::anticipates, 2105, 2122, false},
        {ZXKQuintuple5xRules::anticipates, 2107, 2107, false},
        {ZXKQuintuple5xRules::anticipates, 2101, 2125, true},
        {ZXKGoldenSlotRules::anticipates, 2104, 2104, true},
        {ZXKGoldenSlotRules::anticipates, 2105, 2105, false},
        {ZXKGoldenSlotRules::anticipates, 2121, 2104, false},
        {ZXKGoldenSlotRules::anticipates, 2104, 2121, false},
        {ZXKNeonSlotRules::anticipates, 2102, 2124, true},
        {ZXKNeonSlotRules::anticipates, 2123, 2107, true},
        {ZXKNeonSlotRules::anticipates, 2106, 2122, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.anticipates(c.first, c.second), c.fires) << c.first << " " << c.second;
    }
}

TEST_F(PlainFrameRulesTest, FlashCodes) {
    struct Case {
        bool (*flashes)(int, int);
        int code;
        int reel;
        bool flash;
    };
    // Some codes depend on the reel: 2104 flashes on reel 0 but not on reel 1, while Diamond's
    // 2122 flashes on both.
    const Case cases[] = {
        {ZXKDiamondRules::flashes, 2122, 0, true},
        {ZXKDiamondRules::flashes, 2122, 1, true},
        {ZXKQuintuple5xRules::flashes, 2125, 0, true},
        {ZXKQuintuple5xRules::flashes, 2127, 0, false},  // the x10 wild never flashes
        {ZXKQuintuple5xRules::flashes, 2104, 0, true},
        {ZXKQuintuple5xRules::flashes, 2104, 1, false},
        {ZXKDoubleDiamondRules::flashes, 2123, 1, true},
        {ZXKDoubleDiamondRules::flashes, 2104, 0, true},
        {ZXKDoubleDiamondRules::flashes, 2104, 1, false},
        {ZXKDoubleDiamondRules::flashes, 2122, 0, false},
        {ZXKDoubleDiamondRules::flashes, 2125, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.flashes(c.code, c.reel), c.flash) << c.code;
}

TEST_F(PlainFrameRulesTest, TheSharedDrawIsTheEnginesGenerator) {
    // Seeding twice with the same number replays the sequence, so the first value of SharedDraw
    // must equal the first one from next31.
    engine::Random::seed(42);
    const uint32_t first = engine::Random::next31();
    engine::Random::seed(42);
    EXPECT_EQ(Frame::SharedDraw{}(), first);
}

TEST_F(PlainFrameRulesTest, TheCatalogueHoldsTheNineMachinesWithSoundTables) {
    std::vector<int> codes;
    for (const PlainMachineModel& machine : PlainMachineModel::catalogue()) {
        codes.push_back(machine.code);
        for (int i = 0; i < machine.reelCount; ++i) {
            for (int level = 0; level < 5; ++level) {
                // Checks the built-in tables with the same rule that downloaded ones must pass, at
                // each of the five payout levels and with each reel's own number of stops.
                EXPECT_TRUE(
                    Frame::isSoundTable(machine.reels[i].weights[level], machine.reels[i].stops));
            }
        }
    }
    // Comparing whole vectors fixes the order of the catalogue too, and a machine added to it must
    // be added here.
    EXPECT_EQ(codes, (std::vector<int>{2001, 2003, 2007, 2008, 2011, 2020, 2021, 2024, 2025}));
    EXPECT_EQ(PlainMachineModel::find(2002), nullptr);
}

}  // namespace
