/*
 * Plays machine 2007 in a scene and checks its line pays, stop timing, flash, anticipation, near
 * misses and the tables a server record brings. A spin starts with tap(), which also draws the
 * stops; tests that need a given line overwrite resultStops right after it, before the first reel
 * stands at 0.5 s. From there run() stops the clock between two reel stops, to look at effects
 * midway, and settle() plays the spin out before the win is read. Wins are the line's multiple
 * times the bet of 100.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "machines/classic_plain/ZXKDiamond.h"
#include "machines/classic_plain/ZXKDiamondRules.h"
#include "server/ServerData.h"
#include "slot/Reel.h"
#include "tests/classic_plain/PlainSceneTest.h"

namespace {

class DiamondSceneTest : public PlainSceneTest {};

TEST_F(DiamondSceneTest, TheFactoryOpensItWithOneReelSetOfThreeReels) {
    ZXKDiamond* diamond = open<ZXKDiamond>(2007);
    ASSERT_NE(diamond, nullptr);
    EXPECT_FALSE(diamond->isLoading);
    ASSERT_NE(diamond->slotScreens[0], nullptr);
    EXPECT_EQ(diamond->slotScreens[0]->getPhysicalReels().size(), 3u);
    EXPECT_EQ(diamond->slotScreens[1], nullptr);
    EXPECT_EQ(diamond->payLineCount, 1u);
    EXPECT_TRUE(std::equal(diamond->strip, diamond->strip + 36, ZXKDiamondRules::kStrip));
    // The total must belong to the table of the current payout level, as the weights differ from
    // level to level.
    EXPECT_EQ(diamond->totalWeight,
              PlainFrameRules::total(ZXKDiamondRules::kWeights[diamond->payoutLevel], 36));
}

TEST_F(DiamondSceneTest, EachLinePaysWhatItsRulesPay) {
    ASSERT_NE(open(2007), nullptr);
    // Each row gives three stops and the multiple of their line. Stop 1 is a wild: alone it pays
    // 2, and with a second one at 13 it pays 4.
    expectPays({{{1, 13, 27}, 1200},
                {{1, 0, 13}, 4},
                {{1, 0, 2}, 2},
                {{9, 13, 7}, 2},
                {{7, 5, 3}, 3},
                {{7, 11, 5}, 3},
                {{7, 11, 19}, 10},
                {{9, 15, 23}, 40},
                {{3, 13, 21}, 50},
                {{0, 2, 4}, 0}});
}

TEST_F(DiamondSceneTest, DrawnSpinsStopWhereTheyWereDrawnAndPayTheirRules) {
    ASSERT_NE(open(2007), nullptr);
    // A fixed seed makes the 25 draws the same on each run, so a failure can be repeated.
    engine::Random::seed(7);
    for (int spin = 0; spin < 25; ++spin) {
        // Read before tap(), because the bet of 100 leaves the score when the spin starts.
        const uint64_t before = machine->totalScore;
        tap();
        // Copied before the reels move, to show later that the stops were not changed on the way.
        const std::vector<int> drawn(machine->resultStops, machine->resultStops + 3);
        settle();
        int codes[4] = {};
        machine->lineCodes(0, codes);
        EXPECT_EQ(std::vector<int>(machine->resultStops, machine->resultStops + 3), drawn);
        EXPECT_EQ(shownCodes(), std::vector<int>(codes, codes + 3));
        const uint64_t win = 100u * uint64_t(ZXKDiamondRules::pay(codes).multiple);
        EXPECT_EQ(machine->currentWin, win);
        // Coins from a level gained during the spin also land in the score, so they are added to
        // the expected sum.
        EXPECT_EQ(machine->totalScore, before - 100 + win + levelUpCoins());
    }
}

TEST_F(DiamondSceneTest, AFalseWinRewritesALosingDrawIntoANearMiss) {
    ASSERT_NE(open(2007), nullptr);
    ServerData::getInstance()->setserver_false_win(1);
    engine::Random::seed(3);
    int nearMisses = 0;
    for (int spin = 0; spin < 20; ++spin) {
        tap();
        settle();
        const int* s = machine->resultStops;
        // Two reels on the same exact stop, the third on a blank beside a near stop.
        for (int p = 0; p < 3; ++p) {
            // p is the odd reel out, and a and b are the other two, taken round the ring of three.
            const int a = s[(p + 1) % 3], b = s[(p + 2) % 3];
            if (a != b || (a != 3 && a != 9) || s[p] % 2 != 0) continue;
            // Neighbours wrap round the 36 stops; adding 35 steps back by one without going below
            // zero. Stop 0 has 1 above and 35 below, so it counts as lying beside a near stop.
            const int up = (s[p] + 1) % 36, down = (s[p] + 35) % 36;
            if (up == 1 || up == 3 || up == 9 || down == 1 || down == 3 || down == 9) {
                ++nearMisses;
                EXPECT_EQ(machine->currentWin, 0u);
                // A spin counts once, whichever reel is the odd one.
                break;
            }
        }
    }
    EXPECT_GT(nearMisses, 10);
}

TEST_F(DiamondSceneTest, TwoMatchingReelsHoldTheLastReelWithTheGlowAndSound) {
    ASSERT_NE(open(2007), nullptr);
    tap();
    std::fill(machine->resultStops, machine->resultStops + 3, 9);
    // The first reel stops after 0.5 s, the second after 1.0 s; the glow shows then.
    run(1.45);
    EXPECT_TRUE(machine->getExcitementChecked());
    EXPECT_EQ(effectCount("excitement"), 1);
    ASSERT_EQ(machine->animNodeVec.size(), 1u);
    auto* glow = dynamic_cast<engine::Sprite*>(machine->animNodeVec[0]);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getImageName(), "Glows/glowYellow.png");
    // This brings the clock to 4.45 s. A spin without the anticipation is over by 2.45 s, so a
    // reel still rolling here is being held.
    run(3.0);
    EXPECT_TRUE(machine->isRolling);
    settle();
    EXPECT_EQ(machine->currentWin, 4000u);
    // The old glow may be gone by now, so its pointer is compared but never followed.
    EXPECT_TRUE(machine->animNodeVec.empty() || machine->animNodeVec[0] != glow);
}

TEST_F(DiamondSceneTest, PairsOutsideTheTableStopAtTheNormalPace) {
    ASSERT_NE(open(2007), nullptr);
    tap();
    machine->resultStops[0] = 7;  // 2105 never starts it
    machine->resultStops[1] = 11;
    machine->resultStops[2] = 0;
    run(1.45);
    // The check did run and turned the pair down, which tells this case from one where it was
    // never reached.
    EXPECT_TRUE(machine->getExcitementChecked());
    EXPECT_EQ(effectCount("excitement"), 0);
    run(1.0);
    EXPECT_FALSE(machine->isRolling);
}

TEST_F(DiamondSceneTest, AWildOnTheFirstReelFlashes) {
    ASSERT_NE(open(2007), nullptr);
    tap();
    machine->resultStops[0] = 1;
    machine->resultStops[1] = 7;
    machine->resultStops[2] = 0;
    // At 0.9 s the first reel stands and the second, due at 1.0 s, still rolls. The count after
    // settle() shows that the later stops add no second flash.
    run(0.9);
    EXPECT_TRUE(machine->getFadeInOutChked());
    EXPECT_EQ(effectCount("flash"), 1);
    settle();
    EXPECT_EQ(effectCount("flash"), 1);
}

TEST_F(DiamondSceneTest, TheServerStripAndTablesApplyAndUnsoundTablesAreRefused) {
    ASSERT_NE(open(2007), nullptr);
    std::vector<int> strip(ZXKDiamondRules::kStrip, ZXKDiamondRules::kStrip + 36);
    std::swap(strip[3], strip[9]);
    std::vector<int> level0(36, 5);
    std::vector<int> negative(36, 5);
    // One negative weight is enough to refuse a whole table.
    negative[4] = -1;
    // Sound over 45 entries but nothing to draw on the 36 stops of this family.
    std::vector<int> emptyStops(36, 0);
    // Nine weights of 9 sum to 81 over 45 entries, yet the first 36 sum to 0, so a draw over them
    // could pick nothing.
    emptyStops.resize(45, 9);
    answerRecord(recordJson(2007, {{"physical_reel", joined(strip)},
                                   {"payout_array_85", joined(level0)},
                                   {"payout_array_92", joined(negative)},
                                   {"payout_array_97", joined(emptyStops)}}));
    EXPECT_EQ(machine->strip[3], 2103);
    EXPECT_EQ(machine->strip[9], 2107);
    // Tables are judged one by one: level 0 is taken although levels 1 and 2 of the same record
    // keep their built-in weights.
    EXPECT_EQ(machine->reelWeights[0][0], 5);
    EXPECT_EQ(machine->reelWeights[1][4], ZXKDiamondRules::kWeights[1][4]);
    EXPECT_EQ(machine->reelWeights[2][0], ZXKDiamondRules::kWeights[2][0]);
    EXPECT_EQ(machine->totalWeight,
              PlainFrameRules::total(machine->reelWeights[machine->payoutLevel], 36));
    // The reels are rebuilt from the new strip, so the line shown is the line paid.
    expectPays({{{3, 3, 3}, 40}, {{9, 9, 9}, 25}});
}

TEST_F(DiamondSceneTest, TheComparisonMarkerShowsForOneDifferentWeightOnly) {
    struct Row {
        int level;
        int value;
        bool marker;
    };
    const char* const keys[5] = {"payout_array_85", "payout_array_92", "payout_array_97",
                                 "payout_array_140", "payout_array_300"};
    for (const Row& row : {Row{1, 20, false}, Row{3, 21, true}}) {
        ASSERT_NE(open(2007), nullptr);
        ServerData::getInstance()->biasing_status = 1;
        std::vector<int> weights(ZXKDiamondRules::kWeights[row.level],
                                 ZXKDiamondRules::kWeights[row.level] + 36);
        weights[0] = row.value;
        // Both rows also send a level 0 table of 35 entries, one short of the strip. The first row
        // expects no marker, so that short table must not raise it.
        answerRecord(recordJson(2007, {{"payout_array_85", joined(std::vector<int>(35, 1))},
                                       {keys[row.level], joined(weights)}}));
        EXPECT_EQ(hasMarker(), row.marker) << row.level;
        // ServerData is a single shared object that outlives the machine, so the flag is put back
        // for the next row and later tests.
        ServerData::getInstance()->biasing_status = 0;
    }
}

// A quick stop before the first reel stands settles every reel in 0.15 s and skips both the
// flash and the anticipation.
TEST_F(DiamondSceneTest, AQuickStopSettlesAtOnceWithoutFlashOrAnticipation) {
    ASSERT_NE(open(2007), nullptr);
    tap();
    std::fill(machine->resultStops, machine->resultStops + 3, 1);
    run(0.3);
    // A second tap while the reels roll asks for the quick stop; at 0.3 s no reel has stopped yet.
    tap();
    EXPECT_TRUE(machine->slotScreens[0]->getIsForceStop());
    run(0.25);
    EXPECT_FALSE(machine->isRolling);
    EXPECT_EQ(machine->currentWin, 120000u);
    // Stop 1 on the first reel would flash in a normal spin, so a count of 0 comes from the quick
    // stop and not from the line.
    EXPECT_EQ(effectCount("flash"), 0);
    EXPECT_EQ(effectCount("excitement"), 0);
}

}  // namespace
