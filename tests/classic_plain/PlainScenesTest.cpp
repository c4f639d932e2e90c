/*
 * Opens the plain classic machines as real scenes and plays them through the spin button, checking
 * credit, shown symbols and win marks against the rules. Most tests open a machine, tap, let the
 * reels stop and then compare the balance; for a chosen line the stops are overwritten after the
 * tap, since the reels read them as they stop. Pay tables are written as codes and turned into
 * stops by searching the reel's strip. Other tests call generateResult directly, or answer the
 * machine's record request to see which downloaded weights are taken. Server settings, chips and
 * the generator are shared state, so the tests set what they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engine/Random.h"
#include "machines/classic_plain/PlainMachineModel.h"
#include "machines/classic_plain/ZXKBLVStar.h"
#include "machines/classic_plain/ZXKBLVStarRules.h"
#include "machines/classic_plain/ZXKCrazyCherry.h"
#include "machines/classic_plain/ZXKCrystalSlot.h"
#include "machines/classic_plain/ZXKCrystalSlotRules.h"
#include "machines/classic_plain/ZXKDiamond.h"
#include "machines/classic_plain/ZXKDoubleDiamond.h"
#include "machines/classic_plain/ZXKGoldenSlot.h"
#include "machines/classic_plain/ZXKNeonSlot.h"
#include "machines/classic_plain/ZXKQuintuple5x.h"
#include "machines/classic_plain/ZXKQuintuple5xRules.h"
#include "machines/classic_plain/ZXKXMultipliers.h"
#include "server/ServerData.h"
#include "slot/Reel.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

// Tells the pay table checks which codes the two unusual reels carry, so that a code is looked up
// on the reel it will really stop on. The strips are read from the open machine, not from the
// built-in rules, so a strip replaced by the server's record is searched in its new form.
class PlainScenesTest : public PlainSceneTest {
  protected:
    std::vector<int> reelStrip(int reel) const override {
        // The fourth reel of this machine has six multiplier stops; the base version would return
        // the 36 codes of the common strip.
        if (auto* star = dynamic_cast<ZXKBLVStar*>(machine); star && reel == 3)
            return std::vector<int>(star->multiplierCodes, star->multiplierCodes + 6);
        // The first two reels share the common strip, and the third has 36 codes of its own.
        if (auto* crystal = dynamic_cast<ZXKCrystalSlot*>(machine); crystal && reel == 2)
            return std::vector<int>(crystal->thirdStrip, crystal->thirdStrip + 36);
        return PlainSceneTest::reelStrip(reel);
    }
};

struct MachineRow {
    int code;
    const char* className;
    // Also the number of bets a spin costs: four for 2003.
    int reelSets;
    // Reels in one set; the fourth of 2011 is its multiplier reel.
    int reels;
};

const MachineRow kMachines[] = {{2001, "ZXKQuintuple5x", 1, 3},  {2003, "ZXKXMultipliers", 4, 3},
                                {2007, "ZXKDiamond", 1, 3},      {2008, "ZXKCrazyCherry", 1, 3},
                                {2011, "ZXKBLVStar", 1, 4},      {2020, "ZXKCrystalSlot", 1, 3},
                                {2021, "ZXKNeonSlot", 1, 3},     {2024, "ZXKGoldenSlot", 1, 3},
                                {2025, "ZXKDoubleDiamond", 1, 3}};

// Each machine opens through the factory, builds its reel sets and pays every drawn spin what
// its rules pay for the stops it stopped on.
TEST_F(PlainScenesTest, EveryMachineOpensSpinsAndPaysItsRulesForTheDrawnStops) {
    for (const MachineRow& row : kMachines) {
        SCOPED_TRACE(row.code);
        ASSERT_NE(open(row.code), nullptr);
        // typeid names are mangled differently by each compiler, so the class name is searched for
        // inside the string.
        EXPECT_NE(std::string(typeid(*machine).name()).find(row.className), std::string::npos);
        EXPECT_FALSE(machine->isLoading);
        EXPECT_EQ(machine->totalSlots, row.reelSets);
        for (int s = 0; s < row.reelSets; ++s) {
            ASSERT_NE(machine->slotScreens[s], nullptr);
            EXPECT_EQ(machine->slotScreens[s]->getPhysicalReels().size(), size_t(row.reels));
        }
        const PlainMachineModel* model = PlainMachineModel::find(row.code);
        ASSERT_NE(model, nullptr);
        // A fixed seed per machine makes the twelve spins, and so any failure, repeatable.
        engine::Random::seed(uint32_t(row.code));
        for (int spin = 0; spin < 12; ++spin) {
            const uint64_t before = machine->totalScore;
            tap();
            settle();
            int64_t multiple = 0;
            for (int s = 0; s < row.reelSets; ++s) {
                int codes[4] = {};
                machine->lineCodes(s, codes);
                // The multiples of the reel sets add up, because each set is paid on the single
                // bet and not on the whole stake.
                multiple += model->pay(codes).multiple;
                const std::vector<int> shown = shownCodes(s);
                ASSERT_EQ(shown.size(), size_t(row.reels));
                // The three line positions are compared; where there is a fourth reel, its code
                // reaches the check through pay.
                for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[size_t(i)], codes[i]) << s;
                // The line the payment kept from spin to spin is this spin's, none of the last.
                ASSERT_EQ(machine->lineSprites.size(), size_t(row.reelSets));
                EXPECT_EQ(machine->lineSprites[size_t(s)], machine->lineSpritesOf(s)) << s;
            }
            EXPECT_EQ(machine->currentWin, uint64_t(100 * multiple));
            // The stake is 100 for each reel set, so 400 for 2003. Coins from a level reached by
            // the spin are credited apart from currentWin and must be added, or the balance would
            // seem too high.
            EXPECT_EQ(machine->totalScore, before - 100u * uint64_t(row.reelSets) +
                                               machine->currentWin + levelUpCoins());
        }
    }
}

TEST_F(PlainScenesTest, DoubleDiamondPaysItsTable) {
    ASSERT_NE(open(2025), nullptr);
    // 2123 stands in and triples the line: 2117 2104 2117 pays 2 and becomes 6 with 2123 in first
    // place, and the 10 of three 2117 becomes 30 with one in the middle. Three 2123 have a pay of
    // their own, 100, and two of them around 2148 pay nothing.
    expectLinePays({{{2123, 2148, 2123}, 0},
                    {{2123, 2148, 2117}, 1},
                    {{2123, 2104, 2105}, 0},
                    {{2123, 2104, 2117}, 6},
                    {{2117, 2123, 2117}, 30},
                    {{2117, 2104, 2117}, 2},
                    {{2117, 2117, 2117}, 10},
                    {{2123, 2123, 2123}, 100},
                    {{2123, 2123, 2104}, 675}});
}

TEST_F(PlainScenesTest, CrazyCherryPaysItsTable) {
    ASSERT_NE(open(2008), nullptr);
    // 2122 doubles a line that pays: 4 becomes 8 and 6 becomes 12. It brings no pay of its own to
    // 2103 2105 or when two of it stand around 2148; three of it pay 500.
    expectLinePays({{{2117, 2148, 2122}, 8},
                    {{2117, 2148, 2117}, 4},
                    {{2122, 2148, 2122}, 0},
                    {{2117, 2148, 2148}, 2},
                    {{2117, 2117, 2117}, 6},
                    {{2117, 2122, 2117}, 12},
                    {{2122, 2103, 2105}, 0},
                    {{2122, 2103, 2117}, 8},
                    {{2105, 2106, 2105}, 5},
                    {{2122, 2122, 2122}, 500}});
}

TEST_F(PlainScenesTest, Quintuple5xPaysItsTable) {
    ASSERT_NE(open(2001), nullptr);
    // The factors of different wilds multiply: 2122, 2123 and 2125 give 2 x 3 x 5 = 30. A wild
    // also pays its factor where the line has no pay, as 2123 2102 2105 gives 3, and otherwise
    // multiplies it: 2101 2101 2103 pays 20, and 60 with 2123 in first place. Some rows have fixed
    // pays instead, such as 2122 2123 2122 with 300, where the factors would give only 12.
    expectLinePays({{{2127, 2127, 2127}, 2000},
                    {{2125, 2125, 2125}, 500},
                    {{2122, 2123, 2122}, 300},
                    {{2123, 2123, 2123}, 27},
                    {{2122, 2123, 2125}, 30},
                    {{2104, 2122, 2122}, 100},
                    {{2107, 2127, 2107}, 100},
                    {{2122, 2148, 2148}, 2},
                    {{2125, 2148, 2102}, 5},
                    {{2122, 2123, 2148}, 6},
                    {{2101, 2101, 2103}, 20},
                    {{2102, 2103, 2104}, 5},
                    {{2105, 2106, 2107}, 3},
                    {{2101, 2102, 2105}, 0},
                    {{2123, 2101, 2103}, 60},
                    {{2123, 2105, 2106}, 9},
                    {{2123, 2102, 2105}, 3}});
}

TEST_F(PlainScenesTest, GoldenSlotPaysItsTable) {
    ASSERT_NE(open(2024), nullptr);
    // A single 2121 completes a line without raising it: 2104 2121 2104 pays the same 75 as three
    // 2104. Two of them double it to 150. On a line without a pay, one 2121 still gives 1 and two
    // give 2.
    expectLinePays({{{2121, 2121, 2121}, 1000},
                    {{2121, 2121, 2148}, 2},
                    {{2121, 2148, 2148}, 1},
                    {{2121, 2102, 2105}, 1},
                    {{2104, 2121, 2104}, 75},
                    {{2121, 2104, 2121}, 150},
                    {{2104, 2104, 2104}, 75},
                    {{2121, 2102, 2104}, 10},
                    {{2121, 2105, 2107}, 5},
                    {{2102, 2103, 2104}, 10},
                    {{2105, 2106, 2107}, 5},
                    {{2102, 2105, 2107}, 0}});
}

TEST_F(PlainScenesTest, NeonSlotPaysItsTableAndMarksWith2408) {
    ASSERT_NE(open(2021), nullptr);
    // 2125 multiplies by 5: two of them beside 2104 give 15 x 25 = 375, and three alone give 5 x 5
    // x 5 = 125. The last row must stay a winning one with all three places marked, because the
    // marks below are read from that spin.
    expectLinePays({{{2125, 2125, 2104}, 375},
                    {{2125, 2125, 2125}, 125},
                    {{2122, 2122, 2122}, 8},
                    {{2104, 2148, 2104}, 0},
                    {{2104, 2104, 2104}, 15}});
    for (engine::Sprite* sprite : machine->lineSpritesOf(0))
        EXPECT_EQ(dynamic_cast<QMElemnt*>(sprite)->getACode(), 2408);
}

TEST_F(PlainScenesTest, CrystalSlotPaysByItsSecondStrip) {
    ASSERT_NE(open(2020), nullptr);
    // The third code decides what the first two are worth: 2119 2119 pays 1000 with 2125, 100 with
    // 2121 and nothing with 2148. The highest code does not rescue a losing pair, as 2105 2102
    // 2125 pays 0.
    expectLinePays({{{2119, 2119, 2125}, 1000},
                    {{2119, 2119, 2121}, 100},
                    {{2119, 2119, 2148}, 0},
                    {{2102, 2119, 2123}, 30},
                    {{2119, 2105, 2122}, 4},
                    {{2105, 2107, 2124}, 4},
                    {{2105, 2102, 2125}, 0}});
}

TEST_F(PlainScenesTest, BLVStarMultipliesTheLineByItsMultiplierReel) {
    ASSERT_NE(open(2011), nullptr);
    // The fourth code multiplies the pay of the first three: three 2117 are worth 5, so 2122 (x2)
    // makes 10. A line worth nothing stays at 0 even with 2132, the multiplier that brings three
    // 2126 to 800.
    expectLinePays({{{2126, 2126, 2126, 2132}, 800},
                    {{2105, 2105, 2105, 2122}, 2},
                    {{2117, 2117, 2101, 2122}, 4},
                    {{2117, 2117, 2117, 2122}, 10},
                    {{2101, 2102, 2126, 2123}, 6},
                    {{2106, 2126, 2106, 2122}, 2},
                    {{2102, 2105, 2126, 2132}, 0}});
}

// Four screens for four times the bet: two losing screens darken, two winning ones glow.
TEST_F(PlainScenesTest, XMultipliersPaysItsFourScreensForFourTimesTheBet) {
    ASSERT_NE(open(2003, 1000000, 1000), nullptr);
    const uint64_t before = machine->totalScore;
    // 2104 x3 on screen 1 pays 25, 2104 2122 2122 on screen 3 pays 100.
    spinOn({0, 0, 0, 7, 7, 7, 0, 2, 4, 7, 15, 15});
    EXPECT_EQ(machine->currentWin, 125000u);
    EXPECT_EQ(machine->totalScore, before - 4000 + 125000 + levelUpCoins());
    // The store and the machine keep separate totals, which must agree after a win has been
    // credited.
    EXPECT_EQ(GameManager::getInstance()->getChips(), machine->totalScore);
    const bool dark[4] = {true, false, true, false};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(machine->slotScreens[s]->getChildByTag(SlotScreen::kDarkOverlayTag) != nullptr,
                  dark[s])
            << s;
        for (engine::Sprite* sprite : machine->lineSpritesOf(s)) {
            // Symbols on a darkened screen carry -1, those of a winning line the mark 2407.
            EXPECT_EQ(dynamic_cast<QMElemnt*>(sprite)->getACode(), dark[s] ? -1 : 2407) << s;
        }
    }
    EXPECT_EQ(machine->animNodeVec.size(), 4u);

    // Chips that do not cover four bets open no spin.
    GameManager::getInstance()->setChips(3999);
    // Both totals are lowered to one chip below the stake of 4 x 1000, so the two agree when the
    // tap is judged.
    machine->totalScore = 3999;
    tap();
    EXPECT_FALSE(machine->isRolling);
    EXPECT_EQ(machine->totalScore, 3999u);
}

// A win that would pass the chips cap is refused by the store; the machine keeps its total.
TEST_F(PlainScenesTest, XMultipliersKeepsItsChipsWhenTheStoreRefusesTheTotal) {
    // The balance starts just under the cap and the stake takes 4000, leaving the cap less 5000.
    // Screen 0 then wins 2000 times the bet, far more than that gap, while the other three screens
    // pay nothing.
    ASSERT_NE(open(2003, GameManager::kChipsCap - 1000, 1000), nullptr);
    spinOn({19, 19, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The win is still shown in full; it is the balance that goes without it.
    EXPECT_EQ(machine->currentWin, 2000000u);
    EXPECT_EQ(machine->totalScore, GameManager::kChipsCap - 5000 + levelUpCoins());
    // The refusal is reported as the system error.
    bool reported = false;
    // Other reports may have been sent as well, so the flag stays set once one of them names the
    // error.
    for (const Received& r : received()) {
        auto column = r.body.find("column");
        reported =
            reported || (column != r.body.end() && column->second.asString() == "system_error");
    }
    EXPECT_TRUE(reported);
}

TEST_F(PlainScenesTest, TheStrategyWinPlacesALowRowOnceAndWaitsAboveABetOf1000) {
    ASSERT_NE(open(2001, 1500, 100), nullptr);
    // Must be set before the tap, since the spin's result is chosen from it.
    ServerData::getInstance()->setserver_strategy(1);
    engine::Random::seed(11);
    tap();
    settle();
    const std::vector<int> stops(machine->resultStops, machine->resultStops + 3);
    bool lowRow = false;
    // Which of the low rows is placed depends on the draw, so any of them is accepted.
    for (const auto& row : ZXKQuintuple5xRules::kStrategyLow)
        lowRow = lowRow || stops == std::vector<int>(row, row + 3);
    EXPECT_TRUE(lowRow);
    // The placed row pays 100 times the bet of 100.
    EXPECT_EQ(machine->currentWin, 10000u);
    // The win is used up by being placed, and the stored flag records that it was given.
    EXPECT_FALSE(machine->strategyWin);
    EXPECT_TRUE(QMUserDefault::getInstance()->getBoolForKey(RecordKey::strategy_assigned));

    machine->currentBet = 5000;
    // Set again by hand to stand for a win still to be given. At a bet of 5000 generateResult must
    // leave it waiting and not spend it.
    machine->strategyWin = true;
    machine->generateResult(0);
    EXPECT_TRUE(machine->strategyWin);
}

// While the server's diagnostics are on, win control does not redraw Double Diamond's wins.
TEST_F(PlainScenesTest, DoubleDiamondSkipsWinControlWhileBiasing) {
    for (int biasing : {0, 1}) {
        // Both rounds start from a new machine and the same seed, so the server's biasing status
        // is the setting that differs.
        ASSERT_NE(open(2025, 100000000, 100000), nullptr);
        ServerData::getInstance()->setserver_win_control(1);
        ServerData::getInstance()->biasing_status = biasing;
        engine::Random::seed(5);
        int wins = 0;
        for (int spin = 0; spin < 40; ++spin) {
            machine->generateResult(0);
            machine->calculatePayment(false);
            // The forecast after calculatePayment is enough here, with no reels spun; 100000 is
            // one full bet.
            if (machine->currentWinForcast >= 100000) ++wins;
        }
        if (biasing) {
            EXPECT_GT(wins, 0);
        } else {
            EXPECT_EQ(wins, 0);
        }
        // ServerData is a single shared object, so the status would otherwise leak into whatever
        // runs next.
        ServerData::getInstance()->biasing_status = 0;
    }
}

TEST_F(PlainScenesTest, BLVStarTakesOnlyASoundBonusWheel) {
    struct Row {
        std::string text;
        bool marker;
        int32_t firstWeight;
    };
    const std::string codes = "2122,2123,2125,2127,2130,2132";
    // Weights are taken when there are exactly six, none is negative and the total is at least 2.
    // Five or seven entries, 1,0,0,0,0,0 with its total of 1, and the -2 all leave the first
    // weight at 62. In the last row 100 on a single stop is enough. The marker does not tell
    // whether weights were taken: it shows for that last row as well as for the refused ones.
    const Row rows[] = {
        {codes + "|62|25|15|7|3|2", false, 62},  {codes + "|62,25,15,7,3", true, 62},
        {codes + "|62,25,15,7,3,2,1", true, 62}, {"", true, 62},
        {codes + "|1,0,0,0,0,0", true, 62},      {codes + "|62,25,15,7,3,-2", true, 62},
        {codes + "|100,0,0,0,0,0", true, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto* star = open<ZXKBLVStar>(2011);
        ASSERT_NE(star, nullptr);
        // An empty text stands for a record that lacks the key altogether.
        answerRecord(row.text.empty() ? recordJson(2011, {})
                                      : recordJson(2011, {{"bonus_wheel_array", row.text}}));
        EXPECT_EQ(hasMarker(), row.marker);
        EXPECT_EQ(star->multiplierWeights[0], row.firstWeight);
        // The total has to follow the weights in use, whether taken or kept, because the draw is
        // reduced by it.
        EXPECT_EQ(star->secondTotalWeight, PlainFrameRules::total(star->multiplierWeights, 6));
    }
    // With all the weight on x2, every draw multiplies by 2 (no near miss rewrites it here).
    ServerData::getInstance()->setserver_false_win(0);
    engine::Random::seed(2);
    for (int spin = 0; spin < 5; ++spin) {
        machine->generateResult(0);
        EXPECT_EQ(machine->resultStops[3], 0);
    }
}

TEST_F(PlainScenesTest, CrystalSlotTakesItsSecondStripAndOnlyASoundWheelPerLevel) {
    auto* crystal = open<ZXKCrystalSlot>(2020);
    ASSERT_NE(crystal, nullptr);
    std::vector<int> third(ZXKCrystalSlotRules::kThirdStrip, ZXKCrystalSlotRules::kThirdStrip + 36);
    // Exchanging two stops keeps the set of codes the same and changes just their places, so the
    // new strip can be told from the built-in one by its first stop.
    std::swap(third[0], third[22]);  // 2125 on stop 0
    std::vector<int> wheel;
    // The five levels lie one after another, 36 weights each, 180 in all.
    for (int level = 0; level < 5; ++level)
        wheel.insert(wheel.end(), ZXKCrystalSlotRules::kThirdWeights[level],
                     ZXKCrystalSlotRules::kThirdWeights[level] + 36);
    // 40 = 36 + 4, so this is level 1, stop 4.
    wheel[40] = 7;                                          // level 1 changes
    std::fill(wheel.begin() + 72, wheel.begin() + 108, 0);  // level 2 has nothing to draw
    answerRecord(recordJson(2020, {{"special_physical_reel", joined(third)},
                                   {"bonus_wheel_array", joined(wheel, "|")}}));
    EXPECT_EQ(crystal->thirdStrip[0], 2125);
    EXPECT_EQ(crystal->thirdWeights[1][4], 7);
    // A level whose total is 0 keeps its built-in weights, while the change to level 1 from the
    // same record is taken.
    EXPECT_EQ(crystal->thirdWeights[2][0], ZXKCrystalSlotRules::kThirdWeights[2][0]);
    // The total belongs to the payout level in play, not to the whole wheel.
    EXPECT_EQ(crystal->secondTotalWeight,
              PlainFrameRules::total(crystal->thirdWeights[crystal->payoutLevel], 36));
    EXPECT_TRUE(hasMarker());
    // 2119, 2119 and the new stop 0 of the third reel pay 1000.
    expectPays({{{8, 8, 0}, 1000}});

    // Opened anew so that the marker left by the first record cannot satisfy the check below.
    ASSERT_NE(open(2020), nullptr);
    // One weight short of the 180 that five levels of 36 need.
    wheel.assign(179, 10);
    answerRecord(recordJson(2020, {{"bonus_wheel_array", joined(wheel)}}));
    EXPECT_TRUE(hasMarker());
}

}  // namespace
