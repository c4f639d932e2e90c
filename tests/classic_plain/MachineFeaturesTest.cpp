// The pure parts of the machines' own features: 2001's strategy presets, 2003's four screens,
// 2011's multiplier reel and 2020's second strip.

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <string>

#include "engine/Log.h"
#include "machines/classic_plain/PlainFrameRules.h"
#include "machines/classic_plain/ZXKBLVStarRules.h"
#include "machines/classic_plain/ZXKCrystalSlotRules.h"
#include "machines/classic_plain/ZXKQuintuple5xRules.h"
#include "machines/classic_plain/ZXKXMultipliersRules.h"
#include "tests/support/EngineTest.h"

namespace {

using Frame = PlainFrameRules;

class MachineFeaturesTest : public testing_support::EngineTest {};

// Deals the listed numbers in order in place of a random source, then 0 for each call past the
// end. A test lists just the draws it needs and can see from the deque whether any were left over.
struct ListDraw {
    std::deque<uint32_t> draws;
    uint32_t operator()() {
        const uint32_t next = draws.empty() ? 0 : draws.front();
        if (!draws.empty()) draws.pop_front();
        return next;
    }
};

std::string joined(const int32_t* values, int count, char separator) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

TEST_F(MachineFeaturesTest, StrategyPresetsFollowTheBet) {
    struct Case {
        int64_t bet;
        uint32_t draw;
        int stops[3];
        int64_t pays;
    };
    // Bets 1 and 101 share draw 0 yet get different stops, so the bet matters as well as the draw.
    // 100 and 101, and 1000 here and 1001 below, lie on either side of a bound, where a limit
    // moved by one would show.
    const Case cases[] = {{1, 0, {15, 19, 21}, 100}, {100, 1, {31, 19, 31}, 100},
                          {50, 5, {7, 15, 15}, 100}, {101, 0, {3, 3, 21}, 75},
                          {1000, 4, {5, 5, 17}, 60}, {500, 2, {7, 7, 15}, 50}};
    for (const Case& c : cases) {
        const int* stops = ZXKQuintuple5xRules::strategyStops(c.bet, c.draw);
        ASSERT_NE(stops, nullptr);
        EXPECT_EQ(std::vector<int>(stops, stops + 3), std::vector<int>(c.stops, c.stops + 3));
        // The preset holds stops while the pay code takes codes, so each stop goes through the
        // strip first. The pay then shows that the preset is a win of the size named in its row.
        const int codes[3] = {ZXKQuintuple5xRules::kStrip[stops[0]],
                              ZXKQuintuple5xRules::kStrip[stops[1]],
                              ZXKQuintuple5xRules::kStrip[stops[2]]};
        EXPECT_EQ(ZXKQuintuple5xRules::pay(codes).multiple, c.pays) << c.bet;
    }
    // Above 1000 the armed win waits.
    EXPECT_EQ(ZXKQuintuple5xRules::strategyStops(5000, 0), nullptr);
    EXPECT_EQ(ZXKQuintuple5xRules::strategyStops(1001, 0), nullptr);
}

TEST_F(MachineFeaturesTest, XMultipliersScreensShareTheLastDrawOfEachReel) {
    const int32_t* weights = ZXKXMultipliersRules::kWeights[0];
    const int32_t total = Frame::total(weights, 36);
    ASSERT_EQ(total, 1154);
    int32_t last[3] = {-1, -1, -1};
    // Screen 0 draws 5, 6, 7; screen 1 is offered the same values first and draws again.
    ListDraw draw{{5, 6, 7, 5, 1159, 100, 6, 200, 7, 300}};
    int stops[12];
    ZXKXMultipliersRules::drawScreen(draw, weights, total, last, stops);
    ZXKXMultipliersRules::drawScreen(draw, weights, total, last, stops + 3);
    EXPECT_EQ(last[0], 100);
    EXPECT_EQ(last[1], 200);
    EXPECT_EQ(last[2], 300);
    EXPECT_EQ(stops[3], Frame::stopFor(weights, 36, 100));
    // Three draws for screen 0 and seven for screen 1 use up all ten.
    EXPECT_TRUE(draw.draws.empty());
}

TEST_F(MachineFeaturesTest, BLVStarsMultiplierReelDrawsByItsOwnWeights) {
    const int32_t* weights = ZXKBLVStarRules::kMultiplierWeights;
    ASSERT_EQ(Frame::total(weights, 6), 114);
    int perStop[6] = {};
    // A stop is the first whose running total of weights is at or above r. Since r starts at 0,
    // the first stop, of weight 62, gets 63 values, and the last, of weight 2, gets one.
    for (int32_t r = 0; r < 114; ++r) ++perStop[Frame::stopFor(weights, 6, r)];
    EXPECT_EQ(perStop[0], 63);  // r = 0 to 62
    EXPECT_EQ(perStop[5], 1);   // r = 113 only
    int32_t last = -1;
    // 113 + 114 * 7 is 911, which modulo 114 is 113, the one value of stop 5. The last draw of -1
    // equals no remainder, so nothing is redrawn.
    ListDraw draw{{113 + 114 * 7}};
    EXPECT_EQ(ZXKBLVStarRules::drawMultiplierStop(draw, weights, 114, last), 5);
    EXPECT_EQ(ZXKBLVStarRules::kMultiplierCodes[5], 2132);
}

TEST_F(MachineFeaturesTest, BLVStarsBonusWheelArray) {
    const int32_t* codes = ZXKBLVStarRules::kMultiplierCodes;
    const int32_t* weights = ZXKBLVStarRules::kMultiplierWeights;
    const std::string builtIn = joined(codes, 6, '|') + "|" + joined(weights, 6, '|');
    struct Case {
        std::string text;
        bool marker;
        int32_t firstWeight;  // after the call
        int32_t secondWeight;
    };
    // The marker is true for each row whose values differ from the built-in twelve, even when the
    // weights are taken, as with 100, 0, 0, 0, 0, 0. The negative row adds up to 92, so a check of
    // the total alone would let it through.
    const Case cases[] = {
        {builtIn, false, 62, 25},
        {joined(codes, 6, ',') + "|" + joined(weights, 6, ','), false, 62, 25},
        {joined(codes, 6, ',') + "|100,0,0,0,0,0", true, 100, 0},
        {joined(codes, 6, ',') + "|62,25,15,7,3", true, 62, 25},    // eleven
        {builtIn + ",1", true, 62, 25},                             // thirteen
        {"", true, 62, 25},                                         // absent
        {joined(codes, 6, ',') + "|1,0,0,0,0,0", true, 62, 25},     // total 1: refused
        {joined(codes, 6, ',') + "|70,-5,15,7,3,2", true, 62, 25},  // negative: refused
    };
    for (const Case& c : cases) {
        // Fresh copies for every row: a refused text must leave the built-in weights, not those an
        // earlier row put there.
        int32_t heldCodes[6];
        int32_t heldWeights[6];
        std::copy(codes, codes + 6, heldCodes);
        std::copy(weights, weights + 6, heldWeights);
        engine::Log::clear();
        EXPECT_EQ(ZXKBLVStarRules::takeBonusWheel(c.text, heldCodes, heldWeights), c.marker)
            << c.text;
        EXPECT_EQ(heldWeights[0], c.firstWeight) << c.text;
        EXPECT_EQ(heldWeights[1], c.secondWeight) << c.text;
    }
    // The log is cleared ahead of each row, so what it holds here comes from the last one, the
    // negative weight.
    EXPECT_TRUE(engine::Log::contains("weight table from bonus_wheel_array refused"));
    // With the weights 100, 0, 0, 0, 0, 0 every draw lands on x2.
    int32_t heavy[6] = {100, 0, 0, 0, 0, 0};
    for (int32_t r = 0; r < 100; ++r) EXPECT_EQ(Frame::stopFor(heavy, 6, r), 0);
}

TEST_F(MachineFeaturesTest, CrystalSlotsThirdReelHasItsOwnStripAndTables) {
    const int32_t* third = ZXKCrystalSlotRules::kThirdStrip;
    EXPECT_EQ(third[22], 2125);
    EXPECT_EQ(ZXKCrystalSlotRules::kStrip[34], 2119);
    // The pay reads reel 3 from the third strip: stops 34, 34, 22 show 2119, 2119, 2125.
    const int codes[3] = {ZXKCrystalSlotRules::kStrip[34], ZXKCrystalSlotRules::kStrip[34],
                          third[22]};
    EXPECT_EQ(ZXKCrystalSlotRules::pay(codes).multiple, 1000);
    // Blanks stand on the odd stops of both strips.
    for (int stop = 1; stop < 36; stop += 2) {
        EXPECT_EQ(ZXKCrystalSlotRules::kStrip[stop], Frame::kBlank);
        EXPECT_EQ(third[stop], Frame::kBlank);
    }
    EXPECT_EQ(Frame::total(ZXKCrystalSlotRules::kThirdWeights[0], 36),
              std::accumulate(ZXKCrystalSlotRules::kThirdWeights[0],
                              ZXKCrystalSlotRules::kThirdWeights[0] + 36, 0));
}

TEST_F(MachineFeaturesTest, CrystalSlotsBonusWheelArray) {
    auto heldTables = [](int32_t(&tables)[5][45]) {
        for (int level = 0; level < 5; ++level) {
            std::copy(ZXKCrystalSlotRules::kThirdWeights[level],
                      ZXKCrystalSlotRules::kThirdWeights[level] + 36, tables[level]);
        }
    };
    std::string builtIn;
    for (int level = 0; level < 5; ++level) {
        builtIn += (level ? "|" : "") + joined(ZXKCrystalSlotRules::kThirdWeights[level], 36, ',');
    }
    // Each level has room for 45 weights, of which the 36 stops of this strip fill the first 36.
    int32_t tables[5][45];
    heldTables(tables);
    EXPECT_FALSE(ZXKCrystalSlotRules::takeBonusWheel(builtIn, tables));

    // 179 values, or none: nothing written, the marker shows.
    EXPECT_TRUE(ZXKCrystalSlotRules::takeBonusWheel(builtIn.substr(0, builtIn.rfind(',')), tables));
    EXPECT_TRUE(ZXKCrystalSlotRules::takeBonusWheel("", tables));
    EXPECT_EQ(tables[4][35], ZXKCrystalSlotRules::kThirdWeights[4][35]);

    // A new level 1 is taken; a level 3 of zeros is refused and keeps its table.
    std::string changed;
    for (int level = 0; level < 5; ++level) {
        std::string row;
        for (int stop = 0; stop < 36; ++stop) {
            // Level 1 gets the weights 10 to 45, which add up to 360 + 630 = 990.
            const int32_t w = level == 1   ? 10 + stop
                              : level == 3 ? 0
                                           : ZXKCrystalSlotRules::kThirdWeights[level][stop];
            row += (stop ? "," : "") + std::to_string(w);
        }
        changed += (level ? "|" : "") + row;
    }
    // Levels are judged one by one: the refused zeros of level 3 do not keep level 1 from being
    // taken.
    EXPECT_TRUE(ZXKCrystalSlotRules::takeBonusWheel(changed, tables));
    EXPECT_EQ(tables[1][0], 10);
    EXPECT_EQ(Frame::total(tables[1], 36), 36 * 10 + 35 * 36 / 2);
    EXPECT_EQ(tables[3][0], ZXKCrystalSlotRules::kThirdWeights[3][0]);
}

}  // namespace
