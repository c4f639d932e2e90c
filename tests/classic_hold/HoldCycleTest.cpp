/*
 * Plays whole spins on opened hold machines and checks the win, the locked reels and the overlay
 * sprites that each spin leaves. A new wild locks its reel, and the locks last until a spin brings
 * no new wild or all three reels hold one. Later spins of a test build on the locks of earlier
 * ones, so their order matters. A tap draws the result and settling plays it out, so a test that
 * forces stops by hand writes them between the two, together with the wild count and flag that
 * belong to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "engine/AudioEngine.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "machines/classic_hold/ZXKFire.h"
#include "machines/classic_hold/ZXKFreeze.h"
#include "machines/classic_hold/ZXKHalloweenSlot.h"
#include "server/ServerData.h"
#include "tests/classic_hold/HoldSceneTest.h"

namespace {

using Locks = std::vector<bool>;

class HoldCycle : public HoldSceneTest {};

TEST_F(HoldCycle, AFireLocksItsReelUntilASpinBringsNoNewFire) {
    ASSERT_TRUE(openHold(2017));
    // 2122 with two bars: 1 x 2; reel 0 locks.
    spinHold({2, 4, 6});
    EXPECT_EQ(hold->currentWin, 200u);
    EXPECT_EQ(locks(), (Locks{true, false, false}));
    EXPECT_FALSE(hold->betChangeAllowed);
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag), 2);  // two flame sprites, made once

    // A new 2125 extends the hold: two fires with a 2107 pay 5 x 10.
    tap();
    // The forced values below therefore leave reel 0 out; its 2122 from the first spin goes on
    // counting.
    EXPECT_EQ(hold->resultStops[0], 2) << "a locked reel is not drawn";
    for (int reel : {1, 2}) hold->resultStops[reel] = reel == 1 ? 12 : 8;
    // The tap has already set the count and the flag for its own random draw, so both must be
    // rewritten to fit the forced stops, here one new fire on reel 1.
    hold->newWildCount = 1;
    hold->fireGenerated = true;
    settle();
    EXPECT_EQ(hold->currentWin, 5000u);
    EXPECT_EQ(locks(), (Locks{true, true, false}));
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag + 1), 2);

    // No new fire: the locked fires pay with a 2101 (20 x 10) and the hold ends.
    spinHold({0, 0, 0});
    // The zeros given for reels 0 and 1 have no effect, as both are locked. Only reel 2 moves to
    // stop 0, and the fires multiply its line by 2 x 5.
    EXPECT_EQ(hold->currentWin, 20000u);
    EXPECT_EQ(locks(), (Locks{false, false, false}));
    EXPECT_TRUE(hold->betChangeAllowed);
    // The flames stay until the next spin starts.
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag), 2);
    tap();
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag), 0);
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag + 1), 0);
    settle();
}

TEST_F(HoldCycle, ThreeFiresPayTwentyTimesTheirProductAndEndTheHold) {
    ASSERT_TRUE(openHold(2017));
    spinHold({2, 5, 5});  // 2122 with two blanks: nothing, but reel 0 locks
    EXPECT_EQ(hold->currentWin, 0u);
    EXPECT_EQ(locks(), (Locks{true, false, false}));
    spinHold({0, 12, 5});
    EXPECT_EQ(locks(), (Locks{true, true, false}));
    // The third fire is new as well; W = 3 ends the hold in the same credit pass.
    spinHold({0, 0, 22});
    // The fires multiply by 2, 5 and 2, so the win is 100 x 20 x 20 = 40,000.
    EXPECT_EQ(hold->currentWin, 100u * 20 * 2 * 5 * 2);
    EXPECT_EQ(locks(), (Locks{false, false, false}));
    EXPECT_TRUE(hold->betChangeAllowed);
}

TEST_F(HoldCycle, PaysThreeFivefoldFiresAtTheTopBetInSixtyFourBits) {
    ASSERT_TRUE(openHold(2017, 5000000, 100000000));
    spinHold({12, 5, 5});
    spinHold({0, 12, 5});
    spinHold({0, 0, 12});
    // 20 x 125 x 5,000,000 passes 32 bits.
    EXPECT_EQ(hold->currentWin, 12500000000ull);
    // The credited total must be as wide as the win; it also holds what was left of the balance,
    // so only a lower bound is checked.
    EXPECT_GE(hold->totalScore, 12500000000ull);
}

TEST_F(HoldCycle, TheBetButtonsRestWhileAReelIsLocked) {
    // Starting at 500 leaves a lower bet to step to, so an unchanged bet while locked means the
    // press was ignored and not that the lowest bet was reached.
    ASSERT_TRUE(openHold(2017, 500));
    auto pressBet = [this](int tag) {
        engine::MenuItem* item = engine::MenuItem::create();
        item->setTag(tag);
        item->setPosition(engine::Vec2(300, 40));
        hold->menuCB(item);
    };
    spinHold({2, 4, 6});
    ASSERT_TRUE(hold->anyLocked());
    pressBet(BET_DOWN_BUTTON_TAG);
    EXPECT_EQ(hold->currentBet, 500);
    // The spin without a new fire releases the hold, and the buttons work again.
    spinHold({0, 4, 6});
    ASSERT_FALSE(hold->anyLocked());
    pressBet(BET_DOWN_BUTTON_TAG);
    EXPECT_EQ(hold->currentBet, 100);
}

TEST_F(HoldCycle, NoNearMissAndNoScriptedWinWhileLocked) {
    ASSERT_TRUE(openHold(2017));
    spinHold({2, 5, 5});
    ASSERT_TRUE(hold->anyLocked());
    const int before[3] = {hold->resultStops[0], hold->resultStops[1], hold->resultStops[2]};
    // Called directly, the near miss must leave all three stops alone, because moving a locked
    // reel's stop would break the hold.
    hold->setFalseWin();
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(hold->resultStops[reel], before[reel]);

    hold->strategyWin = true;
    tap();
    EXPECT_TRUE(hold->strategyWin) << "the scripted win waits for the hold to end";
    settle();
}

TEST_F(HoldCycle, TheNearMissRunsOnlyWithoutALock) {
    ASSERT_TRUE(openHold(2017));
    // A fixed seed makes the near miss choose the same reels and stops on each run.
    engine::Random::seed(7);
    // Stop 5 isn't one of the three stops counted below, so each hit was put there by setFalseWin.
    // Two hits are a near miss; three would be a full line.
    hold->resultStops[0] = hold->resultStops[1] = hold->resultStops[2] = 5;
    hold->setFalseWin();
    int exact = 0;
    for (int reel = 0; reel < 3; ++reel) {
        const int stop = hold->resultStops[reel];
        exact += stop == 0 || stop == 18 || stop == 30;
    }
    EXPECT_EQ(exact, 2);
}

TEST_F(HoldCycle, TheScriptedFirstWinLocksReelTwoAtTheBetsItAllows) {
    struct Case {
        int bet;
        std::vector<int> stops;  // empty: nothing scripted
    };
    const Case cases[] = {{100, {18, 18, 12}}, {1000, {30, 30, 12}}, {1001, {}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.bet);
        ASSERT_TRUE(openHold(2017, row.bet));
        ServerData::getInstance()->setserver_false_win(0);
        hold->strategyWin = true;
        tap();
        // At 1001 the flag outlasts the tap, as no script covers that bet. The spin still has to
        // settle before the next machine is opened.
        if (row.stops.empty()) {
            EXPECT_TRUE(hold->strategyWin);
            settle();
            continue;
        }
        EXPECT_FALSE(hold->strategyWin);
        for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(hold->resultStops[reel], row.stops[size_t(reel)]);
        EXPECT_TRUE(hold->fireGenerated);
        settle();
        // Stop 12 is the fivefold fire: 10 x 5 gives 50 times the low bet, and 5 x 5 gives 25
        // times the high one.
        EXPECT_EQ(hold->currentWin, uint64_t(row.bet) * (row.bet <= 100 ? 50 : 25));
        EXPECT_EQ(locks(), (Locks{false, false, true}));
    }
}

// Nothing is spun here, so no reel locks and each wild drawn is a new one. A draw with two of them
// has to be rejected and drawn again.
TEST_F(HoldCycle, EveryDrawCountsItsOwnNewWildsAndNeverBringsTwo) {
    ASSERT_TRUE(openHold(2017));
    ServerData::getInstance()->setserver_false_win(0);
    engine::Random::seed(11);
    for (int n = 0; n < 400; ++n) {
        // A stale flag from an earlier draw must not survive the next one.
        hold->fireGenerated = true;
        // Three reels can't bring five new wilds, so a count left over from before can't pass for
        // a fresh one.
        hold->newWildCount = 5;
        hold->generateResult(0);
        // Counting again from the stops gives a value that doesn't depend on the fields
        // generateResult has set.
        const int fresh =
            HoldFamilyRules::newWilds(hold->table, hold->strip, hold->resultStops, hold->reelLocks);
        ASSERT_LE(fresh, 1);
        ASSERT_EQ(hold->newWildCount, fresh);
        ASSERT_EQ(hold->fireGenerated, fresh == 1);
    }
}

TEST_F(HoldCycle, HalloweenSoundsEachWildOfAWinningLineInReelOrder) {
    ASSERT_TRUE(openHold(2022));
    spinHold({12, 5, 5});  // a lone 2125 pays nothing: no sound
    EXPECT_EQ(effectCount("/witch"), 0);
    // Drops the sounds of the first spin, so the order below comes from the winning spin alone.
    engine::AudioEngine::clearCalls();
    spinHold({0, 2, 8});  // locked 2125, new 2122, 2107: pays 5 x 10
    EXPECT_EQ(hold->currentWin, 5000u);
    std::vector<std::string> order;
    for (const engine::AudioCall& call : engine::AudioEngine::calls()) {
        if (call.op != "playEffect") continue;
        if (call.path.find("/witch") != std::string::npos) order.push_back("witch");
        if (call.path.find("/zombie") != std::string::npos) order.push_back("zombie");
    }
    // The locked 2125 on reel 0 sounds first, then the new 2122 on reel 1. Comparing the whole
    // list also rules out a sound played twice.
    EXPECT_EQ(order, (std::vector<std::string>{"witch", "zombie"}));
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag), 1);  // one cobweb a reel
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag + 1), 1);
}

TEST_F(HoldCycle, FreezeFreezesUnderIceAndFlashesEverySpin) {
    ASSERT_TRUE(openHold(2018));
    spinHold({22, 0, 10});  // 2121 with 2101 and 2117: 4
    EXPECT_EQ(hold->currentWin, 400u);
    EXPECT_EQ(locks(), (Locks{true, false, false}));
    EXPECT_EQ(childrenTagged(HoldMachine::kOverlayTag), 1);
    EXPECT_EQ(childrenTagged(ZXKFreeze::kLightTag), 1);
    // Reel 0 keeps its wild although a 0 is passed for it; the new wild on reel 1 extends the
    // hold.
    spinHold({0, 2, 5});
    EXPECT_EQ(locks(), (Locks{true, true, false}));
    spinHold({0, 0, 22});
    // Three wilds pay 200 times the bet and, as with the fires, release all reels in the same
    // spin.
    EXPECT_EQ(hold->currentWin, 100u * 200);
    EXPECT_EQ(locks(), (Locks{false, false, false}));
    EXPECT_EQ(childrenTagged(ZXKFreeze::kLightTag), 1) << "the light is made once";
}

TEST_F(HoldCycle, TakesAServerStripOfThirtySixOrMoreThatLetsTheRedrawEnd) {
    ASSERT_TRUE(openHold(2017));
    // A copy, because the strip itself is overwritten further down.
    const std::vector<int> builtIn(hold->strip, hold->strip + 36);
    hold->physicalReel.assign(35, 2105);
    hold->updateServerDataOnMachine();
    EXPECT_EQ(std::vector<int>(hold->strip, hold->strip + 36), builtIn);
    hold->physicalReel.assign(40, 2106);
    hold->updateServerDataOnMachine();
    // Of the 40 codes the first 36 fill the strip. The refusal after this keeps these 2106 codes
    // and doesn't go back to the built-in strip.
    EXPECT_EQ(std::vector<int>(hold->strip, hold->strip + 36), std::vector<int>(36, 2106));
    // Wilds on every stop: every draw would bring wilds, so the strip is refused.
    hold->physicalReel.assign(36, 2122);
    hold->updateServerDataOnMachine();
    EXPECT_EQ(std::vector<int>(hold->strip, hold->strip + 36), std::vector<int>(36, 2106));
}

}  // namespace
