/*
 * Covers a three-reel line game whose third reel can open a prize wheel. The first tests call the
 * rules directly for line pays, wheel segments and the draw; the scene tests then force a bonus
 * spin and follow it from the darkened reels through the wheel to the credit. During that time the
 * spin counts as still rolling, and line win and prize reach the balance together at the end. Most
 * scene checks therefore depend on the moment a value is read, before the button's press or after
 * the wheel has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "machines/classic_slide/ZXKDiamond3X.h"
#include "machines/classic_slide/ZXKDiamond3XRules.h"
#include "slot/SlotScreen.h"
#include "tests/classic_slide/FreeSpinSceneTest.h"

namespace {

using Rules = ZXKDiamond3XRules;
constexpr int B = 2148;
// Stands in for other symbols and doubles the pay each time: three 2104 pay 30, 2104 W 2104 pays
// 60 and W 2104 W pays 120. Three of them have a pay of their own, 1200.
constexpr int W = 2114;

TEST(Diamond3XPay, PaysItsLineTable) {
    struct Row {
        std::vector<int> codes;
        // A multiple of the bet, not an amount of chips.
        int64_t pay;
    };
    const Row rows[] = {
        {{W, W, W}, 1200},        {{W, 2104, W}, 120},      {{W, B, W}, 4},
        {{W, W, 2116}, 4},        {{2104, W, 2104}, 60},    {{2102, W, 2104}, 24},
        {{2117, W, 2105}, 4},     {{2105, W, 2107}, 2},     {{B, W, B}, 2},
        {{2102, 2104, 2104}, 12}, {{2105, 2106, 2105}, 1},  {{2117, B, B}, 1},
        {{2117, B, 2117}, 2},     {{2117, 2117, 2117}, 4},  {{2104, 2104, 2104}, 30},
        {{2102, 2102, 2102}, 15}, {{2107, 2107, 2107}, 10}, {{2106, 2106, 2106}, 7},
        {{2105, 2105, 2105}, 3},  {{B, B, B}, 0},           {{2104, 2105, B}, 0},
        {{W, W, 2102}, 60},       {{2117, W, 2117}, 8},     {{2106, W, 2106}, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.codes));
        EXPECT_EQ(Rules::pay(row.codes.data()).multiple, row.pay);
    }
}

TEST(Diamond3XWheel, PicksTheSegmentOfEachRangeEdge) {
    // The first number of each segment. Segments differ widely in width: segment 0 covers 0 and 1,
    // segment 1 runs from 2 to 91, and segment 2 is the number 92 alone.
    const int starts[16] = {0, 2, 92, 93, 173, 174, 249, 253, 313, 316, 386, 391, 421, 424, 449, 469};
    for (int segment = 0; segment < 16; ++segment) {
        EXPECT_EQ(Rules::segmentOf(starts[segment]), segment);
        // The table of ends is inclusive: an end still belongs to its own segment.
        EXPECT_EQ(Rules::segmentOf(Rules::kSegmentEnds[segment]), segment);
        if (segment > 0) {
            EXPECT_EQ(Rules::segmentOf(starts[segment] - 1), segment - 1);
        }
        // Two full turns plus 22.5 degrees, a sixteenth of a circle, for each segment from this
        // one up to 16. Segment 0 gives 720 + 360 = 1080, segment 15 gives 742.5.
        EXPECT_DOUBLE_EQ(Rules::finalAngle(segment),
                         720 + (16 - segment) * 22.5 + 10 - 10) << "the turn in all";
    }
    EXPECT_EQ(Rules::segmentOf(597), 15);
}

TEST(Diamond3XDraw, TheBonusSymbolStandsOnTheThirdReelOnly) {
    PlainFrameRules::SharedDraw next31;
    const int32_t* weights = Rules::kWeights[4];
    const int32_t total = PlainFrameRules::total(weights, Rules::kStops);
    int32_t last[3] = {-1, -1, -1};
    int stops[3];
    int bonuses = 0;
    for (int n = 0; n < 30000; ++n) {
        // The result says whether the third reel landed on the bonus symbol, and has to agree with
        // the stops written in the same call.
        const bool bonus = Rules::draw(next31, weights, total, last, Rules::kStrip, stops);
        ASSERT_NE(Rules::kStrip[stops[0]], Rules::kBonus);
        ASSERT_NE(Rules::kStrip[stops[1]], Rules::kBonus);
        EXPECT_EQ(bonus, Rules::kStrip[stops[2]] == Rules::kBonus);
        bonuses += bonus;
    }
    // Keeps the loop from passing on draws that never gave a bonus.
    EXPECT_GT(bonuses, 0);
}

class Diamond3XScene : public FreeSpinSceneTest {
  protected:
    // The balance is large enough to take the top bet of 5000000 used below.
    ZXKDiamond3X* openDiamond(int bet = 100) {
        diamond = open<ZXKDiamond3X>(2006, 1000000000, bet);
        return diamond;
    }
    // Returns null as long as any step of the path is absent, which lets the tests use it to ask
    // whether the wheel is up. The menu is found by its type and the button in it by its tag.
    engine::MenuItem* wheelButton() const {
        engine::Node* container = diamond->getChildByTag(ZXKDiamond3X::kWheelTag);
        if (!container) return nullptr;
        for (engine::Node* child : container->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return dynamic_cast<engine::MenuItem*>(
                    menu->getChildByTag(ZXKDiamond3X::kWheelButtonTag));
            }
        }
        return nullptr;
    }
    // A spin landing on a bonus symbol of the third reel, with the line stops given.
    void bonusSpin(int first, int second) {
        // The tap has to come first, since it starts the spin whose result is replaced here.
        // Writing the stops alone would leave bonusPending as the draw set it, so the flag is set
        // to match stop 17 on the third reel.
        tap();
        diamond->bonusPending = true;
        const int stops[3] = {first, second, 17};
        for (int reel = 0; reel < 3; ++reel) diamond->resultStops[reel] = stops[reel];
    }
    // Runs until the node shows, at most the seconds given; true when it did.
    template <class Shows>
    bool runUntil(Shows shows, double most = 12) {
        // The condition is tested before each step, so one that already holds uses no time. The
        // last call below still counts a node that appeared on the final step.
        for (double t = 0; t < most && !shows(); t += 1.0 / 60) advance(1.0 / 60);
        return shows();
    }
    ZXKDiamond3X* diamond = nullptr;
};

TEST_F(Diamond3XScene, PaysTheLineTableThroughTheScene) {
    ASSERT_TRUE(openDiamond());
    expectLinePays({{{W, 2104, W}, 120}, {{2102, 2104, 2104}, 12}, {{2117, B, 2117}, 2}});
}

TEST_F(Diamond3XScene, TheWheelWaitsForItsButtonAndCreditsLineAndPrizeOnce) {
    ASSERT_TRUE(openDiamond(5000000));
    // Auto-spin is on so that a spin starting behind the waiting wheel would show.
    diamond->isAutoSpinning = true;
    const int reportsBefore = spinReports();
    bonusSpin(7, 7);  // wild, wild, bonus: 4 x bet on the line
    SlotScreen* grid = diamond->slotScreens[0];
    EXPECT_TRUE(runUntil([grid]() { return grid->getChildByTag(2313) != nullptr; }))
        << "reels 0 and 1 darken";
    EXPECT_TRUE(diamond->isRolling) << "the spin runs on into the wheel";
    EXPECT_TRUE(runUntil([this]() { return wheelButton() != nullptr; }));
    // The darkening has to be gone by the time the wheel's button can be pressed.
    EXPECT_EQ(grid->getChildByTag(2313), nullptr);
    engine::MenuItem* button = wheelButton();
    ASSERT_NE(button, nullptr);
    run(20);
    EXPECT_TRUE(diamond->isRolling) << "no automatic spin while the wheel waits";
    EXPECT_EQ(spinReports(), reportsBefore);

    // The line's win is not in this balance yet: the final check adds it together with the prize.
    const uint64_t before = diamond->totalScore;
    // A fixed seed makes the wheel's draw the same on each run. The segment is still read from the
    // machine, so the test holds for any of them.
    engine::Random::seed(3);
    button->activate();
    button->activate();  // a second press in the same frame draws nothing more
    const int segment = diamond->wheelSegment;
    // Widened before multiplying: a prize of 500 at this bet is 2500000000, more than a signed
    // 32-bit number holds.
    const uint64_t prize = uint64_t(Rules::kPrizes[segment]) * 5000000u;
    // By now the wheel has stopped turning but is still on screen, which the rotation check needs.
    run(5.25);
    // Two nested nodes carry the same tag: the one found here and the child inside it, which is
    // the one that turns.
    engine::Node* wheel =
        diamond->getChildByTag(ZXKDiamond3X::kWheelTag)->getChildByTag(ZXKDiamond3X::kWheelArtTag);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->getChildByTag(ZXKDiamond3X::kWheelArtTag), nullptr);
    // The rotation keeps its full turns, so it is compared with the whole angle and not with a
    // remainder of 360.
    EXPECT_NEAR(wheel->getChildByTag(ZXKDiamond3X::kWheelArtTag)->getRotation(),
                Rules::finalAngle(segment), 0.01);
    run(6.5);
    EXPECT_FALSE(diamond->getChildByTag(ZXKDiamond3X::kWheelTag));
    EXPECT_EQ(diamond->currentWin, 4u * 5000000 + prize);
    settle();
    EXPECT_EQ(diamond->totalScore, before + 4u * 5000000 + prize + levelUpCoins());
    EXPECT_EQ(spinReports(), reportsBefore + 1);
    diamond->isAutoSpinning = false;
    run(2);
}

TEST_F(Diamond3XScene, TheWheelsLabelsShowPrizeBetAndTheFullProduct) {
    // The product is past the signed 32-bit range and has to be printed whole. The two trailing
    // spaces belong to the text.
    EXPECT_EQ(ZXKDiamond3X::prizeAmountText(500ull * 5000000), "$2500000000  ");
    ASSERT_TRUE(openDiamond(100));
    bonusSpin(0, 0);  // blank, blank, bonus: the line pays nothing
    ASSERT_TRUE(runUntil([this]() { return wheelButton() != nullptr; }));
    // Segment and prize are set by hand and the callback called directly, which skips the draw and
    // the turn. With no line win, currentWin is the prize alone, 500 x 100.
    diamond->wheelSegment = 0;
    diamond->wheelPrize = 500;
    diamond->bonusWheelCB(nullptr);
    EXPECT_EQ(diamond->currentWin, 50000u);
    std::vector<std::string> texts;
    // The labels sit two levels below the container. They are collected in child order, and the
    // comparison depends on that order.
    for (engine::Node* child : diamond->getChildByTag(ZXKDiamond3X::kWheelTag)->getChildren()) {
        for (engine::Node* inner : child->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(inner)) texts.push_back(label->getString());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"WHEEL PRIZE = $500", "BET MULTIPLIER = x100",
                                               "$50000  "}));
    // Read after the callback: currentWin already holds the 50000, but the balance gets it only
    // later.
    const uint64_t before = diamond->totalScore;
    run(6);
    EXPECT_EQ(diamond->getChildByTag(ZXKDiamond3X::kWheelTag), nullptr);
    EXPECT_FALSE(diamond->isRolling);
    settle();
    EXPECT_EQ(diamond->totalScore, before + 50000 + levelUpCoins());
}

}  // namespace
